// Entering the menu: the first-run state, the automatic panels, the Play icons, which level
// scene Play loads, the once-per-launch app-open request, the exclamation marks and links.
#include "menu_fixture.h"

namespace menu_test {
namespace {

// Nothing is stored before Launch, so the ownership flags and the first-run counter checked here
// must have been written on the way into the menu.
TEST_F(MenuTest, FreshProfileOwnsTheFirstGunAndHeroAndItsFirstPlayStartsLevelZero) {
    Launch();
    // Ownership keys count from 1 while the selection counts from 0, so gun1 and Character1 belong
    // to selectedWeapon 0 and selectedPlayer 0.
    EXPECT_EQ(Int("gun1"), 1);
    EXPECT_EQ(Int("Character1"), 1);
    EXPECT_EQ(Int("selectedWeapon"), 0);
    EXPECT_EQ(Int("selectedPlayer"), 0);
    // The counter stands at 2 once the menu has been entered. The first Play raises it to 3, the
    // value the other tests store to get past the first run.
    EXPECT_EQ(Int("FirstTimeInstallation"), 2);
    EXPECT_TRUE(Shown("MenuCanvas/MenuPanel/SpinBtn/ExclSignSpin"));            // a free spin
    EXPECT_TRUE(Shown("MenuCanvas/MenuPanel/DailyRewardBtn/ExclSignDailyRe"));  // the first reward
    EXPECT_EQ(TextOf("MenuCanvas/MenuPanel/TopBar/LevelText"), "LEVEL 1");

    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/PlayBtn"));
    EXPECT_EQ(Int("FirstTimeInstallation"), 3);
    EXPECT_EQ(Int("selectedLevel"), 0);
    EXPECT_TRUE(Shown("MenuCanvas/LoadingPanel"));
    // Index 0 is even, so the level loads through the NewGame scene. The wait also covers the end
    // of loading, and one more frame.
    RunUntilScene(scenes::kNewGameScene, 5.0);
    EXPECT_TRUE(Find("NewGameLevel"));
}

// The same button as in the first run, but with the counter already at 3 it switches panels and
// starts no load.
TEST_F(MenuTest, LaterRunsPlayGoesToTheHeroScreenInstead) {
    SetInt("FirstTimeInstallation", 3);
    EnterMenu();
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/PlayBtn"));
    world.RunFrames(2);
    EXPECT_FALSE(world.loading());
    EXPECT_TRUE(Shown("MenuCanvas/CharacterSelection"));
    EXPECT_FALSE(Shown("MenuCanvas/MenuPanel"));
    // The hero screen leads to the gun screen, whose Play starts the level.
    ASSERT_TRUE(Press("MenuCanvas/CharacterSelection/PlayBtnChar"));
    EXPECT_TRUE(Shown("MenuCanvas/GunSelection"));
    ASSERT_TRUE(Press("MenuCanvas/GunSelection/PlayBtn"));
    EXPECT_TRUE(world.loading());
}

// Gun index 3 is owned here through gun4, so the return to 0 is a true reset and not the refusal
// of a locked gun.
TEST_F(MenuTest, ReturningResetsTheSelectionToTheFirstGunAndHero) {
    SetInt("gun4", 1);
    SetInt("selectedWeapon", 3);
    SetInt("selectedPlayer", 2);
    EnterMenu();
    EXPECT_EQ(menu()->gunNum, 0);
    EXPECT_EQ(Int("selectedWeapon"), 0);
    EXPECT_EQ(Int("selectedPlayer"), 0);
}

// One row pairs a count of levels played with the panels expected over the menu. In the rows below
// at most one flag is set, and for 0 and 7 none is.
struct PanelCase {
    int levelPlayed;
    bool shop, achievements, wheel, trialOffer;
};

class AutomaticPanels : public MenuTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(AutomaticPanels, OpenByTheNumberOfLevelsPlayed) {
    const PanelCase& c = GetParam();
    // With the first run over, the number of levels played is the only thing that differs between
    // the rows.
    SetInt("FirstTimeInstallation", 3);
    SetInt("levelPlayed", c.levelPlayed);
    EnterMenu();
    EXPECT_EQ(Shown(menu()->ShopPanel), c.shop);
    EXPECT_EQ(Shown(menu()->AchievementPanel), c.achievements);
    EXPECT_EQ(Shown(menu()->SpinWheelPanel), c.wheel);
    EXPECT_EQ(Shown(menu()->TryCharactePanel), c.trialOffer);
    EXPECT_TRUE(Shown(menu()->MenuPanel));
}

INSTANTIATE_TEST_SUITE_P(
    , AutomaticPanels,
    ::testing::Values(PanelCase{0, false, false, false, false}, PanelCase{1, true, false, false, false},
                      PanelCase{2, false, false, false, true}, PanelCase{3, false, true, false, false},
                      PanelCase{4, false, false, false, true}, PanelCase{5, false, false, true, false},
                      PanelCase{6, false, false, false, true}, PanelCase{7, false, false, false, false}));

TEST_F(MenuTest, BackFromAWonLevelOpensOnTheHeroScreen) {
    // NextLevel is static and is read on entry, so it has to be set before EnterMenu.
    Constant::NextLevel = 1;
    SetInt("levelPlayed", 3);
    EnterMenu();
    EXPECT_FALSE(Shown(menu()->MenuPanel));
    EXPECT_TRUE(Shown(menu()->characterSelection));
    // Entering the menu reads the mark but does not clear it.
    EXPECT_EQ(Constant::NextLevel, 1);
    // The hero models stand behind the hero screen, the gun models are away.
    EXPECT_TRUE(Shown("CharacterStage"));
    EXPECT_FALSE(Shown("GunStage"));
}

// icon is an index into the lists of four icons. Counts 2, 4 and 8 expect icons 1, 2 and 3, while
// 0, 3 and 10 fall back to icon 0.
struct IconCase {
    int levelPlayed;
    int icon;
};

class PlayIcons : public MenuTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(PlayIcons, BossLevelsShowTheirOwnIconOnAllThreePlayButtons) {
    SetInt("levelPlayed", GetParam().levelPlayed);
    SetInt("FirstTimeInstallation", 3);
    EnterMenu();
    for (const auto* list : {&menu()->PlayIconMenuPanel, &menu()->PlayIconGunPanel, &menu()->PlayIconCharacterPanel}) {
        // The size is asserted first because the loop indexes all four entries. Each entry is
        // compared with the expected index, so exactly one may be on: for 4 levels played, icon 2
        // is active and 0, 1 and 3 are off.
        ASSERT_EQ(list->size(), 4u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ((*list)[static_cast<size_t>(k)]->activeSelf(), k == GetParam().icon) << "icon " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(, PlayIcons,
                         ::testing::Values(IconCase{0, 0}, IconCase{2, 1}, IconCase{3, 0}, IconCase{4, 2},
                                           IconCase{8, 3}, IconCase{10, 0}));

// The pair holds the number of levels played and the name of the scene that must load for it.
class LevelScene : public MenuTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(LevelScene, EvenLevelIndicesPlayNewGameOddOnesGame) {
    SetInt("levelPlayed", GetParam().first);
    SetInt("FirstTimeInstallation", 3);
    EnterMenu();
    // GoToGame is called directly, which skips the hero and gun screens. It stores the count of
    // levels played unchanged as the level index: after 6 levels, index 6 is loaded, and being
    // even it uses the NewGame scene.
    menu()->GoToGame();
    EXPECT_EQ(Int("selectedLevel"), GetParam().first);
    RunUntilScene(GetParam().second, 5.0);
}

INSTANTIATE_TEST_SUITE_P(, LevelScene,
                         ::testing::Values(std::pair{0, scenes::kNewGameScene}, std::pair{1, scenes::kGameScene},
                                           std::pair{6, scenes::kNewGameScene}, std::pair{7, scenes::kGameScene}));

TEST_F(MenuTest, TheAppOpenAdIsAskedForTwoSecondsAfterTheFirstMenuOfALaunchOnly) {
    Launch();  // already 1.5 s into the menu
    EXPECT_TRUE(Constant::IsComingFromTheSplash);
    EXPECT_FALSE(AppOpenAdManager::Instance().ad);
    // 1.5 s from Launch plus 0.6 s gives 2.1 s, just past the two-second wait, so the launch flag
    // must have dropped by now.
    world.RunFor(0.6);
    EXPECT_FALSE(Constant::IsComingFromTheSplash);
    world.RunFor(2.0);  // nothing was loaded yet, so the request loads one
    ASSERT_TRUE(AppOpenAdManager::Instance().ad);

    // The flag is already down, so this second menu must not ask again. A repeated request would
    // find the ad loaded and show it, and 3 s is longer than the wait that would come before it.
    world.LoadScene(scenes::kMenuScene);  // back from a level: the loaded ad stays unshown
    world.RunFor(3.0);
    ASSERT_TRUE(AppOpenAdManager::Instance().ad);
    EXPECT_FALSE(AppOpenAdManager::Instance().ad->shown());
    EXPECT_FALSE(services->appOpen().showing());
}

TEST_F(MenuTest, MirrorKeysFollowTheSpareBulletsAfterOneFrame) {
    const std::vector<std::pair<const char*, const char*>> keys = {{"ExtraAmmoPistol", "AmmoPistol"},
                                                                   {"ExtraAmmoRifle", "AmmoRifle"},
                                                                   {"ExtraAmmoShotgun", "AmmoShotgun"},
                                                                   {"ExtraAmmoSniper", "AmmoSniper"},
                                                                   {"ExtraAmmoRPG", "AmmoRPG"}};
    // The spare counts become 11 to 15, all different, and the mirrors start at 0. A key copied to
    // the wrong mirror, or not copied at all, is therefore noticed.
    int n = 11;
    for (const auto& [spare, mirror] : keys) {
        SetInt(spare, n++);
        SetInt(mirror, 0);
    }
    EnterMenu();
    for (const auto& [spare, mirror] : keys) EXPECT_EQ(Int(mirror), Int(spare)) << mirror;
    // Gun index 6 draws on the rifle bullets, so its value is 12. The text below shows the
    // pistol's 11, because entering the menu selects gun 0.
    EXPECT_EQ(menu()->magazineValues[6], Int("ExtraAmmoRifle"));
    EXPECT_EQ(TextOf("MenuCanvas/GunSelection/GunInfo/MagazineText"), std::to_string(Int("ExtraAmmoPistol")));
}

TEST_F(MenuTest, TheDailyMarkWaitsForTheNextRewardTime) {
    EnterMenu();
    const std::string path = "MenuCanvas/MenuPanel/DailyRewardBtn/ExclSignDailyRe";
    EXPECT_TRUE(Shown(path));  // first run: due at once
    const int64_t now = engine::LocalClock::Now();
    // The next reward time is kept as formatted text, here exactly one day ahead of the test
    // clock.
    engine::PlayerPrefs::SetString("NextDay", engine::LocalClock::Format(now + engine::LocalClock::TicksPerDay));
    world.RunFrames(1);
    EXPECT_FALSE(Shown(path));
    // 86400 seconds are one day, so the clock has now reached the stored time and the reward is
    // due again.
    engine::LocalClock::AdvanceSeconds(86400.0);
    world.RunFrames(1);
    EXPECT_TRUE(Shown(path));
}

TEST_F(MenuTest, LinkButtonsOpenOnlyWebAddressesAndOnlyOnline) {
    EnterMenu();
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/RateUsBtn"));
    ASSERT_EQ(engine::Application::openedUrls().size(), 1u);
    // Finding the prefix at position 0 means that the address starts with it.
    EXPECT_EQ(engine::Application::openedUrls()[0].rfind("https://", 0), 0u);

    // Both calls go straight to OpenURL, so the scheme check has to be there and not in the
    // buttons. The count stays at the one address opened before.
    menu()->OpenURL("file:///etc/passwd");
    menu()->OpenURL("javascript:alert(1)");
    EXPECT_EQ(engine::Application::openedUrls().size(), 1u);

    // The privacy button still responds when offline, but no address is opened. Reachability is
    // static state, so it is set back at the end.
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/PrivacyBtn"));
    EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(MenuTest, QuitAsksFirstAndYesEndsTheApplication) {
    EnterMenu();
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/QuitBtn"));
    ASSERT_TRUE(Press("MenuCanvas/QuitPanel/Box/NoBtn"));
    EXPECT_FALSE(Shown("MenuCanvas/QuitPanel"));
    EXPECT_FALSE(engine::Application::quitRequested());
    // No has closed the panel, so the question has to be opened again before Yes can be pressed.
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/QuitBtn"));
    ASSERT_TRUE(Press("MenuCanvas/QuitPanel/Box/YesBtn"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace menu_test
