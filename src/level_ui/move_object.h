// The slider multiplier: a pointer that slides back and forth along a bar whose zones stand
// for x2 x3 x5 x3 x2. Stopping it and watching a rewarded video pays the base amount times
// the zone it stopped in, then leaves the level.
//
// The component sits on the pointer. The pointer and its waypoints are siblings, placed in
// their parent's plane: a widget's place is its anchored position (anchor and pivot at the
// bar's centre, so x is measured from the middle of the bar), any other object's is its local
// position.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}  // namespace engine

class MoveObject : public engine::Component {
    COMPONENT(MoveObject)
public:
    std::vector<engine::Handle<engine::GameObject>> Positions;  // waypoints, visited in order, round and round
    engine::Handle<engine::Text> CoinText;                      // what the video would pay
    engine::Handle<engine::Text> Val;                           // the base amount, a decimal integer
    engine::Handle<engine::GameObject> NextPosition;
    int32_t NextPositionIndex = 0;
    float ObjectSpeed = 0.0f;  // canvas units per second of game time
    int32_t CoinsMultiplication = 0;
    bool stopSlider = false;
    int32_t TotalAdCoins = 0;

    void Start() override;
    void Update() override;

    void StopSliderFn();
    void OnPress_GetCoins();
    void SetReward();

    // The multiplier of the zone that holds a local x, or 0 outside the bar.
    static int32_t ZoneMultiplier(float localX);

private:
    bool paid_ = false;
    bool reportedBadBase_ = false;
};
