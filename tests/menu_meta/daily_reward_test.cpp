/*
 * Opens the daily reward panel, claims or skips days, and checks the profile, the buttons and the
 * seven day entries afterwards. Two stored keys carry the state: "NextDay" holds the time the next
 * claim falls due, and "DailyRewardDay" the entry that pays next. Tests that need a particular
 * state write those keys first, then call Open, which runs setDate before the panel is shown. The
 * clock is fixed by the base fixture, so due times can be compared exactly as text.
 */
#include <gtest/gtest.h>

#include "menu/daily_reward_btn_listner.h"
#include "menu/daily_reward_listner.h"
#include "menu_meta_fixture.h"

namespace menu_meta {
namespace {

using engine::LocalClock;
using engine::PlayerPrefs;

constexpr engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kYellow{1.0f, 0.921569f, 0.0156863f, 1.0f};

class DailyRewardTest : public MenuMetaTest {
protected:
    DailyRewardListner* daily() const { return panels.dailyRewardPanel->GetComponent<DailyRewardListner>(); }
    // The child's position is the day number, from 0 to 6. Nothing is checked for null here, so
    // the panel must keep one entry per day, in order.
    DailyRewardBtnListner* Entry(int i) const {
        return daily()->buttonsParent->child(i)->GetComponent<DailyRewardBtnListner>();
    }
    // Looks at the object's own switch and ignores its parents. An empty handle counts as not
    // shown.
    bool Shown(const engine::Handle<engine::GameObject>& o) const { return o && o->activeSelf(); }
    // The menu's start, then the panel's first showing.
    void Open() {
        // setDate comes first so that the panel already finds a usable "NextDay" in its first
        // frame.
        daily()->setDate();
        panels.dailyRewardPanel->SetActive(true);
        w.RunFrames(1);
    }
    static std::string At(int64_t ticks) { return LocalClock::Format(ticks); }
};

TEST_F(DailyRewardTest, AFreshProfileIsDueAtOnce) {
    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstClickDailyReward"), 1);
    // Due at the very moment of the menu's start, so there is nothing to wait for.
    EXPECT_EQ(PlayerPrefs::GetString("NextDay"), At(TenOClock()));
    EXPECT_TRUE(Shown(daily()->claimBtn));
    EXPECT_FALSE(Shown(daily()->closeBtn));
    EXPECT_EQ(Entry(0)->statusTxt->text, "Claim");
    EXPECT_EQ(Entry(0)->statusTxt->color, kGreen);
    EXPECT_TRUE(Shown(Entry(0)->claimNowObj));
    const char* amounts[] = {"500Coins",  "1000Coins",  "2000Coins", "4000Coins",
                             "8000Coins", "16000Coins", "30000Coins"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Entry(i)->coinsTxt->text, amounts[i]);
        if (i > 0) {
            EXPECT_EQ(Entry(i)->statusTxt->text, "Locked");
            EXPECT_EQ(Entry(i)->statusTxt->color, kYellow);
        }
    }
}

TEST_F(DailyRewardTest, ClaimingDayZeroPaysFiveHundredAndWaitsADay) {
    Open();
    // The claim comes a minute after the due time, which tells the two apart: the next day must be
    // due at 10:01, counted from the claim, not at 10:00.
    LocalClock::Set(TenOClock() + 60 * LocalClock::TicksPerSecond);  // a claim on a whole second
    const int64_t now = LocalClock::Now();
    ASSERT_TRUE(Press(daily()->claimBtn.get()));
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 500);
    EXPECT_EQ(LastMessage(), "YOU EARND 500 COINS KEEP PLAYING");
    EXPECT_EQ(PlayerPrefs::GetString("NextDay"), At(now + LocalClock::TicksPerDay));
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardDay"), 1);
    EXPECT_EQ(Entry(0)->statusTxt->text, "Claimed");
    EXPECT_EQ(Entry(0)->statusTxt->color, kBlack);
    EXPECT_EQ(Entry(0)->Day->color, kBlack);
    EXPECT_TRUE(Shown(Entry(0)->claimedImg));
    EXPECT_EQ(Entry(1)->statusTxt->text, "Locked");  // the claim button is gone until tomorrow
    EXPECT_FALSE(Shown(daily()->claimBtn));
    EXPECT_TRUE(Shown(daily()->closeBtn));
    // Exactly 24 hours remain at this point, which is still within the offer's limit.
    EXPECT_TRUE(Shown(daily()->nextDayRewardVideoBtn));
    EXPECT_EQ(Copies("CoinsEffect"), 2);  // one from the payout, one from the claim
}

