// The coin balance near the ends of its range: rewards stop at the largest balance instead of
// wrapping round to a negative one (after which nothing could be bought), and a payment is
// taken only from a balance that holds it.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "menu/achievements_handler.h"
#include "menu/daily_reward_listner.h"
#include "menu/spin_wheel_manager.h"
#include "menu_meta_fixture.h"
#include "profile/balance.h"

namespace menu_meta {
namespace {

using engine::PlayerPrefs;

// Builds on the menu fixture so that each reward is paid by the panel component a player would
// meet, not by calling Balance directly.
class CoinBalanceTest : public MenuMetaTest {
protected:
    enum class Reward { DailyClaim, WheelCoins, KillsAchievement };

    // Collects one reward as a player would.
    void Collect(Reward reward) {
        // A failed ASSERT_TRUE leaves only Collect. The caller still goes on to its score check.
        switch (reward) {
            case Reward::DailyClaim: {
                auto* daily = panels.dailyRewardPanel->GetComponent<DailyRewardListner>();
                // On an empty profile setDate makes the reward due at once, so one frame after
                // opening the claim button can be pressed.
                daily->setDate();
                panels.dailyRewardPanel->SetActive(true);
                w.RunFrames(1);
                ASSERT_TRUE(Press(daily->claimBtn.get()));
                break;
            }
            case Reward::WheelCoins: {
                auto* wheel = panels.spinWheelPanel->GetComponent<SpinWheelManager>();
                // Fixing the sector keeps the payout independent of the random draw, and no spin
                // has to run.
                wheel->indexGiftRandom = 2;  // 400 coins
                wheel->GiveRewardToUser();
                break;
            }
            case Reward::KillsAchievement:
                PlayerPrefs::SetInt("Kills", 100);
                panels.achievementPanel->SetActive(true);
                w.RunFrames(1);
                ASSERT_TRUE(
                    Press(panels.achievementPanel->GetComponent<AchievementsHandler>()->KillsBtn->gameObject()));
                break;
        }
    }
};

TEST_F(CoinBalanceTest, EveryMenuRewardStopsAtTheLargestBalance) {
    for (Reward reward : {Reward::DailyClaim, Reward::WheelCoins, Reward::KillsAchievement}) {
        SCOPED_TRACE(static_cast<int>(reward));
        // A fresh profile per reward keeps one reward's flags from the next. PlayerPrefs must be
        // given the new store before it is used again, because the assignment destroys the old
        // one.
        store = engine::PrefsStore::InMemory();
        PlayerPrefs::SetStore(store.get());
        // Ten below the limit, so each payout overshoots: the 500 coin claim would end 490 above
        // INT32_MAX.
        PlayerPrefs::SetInt("score", INT32_MAX - 10);
        Collect(reward);
        EXPECT_EQ(PlayerPrefs::GetInt("score"), INT32_MAX);
    }
}

TEST(Balance, AddsWithoutWrappingAndPaysOnlyWhatIsThere) {
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    PlayerPrefs::SetStore(store.get());
    // The amounts are 64-bit, so the last case checks that a sum far outside 32 bits is limited
    // before it is narrowed. The second row shows the same stop at the lower end.
    const struct {
        int32_t have;
        int64_t add;
        int32_t stored;
    } adds[] = {{INT32_MAX - 1, 500, INT32_MAX},
                {INT32_MIN + 1, -500, INT32_MIN},
                {100, 50, 150},
                {0, int64_t{INT32_MAX} * 4, INT32_MAX}};
    for (const auto& c : adds) {
        PlayerPrefs::SetInt("score", c.have);
        EXPECT_EQ(Balance::Add("score", c.add), c.stored) << c.have << " + " << c.add;
        EXPECT_EQ(PlayerPrefs::GetInt("score"), c.stored);
    }
    // An exact price leaves 0, and one coin short leaves the balance untouched. A balance of -5
    // cannot pay even 0, and a negative price is refused, so paying never adds coins.
    const struct {
        int32_t have;
        int64_t price;
        bool paid;
        int32_t left;
    } payments[] = {{2000, 2000, true, 0}, {1999, 2000, false, 1999}, {INT32_MAX, INT32_MAX, true, 0},
                    {-5, 0, false, -5},    {100, -50, false, 100},    {100, int64_t{INT32_MAX} + 1, false, 100}};
    for (const auto& c : payments) {
        PlayerPrefs::SetInt("score", c.have);
        EXPECT_EQ(Balance::Pay("score", c.price), c.paid) << c.have << " - " << c.price;
        EXPECT_EQ(PlayerPrefs::GetInt("score"), c.left) << c.have << " - " << c.price;
    }
    // The store is local to this test, so it is detached before it is destroyed.
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace menu_meta
