// The lucky wheel panel: one free spin per waiting period, any number of spins paid with a
// rewarded video. A spin draws a sector, turns the wheel onto it along the easing curve while
// the rim lights blink, then grants the sector's prize (coins, a gun or a character).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SpinWheelManager : public engine::Component {
    COMPONENT(SpinWheelManager)
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    ObjectRef wheel;                  // the part that turns
    ObjectRef SpinBtn;                // free spin
    ObjectRef WatchVideo;             // spin for a video
    ObjectRef SpinWheel;              // the panel itself
    ObjectRef CoinPanel;              // the last coin message
    std::vector<ObjectRef> LightOn;   // rim lights, lit look
    std::vector<ObjectRef> LightOff;  // rim lights, dark look, same length
    engine::Handle<engine::Text> coinsTxt;
    std::function<float(float)> curve;               // spin progress 0..1 to the fraction of the target angle
    engine::Handle<engine::Text> remainingTimeText;  // countdown or "READY!"
    engine::Handle<engine::Button> backBtn, spinBtn, adBtn;
    int32_t numberOfGifts = 8;
    float timeRotate = 5.0f;          // seconds a spin lasts
    float numberCircleRotate = 5.0f;  // whole turns before landing
    float CIRCLE = 360.0f;
    float angleOfOneGift = 45.0f;
    bool TimeReste = false;    // true for a free spin, which restarts the waiting period
    float currentTime = 0.0f;  // seconds into the running spin
    float waitTimeInMilliseconds = 3'600'000.0f;
    uint64_t lastTimeClicked = 0;  // local clock ticks of the last free spin
    int32_t indexGiftRandom = 0;

    void OnEnable() override;
    void Update() override;

    void CheckingText();
    bool Ready();
    void UpdateCoins();
    void RotateNow();
    void Click();
    void AdSpinBtn();
    void GiveFreeSpin();
    engine::Routine LightsOn();
    engine::Routine RotateWheel();
    engine::Routine GiveReward(bool state);
    void GiveRewardToUser();
    void OnPressBack();

    // The countdown text for `remainingSeconds` left, "1h 02m 05s".
    static std::string CountdownText(float remainingSeconds);
    // "LastTimeClicked" as ticks; empty or unreadable text reads as 0 (never spun: ready).
    static uint64_t StoredLastTimeClicked();

    // Starters of the three routines, for bindings by name.
    void StartLightsOn();
    void StartRotateWheel();
    void StartGiveReward(bool state);

private:
    float RemainingSeconds() const;
    void RefreshCountdown();
    void SetButtonsInteractable(bool on);
};