TEST_F(DailyRewardTest, AClaimThenSixVideosPayTheWholeWeekAndWrap) {
    Open();
    ASSERT_TRUE(Press(daily()->claimBtn.get()));
    // Days 1 to 6. With the 500 from the claim, the running total goes 1500, 3500, 7500, 15500,
    // 31500, 61500.
    const int expected[] = {1000, 2000, 4000, 8000, 16000, 30000};
    int total = 500;
    for (int amount : expected) {
        // Calls the reward handler directly, so no ad has to play. Each call pays the current day
        // and moves on without waiting for "NextDay".
        daily()->RewardPlayerHandling();  // a paid "Daily_Reward" video
        total += amount;
        EXPECT_EQ(PlayerPrefs::GetInt("score"), total);
        EXPECT_EQ(LastMessage(), "YOU EARND " + std::to_string(amount) + " COINS KEEP PLAYING");
    }
    // Paying day 6 brings the counter back to 0, and the video offer goes with it.
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardDay"), 0);
    EXPECT_FALSE(Shown(daily()->nextDayRewardVideoBtn));
}

TEST_F(DailyRewardTest, TheVideoOfferNeedsLessThanADayToGo) {
    constexpr int64_t kHour = 3600;
    // The limit is inclusive: 24 hours is offered, one second more is not. Day 6 gets no offer
    // even with 23 hours left, while day 5 gets one with no time left at all.
    const struct {
        int64_t secondsAhead;
        int day;
        bool offered;
    } cases[] = {{25 * kHour, 1, false}, {24 * kHour + 1, 1, false}, {24 * kHour, 1, true},
                 {23 * kHour, 1, true},  {23 * kHour, 6, false},     {0, 5, true}};
    LocalClock::Set(TenOClock());
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("DailyRewardDay", c.day);
        PlayerPrefs::SetString("NextDay", At(LocalClock::Now() + c.secondsAhead * LocalClock::TicksPerSecond));
        daily()->claimBtn->SetActive(false);
        // Starts from the opposite of the expected state, so a call that changes nothing fails in
        // every case.
        daily()->nextDayRewardVideoBtn->SetActive(!c.offered);
        daily()->HandleRewardedVideoBtn();
        EXPECT_EQ(Shown(daily()->nextDayRewardVideoBtn), c.offered) << c.secondsAhead << " s, day " << c.day;
    }
}

TEST_F(DailyRewardTest, ALaterNextDayShowsCloseInsteadOfClaim) {
    // Marks the profile as used before. Together with a readable date this makes setDate keep the
    // stored "NextDay", here 11:00 against a clock at 10:00.
    PlayerPrefs::SetInt("FirstClickDailyReward", 1);
    PlayerPrefs::SetInt("DailyRewardDay", 2);
    PlayerPrefs::SetString("NextDay", At(TenOClock() + 3600 * LocalClock::TicksPerSecond));
    Open();
    EXPECT_FALSE(Shown(daily()->claimBtn));
    EXPECT_TRUE(Shown(daily()->closeBtn));
    EXPECT_TRUE(Shown(daily()->nextDayRewardVideoBtn));
    // Entries before the stored day count as claimed. Day 2 itself stays locked until its time
    // comes.
    EXPECT_EQ(Entry(1)->statusTxt->text, "Claimed");
    EXPECT_EQ(Entry(2)->statusTxt->text, "Locked");
    ASSERT_TRUE(Press(daily()->closeBtn.get()));
    EXPECT_FALSE(panels.dailyRewardPanel->activeSelf());
}

TEST_F(DailyRewardTest, ADamagedProfileMakesTheRewardDueRatherThanLockingIt) {
    PlayerPrefs::SetInt("FirstClickDailyReward", 1);
    // Neither the date nor the time exists, and day 42 lies outside the seven entries, so both
    // stored values have to be replaced by usable ones.
    PlayerPrefs::SetString("NextDay", "31/02/2024 25:61");
    PlayerPrefs::SetInt("DailyRewardDay", 42);
    Open();
    EXPECT_EQ(PlayerPrefs::GetString("NextDay"), At(TenOClock()));  // rewritten at the menu's start
    EXPECT_TRUE(Shown(daily()->claimBtn));
    ASSERT_TRUE(Press(daily()->claimBtn.get()));
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 500);  // a day outside the table is day 0
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardDay"), 1);
}

TEST_F(DailyRewardTest, ADynamicDayPaysNothingButStillAdvances) {
    // Set before Open so that the panel already knows its dynamic days when it is first shown. Day
    // 0 is one of them, so the claim adds no coins, yet the counter still moves to 1.
    daily()->hasDynamicReward = true;
    daily()->dynamicRewardDay1 = 0;
    daily()->dynamicRewardDay2 = 3;
    Open();
    ASSERT_TRUE(Press(daily()->claimBtn.get()));
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardDay"), 1);
    EXPECT_TRUE(w.log.Contains("Dynamic Day No:0"));
}

}  // namespace
}  // namespace menu_meta
