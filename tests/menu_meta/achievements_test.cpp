/*
 * Checks what the three achievement buttons say, pay and unlock, working from counters and flags
 * in the stored profile. A reward goes from Locked to Collect at 100 kills, 4 levels or 10
 * letters, and to Collected once its own flag is stored. Captions are set when the panel becomes
 * active, so each test writes the profile first and then reopens the panel.
 */
#include <gtest/gtest.h>

#include "menu/achievements_handler.h"
#include "menu_meta_fixture.h"
#include "platform/ui/image.h"

namespace menu_meta {
namespace {

using engine::PlayerPrefs;

class AchievementsTest : public MenuMetaTest {
protected:
    AchievementsHandler* handler() const { return panels.achievementPanel->GetComponent<AchievementsHandler>(); }
    // The panel is switched off first because activating one that is already active would change
    // nothing and leave the old captions.
    void Open() {
        panels.achievementPanel->SetActive(false);
        panels.achievementPanel->SetActive(true);
        w.RunFrames(1);
    }
    static std::string Caption(const engine::Handle<engine::Button>& b) { return AchievementsHandler::Caption(b); }
};

TEST_F(AchievementsTest, CaptionsCountsAndBarsFollowTheCounters) {
    // The rows lie one below, exactly at and well past each goal. Past it the count is capped: 250
    // kills still show 100 and a full bar, while 99 fill it to 0.99.
    const struct {
        int kills, levels, letters;
        const char *killsCaption, *killsCount;
        float killsBar;
        const char *levelsCaption, *levelsCount;
        const char *lettersCaption, *lettersCount;
    } cases[] = {
        {99, 3, 9, "Locked", "99", 0.99f, "Locked", "3", "Locked", "9"},
        {100, 4, 10, "Collect", "100", 1.0f, "Collect", "4", "Collect", "10"},
        {250, 9, 30, "Collect", "100", 1.0f, "Collect", "4", "Collect", "10"},
    };
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("Kills", c.kills);
        PlayerPrefs::SetInt("Levels", c.levels);
        PlayerPrefs::SetInt("Letters", c.letters);
        Open();
        EXPECT_EQ(Caption(handler()->KillsBtn), c.killsCaption) << c.kills;
        EXPECT_EQ(handler()->KillsResultText->text, c.killsCount) << c.kills;
        EXPECT_FLOAT_EQ(handler()->KillsFillBar->fillAmount, c.killsBar) << c.kills;
        EXPECT_EQ(Caption(handler()->LevelBtn), c.levelsCaption) << c.levels;
        EXPECT_EQ(handler()->LevelResultText->text, c.levelsCount) << c.levels;
        EXPECT_EQ(Caption(handler()->CollectLetterBtn), c.lettersCaption) << c.letters;
        EXPECT_EQ(handler()->CollectLetterResultText->text, c.lettersCount) << c.letters;
    }
}

TEST_F(AchievementsTest, EachRewardGoesLockedCollectCollectedAndPaysOnce) {
    Open();
    ASSERT_EQ(Caption(handler()->KillsBtn), "Locked");
    // The button itself responds while locked, so the refusal comes from the handler behind it.
    ASSERT_TRUE(Press(handler()->KillsBtn->gameObject()));  // a locked press is ignored
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 0);

    PlayerPrefs::SetInt("Kills", 100);
    PlayerPrefs::SetInt("Levels", 4);
    PlayerPrefs::SetInt("Letters", 10);
    // A selection other than 0 and 4 shows below that unlocking a gun leaves the selected one
    // alone.
    PlayerPrefs::SetInt("selectedWeapon", 1);
    Open();
    // The second round presses buttons that have already paid. A double payment would show as
    // 10000 coins or a second pop-up.
    for (int press = 0; press < 2; ++press) {
        Press(handler()->KillsBtn->gameObject());
        Press(handler()->LevelBtn->gameObject());
        Press(handler()->CollectLetterBtn->gameObject());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 5000);
    EXPECT_EQ(LastMessage(), "YOU EARND 5000 COINS KEEP PLAYING");
    EXPECT_EQ(handler()->CoinText->text, "$ 5000");
    EXPECT_EQ(Copies("CoinsReceived"), 1);
    EXPECT_EQ(Copies("WeaponUnlocked"), 1);
    EXPECT_EQ(Copies("CharacterUnlocked"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("gun5"), 1);
    // gun5 has index 4, so the menu now displays the new gun while selectedWeapon keeps its 1.
    EXPECT_EQ(menu->gunNum, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("selectedWeapon"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Character8"), 1);
    for (const char* key : {"KillsCollected", "LevelsCollected", "LettersCollected"})
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    for (auto* b : {&handler()->KillsBtn, &handler()->LevelBtn, &handler()->CollectLetterBtn})
        EXPECT_EQ(Caption(*b), "Collected");

    // The counters keep growing; nothing is offered again.
    PlayerPrefs::SetInt("Kills", 500);
    Open();
    EXPECT_EQ(Caption(handler()->KillsBtn), "Collected");
}

TEST_F(AchievementsTest, AStaleCaptionCannotPayTwice) {
    PlayerPrefs::SetInt("Kills", 100);
    Open();
    // The button still reads Collect here, so the handler must look at the stored flag again
    // before it pays.
    PlayerPrefs::SetInt("KillsCollected", 1);  // collected elsewhere since the captions were set
    handler()->Collect_KillsBonus();
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 0);
}

TEST_F(AchievementsTest, OwningTheRewardAlreadyDoesNotBlockIt) {
    PlayerPrefs::SetInt("Levels", 4);
    // The gun is already owned, but only LevelsCollected decides whether the reward is still open.
    PlayerPrefs::SetInt("gun5", 1);
    Open();
    EXPECT_EQ(Caption(handler()->LevelBtn), "Collect");
    handler()->Collect_LevelsBonus();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsCollected"), 1);
}

}  // namespace
}  // namespace menu_meta
