// A won level through the driver: the gun progress panel, the complete panel's payout and
// multipliers, and leaving for the menu.
#include <array>
#include <string>

#include "level_ui/move_object.h"
#include "panels_fixture.h"

namespace panels_test {
namespace {

constexpr std::array<int, 5> kRow = {1, 3, 5, 8, 10};

class CompletionTest : public PanelsTest {
protected:
    // Wins the loaded level with `kills` kills and `headShots` head shots, as the letter
    // counter does; returns once the progress panel has shown its figures.
    void Win(int kills, int headShots = 0) {
        Do("set GameManager.killedEnemies " + std::to_string(kills));
        Do("set GameManager.headshots " + std::to_string(headShots));
        Do("call NPCSpawner.VictoryCelebration");
        Do("step 4.05");
        ASSERT_TRUE(Shown("NPCSpawner.RewardProgress"));
        Do("step 1.3");
    }
    // The highlighted entry of the multiplier row, or -1.
    int Lit() {
        const Json glows = Get("CompleteReward.glows");
        for (size_t i = 0; i < glows.size(); ++i)
            if (glows[i]["active"].get<bool>()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(CompletionTest, FiveWinsFromAFreshProfileUncoverTheGunAndTheFifthOffersIt) {
    StartAds();
    for (int win = 1; win <= 5; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        LoadLevel();
        Win(3);
        EXPECT_EQ(TextOf("RewardProgress.percentageText"), std::to_string(20 * win) + "%");
        EXPECT_EQ(PrefInt("RewardProgress"), 20 * win);
        if (win < 5) {
            EXPECT_FALSE(Shown("RewardProgress.claimButton"));
            EXPECT_TRUE(Shown("RewardProgress.RewardImg1"));
            EXPECT_TRUE(Shown("RewardProgress.coveredHint"));
            Do("step 2.1");  // on to the complete panel by itself
            EXPECT_FALSE(Shown("NPCSpawner.RewardProgress"));
            ASSERT_TRUE(Shown("NPCSpawner.completePanel"));
            EXPECT_EQ(PrefInt("score"), 3000 * win);  // the base reward, paid at once
            EXPECT_EQ(PrefInt("Levels"), win);
            Do("click UI_Manager.Handler_NoThanks");
            Do("wait scene Menu");
            EXPECT_EQ(PrefInt("selectedLevel"), win);
            EXPECT_EQ(Get("Constant.NextLevel"), 1);
            continue;
        }
        EXPECT_TRUE(Shown("RewardProgress.claimButton"));
        EXPECT_TRUE(Shown("RewardProgress.RewardImg"));
        EXPECT_FALSE(Shown("RewardProgress.RewardImg1"));
        EXPECT_FALSE(Shown("RewardProgress.coveredHint"));  // the buttons take its place
        EXPECT_EQ(Get("RewardProgress.BlackGunImg")["fill"].get<float>(), 0.0f);
        Do("step 5");  // the offer waits for the player
        EXPECT_FALSE(Shown("NPCSpawner.completePanel"));

        Do("click RewardProgress.OnPress_ClaimButton");
        EXPECT_EQ(EventCount("gun_rv_2"), 1);
        EXPECT_EQ(Showing()["placement"], "GunRewardedVideo");
        Do("step 2.2");
        EXPECT_EQ(PrefInt("selectedWeapon"), 2);
        EXPECT_EQ(PrefInt("RewardProgress"), 0);
        EXPECT_EQ(Do("prefs get float BackImgProgress")["value"].get<float>(), 1.0f);
        EXPECT_EQ(Scene(), "Game");
        EXPECT_EQ(PrefInt("selectedLevel"), 4);  // the same level again, with the gun
        EXPECT_EQ(PrefInt("score"), 3000 * 4);   // no coins on this road
        EXPECT_FALSE(Shown("NPCSpawner.RewardProgress"));
    }
}

TEST_F(CompletionTest, ADeclinedGunStaysOnOfferAndTheCountStoresPast100) {
    StartAds();
    Do("prefs set float BackImgProgress 0.16");
    Do("prefs set int RewardProgress 80");
    LoadLevel();
    Win(1);
    ASSERT_TRUE(Shown("RewardProgress.NoThanksBtn"));
    Do("click RewardProgress.OnPress_NoThanks");
    ASSERT_TRUE(Shown("NPCSpawner.completePanel"));
    Do("click UI_Manager.Handler_NoThanks");
    Do("wait scene Menu");

    LoadLevel();
    Win(1);
    EXPECT_EQ(PrefInt("RewardProgress"), 120);
    EXPECT_EQ(TextOf("RewardProgress.percentageText"), "100%");
    EXPECT_TRUE(Shown("RewardProgress.claimButton"));
}

TEST_F(CompletionTest, APlayerWhoDiedMeanwhileGetsNoCompletePanel) {
    StartAds();
    LoadLevel();
    Win(2);
    Do("set GameManager.LevelFail true");
    Do("step 2.1");
    EXPECT_FALSE(Shown("NPCSpawner.RewardProgress"));
    EXPECT_FALSE(Shown("NPCSpawner.completePanel"));
    EXPECT_EQ(PrefInt("score"), 0);
}

TEST_F(CompletionTest, TheRowTrailsItsHighlightByOneStepAndAPaidVideoAddsTheLitMultiple) {
    StartAds();
    LoadLevel();
    Win(2, 2);  // 2000 for the kills, 1000 for the head shots
    Do("wait until CompleteReward.dummy == 3000 3");
    EXPECT_EQ(PrefInt("score"), 3000);
    EXPECT_EQ(TextOf("CompleteReward.rewardText"), "3000");
    EXPECT_EQ(Lit(), 0);
    EXPECT_EQ(TextOf("CompleteReward.killedText"), "2");
    EXPECT_EQ(TextOf("CompleteReward.HeadShot"), "2");
    EXPECT_EQ(TextOf("CompleteReward.higestScore"), "3000");
    Do("step 0.51");
    EXPECT_EQ(Lit(), 1);
    EXPECT_EQ(TextOf("CompleteReward.rewardText"), "3000");
    Do("step 0.5");
    EXPECT_EQ(Lit(), 2);
    EXPECT_EQ(TextOf("CompleteReward.rewardText"), "9000");
    EXPECT_EQ(Get("CompleteReward.reward"), 15000);

    // The video pays what is lit on the frame its reward arrives.
    Do("click CompleteReward.HandleRewardedVideo");
    int litBefore = Lit();
    int frames = 0;
    while (PrefInt("score") == 3000 && frames++ < 400) {
        litBefore = Lit();
        Do("frames 1");
    }
    ASSERT_NE(PrefInt("score"), 3000);
    EXPECT_EQ(PrefInt("score"), 3000 + 3000 * kRow[static_cast<size_t>(litBefore)]);
    EXPECT_EQ(PrefInt("selectedLevel"), 1);

    // A second exit while the menu loads counts nothing more: the loading screen takes a
    // finger's tap, and run directly the exit is not taken twice.
    EXPECT_FALSE(Try("click UI_Manager.Handler_NoThanks")["ok"].get<bool>());
    Do("call UI_Manager.Handler_NoThanks");
    Do("call CompleteReward.SetReward");
    Do("wait scene Menu");
    EXPECT_EQ(PrefInt("selectedLevel"), 1);
    EXPECT_EQ(PrefInt("score"), 3000 + 3000 * kRow[static_cast<size_t>(litBefore)]);
}

TEST_F(CompletionTest, TheBestRewardIsReplacedOnlyByAGreaterOne) {
    StartAds();
    Do("prefs set int FirstHighScore 1");
    Do("prefs set int NewHighestScore 5000");
    LoadLevel();
    Win(3);
    Do("step 2.1");
    EXPECT_EQ(TextOf("CompleteReward.higestScore"), "5000");
    Do("click UI_Manager.Handler_NoThanks");
    Do("wait scene Menu");
    LoadLevel();
    Win(6);
    Do("step 2.1");
    EXPECT_EQ(PrefInt("NewHighestScore"), 6000);
    EXPECT_EQ(TextOf("CompleteReward.higestScore"), "6000");
}

TEST_F(CompletionTest, HomePlaysTheLevelCompleteAdAndLeavesForTheNextLevel) {
    StartAds();
    LoadLevel();
    Win(1);
    Do("step 2.1");
    Do("click UI_Manager.Handler_Home");
    EXPECT_FALSE(Try("click UI_Manager.Handler_Home")["ok"].get<bool>());  // under the loading screen now
    Do("call UI_Manager.Handler_Home");                                    // and run twice it loads once
    Do("step 1.1");
    EXPECT_EQ(Showing()["placement"], "Level-Complete");
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_EQ(PrefInt("selectedLevel"), 1);
}

TEST_F(CompletionTest, TheSliderSweepsItsZonesAndStoppingItPaysTheBonusTimesTheZone) {
    StartAds();
    LoadLevel();
    Win(1);
    Do("step 2.1");
    ASSERT_TRUE(Shown("NPCSpawner.completePanel"));
    // It sweeps from end to end through every zone, and the amount follows the zone.
    bool seen[6] = {};
    for (int i = 0; i < 160; ++i) {
        Do("frames 1");
        const int zone = Get("MoveObject.CoinsMultiplication").get<int>();
        ASSERT_TRUE(zone == 2 || zone == 3 || zone == 5) << zone;
        seen[zone] = true;
        EXPECT_EQ(TextOf("MoveObject.CoinText"), std::to_string(500 * zone));
    }
    EXPECT_TRUE(seen[2] && seen[3] && seen[5]);

    const int score = PrefInt("score");
    Do("click MoveObject.StopSliderFn");
    const std::string shown = TextOf("MoveObject.CoinText");
    Do("step 0.9");
    EXPECT_TRUE(Showing().is_null());
    EXPECT_EQ(TextOf("MoveObject.CoinText"), shown);  // stopped
    Do("step 0.2");
    EXPECT_EQ(Showing()["placement"], "CompleteRV");
    Do("step 2.2");
    EXPECT_EQ(PrefInt("score"), score + std::stoi(shown));
    Do("wait scene Menu");
    EXPECT_EQ(PrefInt("selectedLevel"), 1);
}

TEST(MoveObjectZones, SharedBoundsBelongToTheZoneOnTheirLeft) {
    struct Case {
        float x;
        int multiplier;
    };
    const Case cases[] = {{-268.0f, 2}, {-170.0f, 2}, {-169.5f, 3}, {-62.0f, 3}, {0.0f, 5},   {49.0f, 5},
                          {50.0f, 3},   {158.0f, 3},  {200.0f, 2},  {269.0f, 2}, {269.5f, 0}, {-300.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(MoveObject::ZoneMultiplier(c.x), c.multiplier) << c.x;
}

}  // namespace
}  // namespace panels_test
