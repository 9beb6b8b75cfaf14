// Buying guns, heroes and bullet packs with coins, trying them through rewarded videos, and
// what the gun and hero screens show for the selection.
#include "menu/message_box.h"
#include "menu_fixture.h"
#include "platform/sdk/ad_mediation_sdk.h"

namespace menu_test {
namespace {

// One row of the purchase table. OpenAndSelect() uses the screen and the selection to reach the
// buy button, then each test sets the coins from the price, presses the button and checks the
// owned key, the event and the pop-ups. A new item needs only a new row.
struct Purchase {
    // Also becomes the test's name once spaces are replaced, so it must be unique and otherwise
    // hold only letters, digits and underscores.
    const char* what;
    const char* open;    // the screen it is bought on: "Shop", "Guns" or "Characters"
    // Goes straight into the name of the thumb or hero button, so it counts from 0.
    int select;          // selected first on the gun or hero screen (-1: none)
    const char* button;  // the buy button
    // Has to equal what the menu charges: the tests hand out exactly this much, or one coin less.
    int price;
    // Counts from 1 while the buttons count from 0: the gun in GunRow3 is owned under "gun4".
    const char* ownedKey;
    const char* event;
};

class Purchases : public MenuTest, public ::testing::WithParamInterface<Purchase> {
protected:
    // Brings the menu to the point where the row's buy button can be pressed. A failed ASSERT
    // returns only from this helper, so the test goes on and fails again at its own press.
    void OpenAndSelect() {
        const Purchase& p = GetParam();
        const std::string screen = p.open;
        if (screen == "Shop") menu()->OnPress_Shop();
        if (screen == "Guns") {
            // The gun screen lies behind the hero screen, so getting there takes both play buttons
            // before a thumb can be pressed.
            ASSERT_TRUE(Press("MenuCanvas/MenuPanel/PlayBtn"));
            ASSERT_TRUE(Press("MenuCanvas/CharacterSelection/PlayBtnChar"));
            ASSERT_TRUE(Press("MenuCanvas/GunSelection/GunList/GunThumb" + std::to_string(p.select)));
        }
        if (screen == "Characters") {
            ASSERT_TRUE(Press("MenuCanvas/MenuPanel/PlayBtn"));
            ASSERT_TRUE(
                Press("MenuCanvas/CharacterSelection/CharacterGrid/Content/CharacterBtn" + std::to_string(p.select)));
        }
        // Gives the screen a frame to show the buttons that belong to the selected item.
        world.RunFrames(1);
    }
};

TEST_P(Purchases, ExactlyEnoughCoinsBuysAndLeavesNothing) {
    const Purchase& p = GetParam();
    // A player past the first run. It is stored before Launch so that the menu starts up with it.
    SetInt("FirstTimeInstallation", 3);
    Launch();
    OpenAndSelect();
    // The coins are set with the screen already open, so the purchase has to go by the stored
    // score at the time of the press.
    SetInt("score", p.price);
    ASSERT_TRUE(Press(p.button));
    world.RunFrames(1);
    EXPECT_EQ(Int(p.ownedKey), 1);
    EXPECT_EQ(Int("score"), 0);
    EXPECT_EQ(Sent(p.event), 1);
    EXPECT_EQ(Copies("NotEnoughCoins"), 0);
    // The rows mix guns and heroes, so either pop-up may appear, but exactly one copy in total.
    EXPECT_EQ(Copies("WeaponUnlocked") + Copies("CharacterUnlocked"), 1);
    EXPECT_FALSE(Shown(p.button));  // the screen now shows it as owned
}

TEST_P(Purchases, OneCoinShortShowsThePopUpAndChangesNothing) {
    const Purchase& p = GetParam();
    SetInt("FirstTimeInstallation", 3);
    Launch();
    OpenAndSelect();
    // For the 40000 coin gun this leaves 39999, the largest amount that must still be refused.
    SetInt("score", p.price - 1);
    // Remembered just before the press instead of compared with fixed numbers, because
    // OpenAndSelect may already have changed the selection. The refused purchase must not move it.
    const int gunNum = menu()->gunNum;
    const int selectedWeapon = Int("selectedWeapon");
    ASSERT_TRUE(Press(p.button));
    world.RunFrames(1);
    EXPECT_EQ(Int(p.ownedKey), 0);
    EXPECT_EQ(Int("score"), p.price - 1);
    EXPECT_EQ(Sent(p.event), 0);
    EXPECT_EQ(Copies("NotEnoughCoins"), 1);
    EXPECT_EQ(menu()->gunNum, gunNum);
    EXPECT_EQ(Int("selectedWeapon"), selectedWeapon);
    EXPECT_TRUE(Shown(p.button));
}

// Gun events count from 1, hero events from 0.
INSTANTIATE_TEST_SUITE_P(
    , Purchases,
    ::testing::Values(
        Purchase{"shop gun 3", "Shop", -1, "MenuCanvas/ShopPanel/GunRow3/BuyBtn", 40000, "gun4", "gun_4_bought"},
        Purchase{"gun screen gun 2", "Guns", 2, "MenuCanvas/GunSelection/BuyBtn", 25000, "gun3", "gun_3_bought"},
        Purchase{"shop hero 3", "Shop", -1, "MenuCanvas/ShopPanel/CharacterRow3/BuyBtn", 20000, "Character4",
                 "character_3_bought"},
        Purchase{"hero screen hero 5", "Characters", 5, "MenuCanvas/CharacterSelection/BuyBtnChar", 30000, "Character6",
                 "character_5_bought"}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameter names, so "shop gun 3" becomes
        // "shop_gun_3".
        std::string n = info.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(MenuTest, AShopGunPurchaseShowsThatGunAndRefreshesTheShopLabel) {
    SetInt("score", 50000);
    EnterMenu();
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/ShopBtn"));
    EXPECT_EQ(TextOf("MenuCanvas/ShopPanel/TopBar/ScoreText"), "$ 50000");
    ASSERT_TRUE(Press("MenuCanvas/ShopPanel/GunRow3/BuyBtn"));
    EXPECT_EQ(menu()->gunNum, 3);
    // 50000 - 40000 = 10000, and the label is right before another frame has run. The row's
    // buttons are checked a frame later.
    EXPECT_EQ(TextOf("MenuCanvas/ShopPanel/TopBar/ScoreText"), "$ 10000");
    world.RunFrames(1);
    EXPECT_TRUE(Shown("MenuCanvas/ShopPanel/GunRow3/PlayBtn"));
    EXPECT_FALSE(Shown("MenuCanvas/ShopPanel/GunRow3/TryBtn"));
    // Buying in the shop reaches the gun screen as well: the new gun is shown there as equipped
    // and no longer with a price.
    EXPECT_EQ(TextOf("MenuCanvas/GunSelection/GunInfo/PriceText"), "EQUIPPED");
}

TEST_F(MenuTest, ABulletPackAddsItsTypesBulletsAndSaysSo) {
    SetInt("score", 1000);
    SetInt("ExtraAmmoRifle", 12);
    SetInt("gun7", 1);  // the camo rifle is owned, so its pack also selects it
    EnterMenu();
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/ShopBtn"));
    ASSERT_TRUE(Press("MenuCanvas/ShopPanel/GunRow6/AmmoBtn"));  // the camo rifle's pack
    // 12 stored bullets plus the rifle pack of 30. The camo rifle has no count of its own and
    // shares the rifle's.
    EXPECT_EQ(Int("ExtraAmmoRifle"), 42);
    EXPECT_EQ(Int("selectedWeapon"), 6);
    EXPECT_EQ(Int("score"), 0);
    EXPECT_EQ(menu()->gunNum, 6);
    ASSERT_TRUE(menu()->MessageBox);
    // The leading colons name the component type in the global namespace. The menu's member of the
    // same name is the pop-up the component sits on.
    auto* box = menu()->MessageBox->GetComponent<::MessageBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Title->text, "CONGRATS!");
    EXPECT_EQ(box->Description->text, "YOU BUY 30 BULLETS OF CAMO RIFLE. Total Bullets = 42");
    // Bullets do not refresh the shop's own label.
    EXPECT_EQ(TextOf("MenuCanvas/ShopPanel/TopBar/ScoreText"), "$ 1000");
    // The OK button takes the message away.
    ASSERT_TRUE(Press("MenuCanvas/CoinsReceived/Box/OkBtn"));
    world.RunFrames(1);
    EXPECT_EQ(Copies("CoinsReceived"), 0);
}

TEST_F(MenuTest, AShopPackIsPricedByItsOwnGunWhateverTheGunScreenShows) {
    // Chosen between the two pack prices: charging the pistol's 500 would succeed and leave 1000,
    // while the launcher's 2000 must be refused.
    SetInt("score", 1500);
    EnterMenu();  // the gun screen shows the pistol, whose pack costs 500
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/ShopBtn"));
    ASSERT_TRUE(Press("MenuCanvas/ShopPanel/GunRow4/AmmoBtn"));  // the rocket launcher's: 2000
    EXPECT_EQ(Int("score"), 1500);
    EXPECT_EQ(Int("ExtraAmmoRPG"), 0);
    EXPECT_EQ(Copies("NotEnoughCoins"), 1);
}

TEST_F(MenuTest, SelectingAGunRecordsItOnlyWhenOwned) {
    SetInt("gun8", 1);  // gun 7, the dragon shotgun skin
    EnterMenu();
    menu()->SelectWeapon(3);
    // Showing a locked gun must not change the stored choice, which stays at the pistol, index 0.
    EXPECT_EQ(Int("selectedWeapon"), 0);
    EXPECT_EQ(Int("gun3skin"), 0);
    world.RunFrames(1);
    // The shown gun is locked: its price, no bullets to buy, its shop row still for sale.
    EXPECT_EQ(TextOf("MenuCanvas/GunSelection/GunInfo/PriceText"), "$ 40000");
    // No ammunition of any kind is offered while a locked gun is shown.
    for (const auto& b : menu()->BuyBullets) EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(menu()->BuyGunBtnsShop[3]->activeSelf());
    EXPECT_TRUE(menu()->TryThisGunBtnsShop[3]->activeSelf());
    EXPECT_TRUE(menu()->unlockBtn->activeSelf());
    EXPECT_FALSE(menu()->playBtn->activeSelf());

    menu()->SelectWeapon(7);
    // Gun 7 is owned through "gun8", so the same call now stores the choice and switches on its
    // look, both in Constant and under "gun7skin".
    EXPECT_EQ(Int("selectedWeapon"), 7);
    EXPECT_EQ(Constant::GunSkinNumber, 7);
    EXPECT_TRUE(Constant::GunSkinActive);
    EXPECT_EQ(Int("gun7skin"), 1);
    world.RunFor(1.1);  // the gun display follows a second later
    EXPECT_TRUE(menu()->GunSkins[7]->activeSelf());
    EXPECT_FALSE(menu()->GunSkins[0]->activeSelf());
}

TEST_F(MenuTest, ALockedHeroIsOnlyShownAndOffersBuyAndTry) {
    EnterMenu();
    menu()->SelectCharacter(3);
    world.RunFrames(1);
    EXPECT_EQ(Int("selectedPlayer"), 0) << "a locked hero is a preview; the next level keeps the owned one";
    EXPECT_FALSE(Shown(menu()->playBtnChar));
    EXPECT_TRUE(menu()->buyBtnChar->activeSelf());
    EXPECT_TRUE(menu()->tryThisCharBtns->activeSelf());
    EXPECT_EQ(TextOf("MenuCanvas/CharacterSelection/BuyBtnChar"), "BUY $20000");
    // The preview swaps the model on show although the stored hero stays the same.
    EXPECT_TRUE(menu()->MenuCharacter[3]->activeSelf());
    EXPECT_FALSE(menu()->MenuCharacter[0]->activeSelf());
}

// ---- trials

TEST_F(MenuTest, APaidSkinTrialPlaysThatSkinAndLeavesItUnowned) {
    // Trials need Launch: in a menu opened with EnterMenu there is no ad manager, and a try button
    // then only remembers its gun.
    Launch();
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/ShopBtn"));
    ASSERT_TRUE(Press("MenuCanvas/ShopPanel/GunRow7/TryBtn"));
    // The shop's try button counts from 1, so gun 7 is reported as 8.
    EXPECT_EQ(Sent("gun_rv_8"), 1);
    RunUntilScene(scenes::kNewGameScene, 5.0);
    EXPECT_EQ(Int("selectedWeapon"), 7);
    EXPECT_EQ(Int("gun7skin"), 1);
    EXPECT_TRUE(Constant::GunSkinActive);
    // The owned key of gun 7. The trial stores the selection and the look but must not give the
    // gun away.
    EXPECT_EQ(Int("gun8"), 0);
}

// Gun screen of a player past the first run.
class Trials : public MenuTest {
protected:
    // Stores the past-first-run mark before starting, then goes through the hero screen to the
    // guns. Tests that begin on the home panel call Launch themselves.
    void LaunchToGunScreen() {
        SetInt("FirstTimeInstallation", 3);
        Launch();
        ASSERT_TRUE(Press("MenuCanvas/MenuPanel/PlayBtn"));
        ASSERT_TRUE(Press("MenuCanvas/CharacterSelection/PlayBtnChar"));
    }
};

TEST_F(Trials, APaidTrialOfABaseGunTouchesNoSkin) {
    LaunchToGunScreen();
    ASSERT_TRUE(Press("MenuCanvas/GunSelection/GunList/GunThumb2/TryBtn"));
    EXPECT_EQ(Sent("gun_rv_2"), 1);  // this button counts from 0
    RunUntilScene(scenes::kNewGameScene, 5.0);
    EXPECT_EQ(Int("selectedWeapon"), 2);
    EXPECT_FALSE(Constant::GunSkinActive);
    // Guns 5 to 9 are the skins, and their look keys use the same index. Trying base gun 2 may not
    // switch on one of them.
    for (int g = 5; g <= 9; ++g) EXPECT_EQ(Int("gun" + std::to_string(g) + "skin"), 0);
    EXPECT_EQ(Int("gun3"), 0);
}

TEST_F(Trials, TheShownGunsUnlockButtonTriesIt) {
    LaunchToGunScreen();
    ASSERT_TRUE(Press("MenuCanvas/GunSelection/GunList/GunThumb4"));
    world.RunFrames(1);
    ASSERT_TRUE(Press("MenuCanvas/GunSelection/UnlockBtn"));
    // Unlike the try button on a thumb, this one counts from 1: gun 4 is reported as 5.
    EXPECT_EQ(Sent("gun_rv_5"), 1);
    RunUntilScene(scenes::kNewGameScene, 5.0);
    EXPECT_EQ(Int("selectedWeapon"), 4);
}

TEST_F(Trials, TheLastRequestedGunIsTheOneAPaidVideoPlays) {
    LaunchToGunScreen();
    // A two second video is still on screen when the second try button is pressed a quarter of a
    // second later.
    services->mediation().SetAdDuration(2.0);
    ASSERT_TRUE(Press("MenuCanvas/GunSelection/GunList/GunThumb2/TryBtn"));  // on screen now
    world.RunFor(0.25);
    ASSERT_TRUE(Press("MenuCanvas/GunSelection/GunList/GunThumb3/TryBtn"));
    RunUntilScene(scenes::kNewGameScene, 5.0);
    // The reward goes by the gun remembered when the video pays, not by the one that started it:
    // 3, not 2.
    EXPECT_EQ(Int("selectedWeapon"), 3);
}

TEST_F(Trials, AVideoClosedEarlyPlaysNothing) {
    LaunchToGunScreen();
    // Set before the press, since it decides how the next video ends.
    services->mediation().SetNextEnding(engine::sdk::AdEnding::ClosedEarly);
    ASSERT_TRUE(Press("MenuCanvas/GunSelection/GunList/GunThumb3/TryBtn"));
    world.RunFor(4.0);
    EXPECT_EQ(ActiveScene(), scenes::kMenuScene);
    // Checked as well as the scene, because a level load under way would still show the menu as
    // the active scene.
    EXPECT_FALSE(world.loading());
    EXPECT_EQ(Int("selectedWeapon"), 0);
}

TEST_F(Trials, TheHomeSkinTrialPlaysTheSkinWithItsLook) {
    SetInt("FirstTimeInstallation", 3);
    Launch();
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/TrySkinBtn"));
    // The skin number is set by the press itself, before the video has paid.
    EXPECT_EQ(Constant::GunSkinNumber, 6);
    EXPECT_EQ(Sent("gun_rv_1"), 1);  // counted by the gun the gun screen shows
    RunUntilScene(scenes::kNewGameScene, 5.0);
    EXPECT_EQ(Int("selectedWeapon"), 6);
    EXPECT_EQ(Int("gun6skin"), 1);
    EXPECT_TRUE(Constant::GunSkinActive);
    EXPECT_EQ(Int("gun7"), 0);
}

TEST_F(Trials, ARewardArrivingAfterTheMenuIsGoneDoesNothing) {
    LaunchToGunScreen();
    services->mediation().SetAdDuration(2.0);
    ASSERT_TRUE(Press("MenuCanvas/GunSelection/GunList/GunThumb3/TryBtn"));
    // Leaves the menu while the two second video is still running, so the reward arrives with no
    // menu to receive it.
    world.LoadScene(scenes::kGameScene);
    world.RunFor(3.0);
    // Without this check the test would also pass if the video had never paid at all.
    ASSERT_TRUE(world.log.Contains("IronSource:rad:GiveRewardToUser"));  // it did pay
    EXPECT_EQ(ActiveScene(), scenes::kGameScene);
    EXPECT_FALSE(world.loading());
    EXPECT_EQ(Int("selectedWeapon"), 0);
}

TEST_F(Trials, TheTrialOfferAlwaysTriesTheLastHero) {
    SetInt("FirstTimeInstallation", 3);
    SetInt("levelPlayed", 2);
    Launch();
    ASSERT_TRUE(Shown("MenuCanvas/TryCharacterPanel"));
    ASSERT_TRUE(Press("MenuCanvas/TryCharacterPanel/Box/ClaimBtn"));
    // Hero events count from 0, so the last of the eight heroes is 7, while its owned key is
    // "Character8".
    EXPECT_EQ(Sent("char_rv_7"), 1);
    RunUntilScene(scenes::kNewGameScene, 5.0);
    EXPECT_EQ(Int("selectedPlayer"), 7);
    EXPECT_EQ(Int("Character8"), 0);
}

TEST_F(Trials, TheOffersCrossRemovesIt) {
    SetInt("FirstTimeInstallation", 3);
    SetInt("levelPlayed", 4);
    EnterMenu();
    ASSERT_TRUE(Press("MenuCanvas/TryCharacterPanel/Box/CrossBtn"));
    world.RunFrames(1);
    EXPECT_FALSE(Find("MenuCanvas/TryCharacterPanel"));
    // The menu's own reference must read as empty too, not only the lookup by path.
    EXPECT_FALSE(menu()->TryCharactePanel);
}

TEST_F(Trials, WithoutTheAdManagerATrialOnlyRemembersTheGun) {
    EnterMenu();
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/ShopBtn"));
    ASSERT_TRUE(Press("MenuCanvas/ShopPanel/GunRow7/TryBtn"));
    ASSERT_TRUE(Press("MenuCanvas/ShopPanel/CharacterRow2/TryBtn"));
    world.RunFor(3.0);
    // temp keeps the gun and temp2 the hero, so the second request does not overwrite the first.
    // Nothing is reported, loaded or selected.
    EXPECT_EQ(menu()->temp, 7);
    EXPECT_EQ(menu()->temp2, 2);
    EXPECT_TRUE(services->analytics().events().empty());
    EXPECT_FALSE(world.loading());
    EXPECT_EQ(Int("selectedWeapon"), 0);
}

TEST_F(MenuTest, PlayingAnOwnedHeroFromTheShopStartsTheLevelWithIt) {
    // The owned key of hero 2, which is why row 2 offers its play button.
    SetInt("Character3", 1);
    SetInt("levelPlayed", 1);  // the shop opens by itself; level 1 is a "Game" level
    EnterMenu();
    ASSERT_TRUE(Shown("MenuCanvas/ShopPanel/CharacterRow2/PlayBtn"));
    ASSERT_TRUE(Press("MenuCanvas/ShopPanel/CharacterRow2/PlayBtn"));
    EXPECT_FALSE(Shown(menu()->ShopPanel));
    EXPECT_EQ(Int("selectedPlayer"), 2);
    RunUntilScene(scenes::kGameScene, 5.0);
}

}  // namespace
}  // namespace menu_test
