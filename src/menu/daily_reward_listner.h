// The daily reward panel: seven day entries with growing coin amounts, a claim button that
// pays the current day once the next-reward time ("NextDay") has come, and a video button
// that pays the following day at once after a rewarded video.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}

class DailyRewardListner : public engine::Component {
    COMPONENT(DailyRewardListner)
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    ObjectRef nextDayRewardVideoBtn;  // pays the next day at once after a video
    ObjectRef CoinPanel;              // the last coin message
    ObjectRef claimBtn;
    ObjectRef closeBtn;
    engine::Handle<engine::Text> coinsTxt;
    bool isNextDayVideoReward = false;  // the next payout leaves "NextDay" as it is
    bool hasDynamicReward = false;      // switches the two dynamic reward days on
    int32_t dynamicRewardDay1 = 0;
    int32_t dynamicRewardDay2 = 0;
    ObjectRef buttonsParent;  // child i is the entry of day index i

    int32_t DynamicRewardDay1() const { return dynamicRewardDay1; }
    void SetDynamicRewardDay1(int32_t day) { dynamicRewardDay1 = day; }
    int32_t DynamicRewardDay2() const { return dynamicRewardDay2; }
    void SetDynamicRewardDay2(int32_t day) { dynamicRewardDay2 = day; }

    void Start() override;     // the panel's first showing in a menu visit
    void OnEnable() override;  // UpdateCash

    void setDate();
    void UpdateCash();
    void HandleRewardedVideoBtn();
    void NoRewardShowHandling();
    void UpdateButtons();
    void OnPress_Claim();
    void OnPress_WatchVideo();
    void RewardPlayerHandling();
    void UpdateNextDayRewardTime();
    void RewardPlayer(int _day);
    void IncrementDailyRewardDay();
    bool isDynamicRewardDay(int _day);
    void OnPress_Close();

    // "NextDay" in local clock ticks. A text that does not read back (a damaged profile) is
    // taken as due now and rewritten, so the reward is never locked for ever.
    static int64_t NextDayTicks();
    // "DailyRewardDay"; a value outside the table is taken as day 0 and rewritten.
    static int32_t CurrentDay();
};
