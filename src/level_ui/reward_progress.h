// The gun-unlock progress panel opened after a win: every won level uncovers a little more of
// a hidden gun (the cover and the percentage live in the profile across levels and
// launches). Once the gun is fully uncovered a rewarded video gives it to the player and the
// level is played again with it; otherwise the panel moves on to the complete panel.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RewardProgress : public engine::Component {
    COMPONENT(RewardProgress)
public:
    engine::Handle<engine::GameObject> claimButton;
    engine::Handle<engine::GameObject> NoThanksBtn;
    engine::Handle<engine::GameObject> RewardImg1;  // the gun while still partly covered
    engine::Handle<engine::GameObject> RewardImg;   // the gun fully uncovered
    engine::Handle<engine::Image> BlackGunImg;      // the cover; its fill is the stored cover value
    engine::Handle<engine::Text> percentageText;
    // Optional: what the panel says while the gun is still partly covered, in the place the
    // claim and decline buttons take once it is uncovered.
    engine::Handle<engine::GameObject> coveredHint;

    void Awake() override;

    void OnPress_NoThanks();
    void OnPress_ClaimButton();
    void Handler_RewardedBtnForGunGeneral();
    void EnableNextScreen();

private:
    engine::Routine ShowProgress();
    void LowerCover();
};
