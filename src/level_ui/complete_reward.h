// The complete panel's payout: the level's coins are paid at once, a row of five multipliers
// (x1 x3 x5 x8 x10) lights up one after the other, and a rewarded video pays the base reward
// times the multiplier lit when the reward arrives, then leaves the level.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}  // namespace engine

class CompleteReward : public engine::Component {
    COMPONENT(CompleteReward)
public:
    std::vector<engine::Handle<engine::GameObject>> glows;  // highlight of step i; the first 5 are used
    float delay = 0.5f;                                     // seconds between two steps of the highlight
    int32_t x = 0;                                          // the step to show next, 0 to 4
    int32_t reward = 0;                                     // what a video would pay now
    int32_t dummy = 0;                                      // the level's base reward
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::Text> killedText;
    engine::Handle<engine::Text> HeadShot;
    engine::Handle<engine::Text> higestScore;
    bool rewardGiven = false;  // the multiplied reward was paid; the highlight stops

    void Start() override;

    void EnableObjectsWithDelay();
    void HandleRewardedVideo();
    void SetReward();
};
