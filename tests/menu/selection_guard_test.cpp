// What a level is entered with: only owned guns and heroes, or those a watched video paid a
// trial of; a locked one is only shown. And no number a button or a script passes outside
// the guns and heroes there are reaches the profile.
#include "menu_fixture.h"
#include "platform/core/reflection.h"

namespace menu_test {
namespace {

struct StrayCall {
    const char* op;
    int arg;
};

// Every menu operation that takes a gun or hero number, with numbers past either end.
const StrayCall kStrayCalls[] = {
    {"SelectWeapon", 42},
    {"SelectWeapon", -1},
    {"onShop_PressGunBuythis", 42},
    {"buyBulletsFromShop", 42},
    {"onShop_PressGunTryThis", 42},
    {"Handler_RewardedBtnForGun", 42},
    {"Handler_RewardedBtnForGun", -3},
    {"OnPress_GunSkinHome", 42},
    {"OnPress_PlayBtn_Shop", 42},
    {"SelectCharacter", 42},
    {"SelectCharacter", -1},
    {"Handler_CharacterSelect", 42},
    {"BuyCharacter_Shop", 42},
    {"Handler_RewardedBtnForCharacters", 42},
    {"PlayCharacterFromShop", 8},
};

class StrayNumbers : public MenuTest, public ::testing::WithParamInterface<StrayCall> {};

TEST_P(StrayNumbers, AreRefusedAndChangeNothing) {
    const StrayCall& c = GetParam();
    SetInt("score", 100000);
    SetInt("FirstTimeInstallation", 3);
    Launch();
    const int temp = menu()->temp, temp2 = menu()->temp2, gunNum = menu()->gunNum, shown = menu()->CharacterNum;
    const size_t events = services->analytics().events().size();
    store->Flush(engine::Durability::Normal);

    const engine::OpResult r = engine::Reflection::Call("Menu_Manager", c.op, menu(), engine::Value(int32_t{c.arg}));
    ASSERT_TRUE(r.ok) << r.error;
    world.RunFor(3.0);  // a video, had one been asked for, would have paid by now

    ASSERT_EQ(ActiveScene(), scenes::kMenuScene) << "no level started";
    ASSERT_TRUE(menu());
    EXPECT_EQ(Int("selectedWeapon"), 0);
    EXPECT_EQ(Int("selectedPlayer"), 0);
    EXPECT_EQ(Int("score"), 100000);
    EXPECT_EQ(Int("gun" + std::to_string(c.arg) + "skin"), 0);
    EXPECT_EQ(menu()->temp, temp);
    EXPECT_EQ(menu()->temp2, temp2);
    EXPECT_EQ(menu()->gunNum, gunNum);
    EXPECT_EQ(menu()->CharacterNum, shown);
    EXPECT_EQ(services->analytics().events().size(), events) << "no video asked for, no event sent";
}

INSTANTIATE_TEST_SUITE_P(, StrayNumbers, ::testing::ValuesIn(kStrayCalls), [](const auto& info) {
    return std::string(info.param.op) + (info.param.arg < 0 ? "_minus" : "_") +
           std::to_string(std::abs(info.param.arg));
});

// A pending index a script wrote straight into the menu's fields is refused when the reward
// runs, as a stray argument is.
TEST_F(MenuTest, AStrayPendingIndexIsRefusedWhenTheRewardRuns) {
    EnterMenu();
    for (const char* field : {"temp", "temp2"}) {
        const engine::FieldInfo* f = engine::Reflection::Find("Menu_Manager")->field(field);
        ASSERT_TRUE(f && f->set(menu(), engine::Value(int32_t{42})));
    }
    store->Flush(engine::Durability::Normal);
    for (const char* op : {"EnableNextScreen", "EnableNextLoading", "ChangeGunSkin_Reward"})
        EXPECT_TRUE(engine::Reflection::Call("Menu_Manager", op, menu(), {}).ok) << op;
    EXPECT_FALSE(store->dirty()) << "nothing written";
    world.RunFrames(2);
    EXPECT_EQ(ActiveScene(), scenes::kMenuScene);
}

// ---- locked guns and heroes are not played for free

class FreePlay : public MenuTest {
protected:
    void SetUp() override {
        SetInt("score", 2500);
        SetInt("FirstTimeInstallation", 3);  // not the first run: Play opens the hero screen
        Launch();
    }
    // Leaves through the shop's Play button on the pistol's row, as a player would.
    void PlayFromTheShop() {
        ASSERT_TRUE(Press("MenuCanvas/ShopPanel/GunRow0/PlayBtn"));
        RunUntilScene(scenes::kNewGameScene, 10.0);
    }
};

TEST_F(FreePlay, BulletsForALockedGunAreBoughtButTheLevelKeepsTheOwnedGun) {
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/ShopBtn"));
    ASSERT_TRUE(Press("MenuCanvas/ShopPanel/GunRow4/AmmoBtn"));  // the rocket launcher's pack, 2000
    EXPECT_EQ(Int("score"), 500);
    EXPECT_EQ(Int("ExtraAmmoRPG"), 2);
    EXPECT_EQ(Int("gun5"), 0);
    EXPECT_EQ(Int("selectedWeapon"), 0);
    ASSERT_TRUE(Press("MenuCanvas/CoinsReceived/Box/OkBtn"));
    world.RunFrames(1);
    // The first hero's row plays at once, with whatever gun is selected.
    ASSERT_TRUE(Press("MenuCanvas/ShopPanel/CharacterRow0/PlayBtn"));
    RunUntilScene(scenes::kNewGameScene, 10.0);
    EXPECT_EQ(Int("selectedWeapon"), 0) << "the level starts with the pistol";
}

TEST_F(FreePlay, ALockedHeroChosenOnTheHeroScreenIsOnlyAPreview) {
    SetInt("Character3", 1);  // hero 2 is owned
    ASSERT_TRUE(Press("MenuCanvas/MenuPanel/PlayBtn"));
    ASSERT_TRUE(Press("MenuCanvas/CharacterSelection/CharacterGrid/Content/CharacterBtn2"));
    EXPECT_EQ(Int("selectedPlayer"), 2);
    ASSERT_TRUE(Press("MenuCanvas/CharacterSelection/CharacterGrid/Content/CharacterBtn5"));  // locked
    EXPECT_TRUE(menu()->MenuCharacter[5]->activeSelf()) << "it is shown";
    menu()->OnPress_Shop();
    world.RunFrames(1);
    PlayFromTheShop();
    EXPECT_EQ(Int("selectedPlayer"), 2) << "the last owned hero plays";
}

TEST_F(FreePlay, ThePlayRowsAndRewardsOfLockedItemsNeedAPaidVideo) {
    // Called without a video, as a script can: the locked gun and hero stay out of the level.
    menu()->OnPress_PlayBtn_Shop(4);
    RunUntilScene(scenes::kNewGameScene, 10.0);
    EXPECT_EQ(Int("selectedWeapon"), 0);
    EXPECT_EQ(Int("gun9skin"), 0);
}

TEST_F(FreePlay, APaidTrialStillPlaysTheLockedGunAndHero) {
    menu()->Handler_RewardedBtnForCharacters(5);
    world.RunFor(3.0);
    RunUntilScene(scenes::kNewGameScene, 10.0);
    EXPECT_EQ(Int("selectedPlayer"), 5);
    EXPECT_EQ(Int("Character6"), 0) << "tried, not owned";
}

}  // namespace
}  // namespace menu_test
