// Boosts, the special offer's grant and the weapon trial, through the driver.
#include <string>

#include "panels_fixture.h"

namespace panels_test {
namespace {

class PowerUpsTest : public PanelsTest {
protected:
    // Runs after the base constructor has reset the interval to 0 and before any level is loaded,
    // which is when the value is read.
    PowerUpsTest() { offerInterval = 1000.0f; }  // keep the offer cycle out of the minute

    float Speed() { return Get("ThirdPersonController.speedMultiplier").get<float>(); }
    float Health() { return Get("ThirdPersonController.health").get<float>(); }
    bool Interactable(const std::string& ref) { return Get(ref)["interactable"].get<bool>(); }
    bool BadgeShown(const std::string& textRef) { return Get(textRef)["active"].get<bool>(); }
};

// The counter loses one each second: 59 at 1 s, 0 at 60 s, and the boost ends on the following
// tick, at 61 s. A shown 0 therefore still means triple speed.
TEST_F(PowerUpsTest, ABoostCountsSixtyDownToZeroAndEndsSixtyOneSecondsAfterItStarted) {
    StartAds();
    LoadLevel();
    EXPECT_FALSE(BadgeShown("PowerUps.speedText"));
    Do("click PowerUps.GainSpeed");
    EXPECT_EQ(Showing()["placement"], "Speed_GP_RV");
    // Waiting for the multiplier rather than for a fixed time pins the start of the boost, from
    // which all later times are counted.
    Do("wait until ThirdPersonController.speedMultiplier == 3 5");  // the video paid
    EXPECT_TRUE(BadgeShown("PowerUps.speedText"));
    EXPECT_EQ(TextOf("PowerUps.speedText"), "60");
    EXPECT_FALSE(Interactable("PowerUps.speedBtn"));
    EXPECT_FALSE(HasButton("PowerUps.GainSpeed"));

    // Half a second of offset puts each reading midway between two ticks, so the loop samples at
    // 1.5 s, 2.5 s and so on up to 60.5 s.
    Do("step 0.5");
    for (int left = 59; left >= 0; --left) {
        Do("step 1");
        ASSERT_EQ(TextOf("PowerUps.speedText"), std::to_string(left));
        ASSERT_EQ(Speed(), 3.0f);
    }
    Do("step 1");  // 61.5 s after the start
    EXPECT_EQ(Speed(), 1.0f);
    EXPECT_FALSE(BadgeShown("PowerUps.speedText"));
    EXPECT_TRUE(Interactable("PowerUps.speedBtn"));
    // The counter is refilled at the end, ready for the next boost.
    EXPECT_EQ(Get("PowerUps.speedTime"), 60);
}

TEST_F(PowerUpsTest, TheDamageBoostHoldsTheDamageFlagForItsMinute) {
    StartAds();
    LoadLevel();
    EXPECT_EQ(PrefInt("Damage"), 0);  // the level start clears it
    Do("click PowerUps.GainDamage");
    EXPECT_EQ(Showing()["placement"], "Damage_GP_RV");
    Do("wait until PowerUps.damageTime == 59 5");  // the video paid a second ago
    EXPECT_EQ(PrefInt("Damage"), 1);
    // The wait ended one tick in, at 1 s, so this reaches 60.5 s, where the count is 0 but the
    // flag still holds. One more second passes the end at 61 s.
    Do("step 59.5");
    EXPECT_EQ(PrefInt("Damage"), 1);
    Do("step 1");
    EXPECT_EQ(PrefInt("Damage"), 0);
}

TEST_F(PowerUpsTest, TheHealthButtonIsRefusedAtTwoOrLessButTheSpecialOfferGrantsEverything) {
    StartAds();
    LoadLevel();
    // From 100 health this lands exactly on the limit of 2, the highest value at which the button
    // is still refused.
    Do("player damage 98");
    ASSERT_EQ(Health(), 2.0f);
    Do("click PowerUps.GainHealth");
    Do("step 0.5");
    EXPECT_TRUE(Showing().is_null());
    Do("step 2");
    EXPECT_EQ(Health(), 2.0f);

    // The special offer: frozen clock, then all three boosts for one video.
    Do("prefs set int SpecialOfferPanel 1");
    // Calling the operation directly opens the pop-up without the 1000 second wait; the preference
    // set above picks which of the two it is.
    Do("call UI_Manager.ShowTrialpopUp");
    ASSERT_TRUE(Shown("UI_Manager.SpecialOfferPanel"));
    Do("click SpecialOffer.onPress_Claim");
    EXPECT_EQ(Showing()["placement"], "3_in_1_offer");
    Do("step 2.2");
    // 2 + 200: the offer's grant does not apply the limit that stopped the button.
    EXPECT_EQ(Health(), 202.0f);
    EXPECT_EQ(PrefInt("Damage"), 1);
    EXPECT_EQ(Speed(), 3.0f);
    EXPECT_FALSE(Shown("UI_Manager.SpecialOfferPanel"));
    for (const char* text : {"PowerUps.speedText", "PowerUps.damageText", "PowerUps.healthText"})
        EXPECT_TRUE(BadgeShown(text)) << text;
    const double at = Do("step 1")["time"].get<double>();
    EXPECT_GT(Do("step 1")["time"].get<double>(), at + 0.9);  // the clock runs again

    // Above 2.0 the health button works.
    Do("step 61");
    Do("click PowerUps.GainHealth");
    Do("step 2.2");
    // 202 + 200: health is not capped at its starting 100, and the end of the first health boost
    // took nothing away.
    EXPECT_EQ(Health(), 402.0f);
}

// Both countdowns draw on one counter, and each start multiplies the speed by 3. After 10 ticks
// the counter has lost 20 and shows 40; it reaches 0 at 30 s. At 31 s the first countdown finds 0,
// divides the speed from 9 to 3 and refills the counter to 60, which the second then runs down
// alone until it ends at 91 s. The starts are called directly because the button is disabled once
// a boost runs.
TEST_F(PowerUpsTest, ADoubledSpeedBoostFallsTwiceASecondAndReturnsToNormalInTwoSteps) {
    StartAds();
    LoadLevel();
    Do("call PowerUps.ResultOfGainSpeed");
    Do("call PowerUps.ResultOfGainSpeed");
    EXPECT_EQ(Speed(), 9.0f);
    Do("step 10.5");
    EXPECT_EQ(TextOf("PowerUps.speedText"), "40");
    Do("step 20.5");  // 31 s: the first countdown finds 0
    EXPECT_EQ(Speed(), 3.0f);
    EXPECT_TRUE(Interactable("PowerUps.speedBtn"));
    EXPECT_FALSE(BadgeShown("PowerUps.speedText"));
    Do("step 60");  // 91 s: the second one finds 0 too
    EXPECT_EQ(Speed(), 1.0f);
}

TEST_F(PowerUpsTest, ATrialGunIsEquippedAndStoredAndSkinsSetTheSkinFlags) {
    StartAds();
    LoadLevel();
    struct Case {
        int gun;
        bool skin;
    };
    // The skin comes first, so the plain gun in the second round must also clear the flag the
    // first one set.
    for (const Case c : {Case{9, true}, Case{1, false}}) {
        SCOPED_TRACE(c.gun);
        // Opening a pop-up switches this preference to the other one, so each round sets it again
        // to get the trial.
        Do("prefs set int SpecialOfferPanel 0");
        Do("call UI_Manager.ShowTrialpopUp");
        ASSERT_TRUE(Shown("UI_Manager.TrialpopUp"));
        const int sent = EventCount("TrialPopUpGun_RV");
        Do("click TrialpopUpHandler.onPress_TrialpopUpGuns " + std::to_string(c.gun));
        // The event goes out on the press, before the video has paid.
        EXPECT_EQ(EventCount("TrialPopUpGun_RV"), sent + 1);
        EXPECT_EQ(Showing()["placement"], "TrialPopUp_Gun_Video");
        Do("step 2.2");
        EXPECT_EQ(PrefInt("selectedWeapon"), c.gun);
        EXPECT_EQ(Get("Constant.GunSkinActive"), c.skin);
        if (c.skin) {
            EXPECT_EQ(Get("Constant.GunSkinNumber"), c.gun);
        }
        EXPECT_FALSE(Shown("UI_Manager.TrialpopUp"));
        const double at = Do("step 1")["time"].get<double>();
        // The tolerance of 0.02 s leaves room for one frame of 1/64 s, about 0.016 s.
        EXPECT_NEAR(Do("step 1")["time"].get<double>() - at, 1.0, 0.02);  // the clock runs again
    }
}

// Two separate checks are covered. The press refuses 12 and -1 before any event or video, and
// changeGun refuses a bad number by itself, shown by writing 40 straight into the field.
TEST_F(PowerUpsTest, AGunNumberThatNamesNoGunIsRefusedAndTheStoredWeaponStays) {
    StartAds();
    LoadLevel();
    Do("prefs set int selectedWeapon 3");
    Do("call TrialpopUpHandler.onPress_TrialpopUpGuns 12");
    Do("call TrialpopUpHandler.onPress_TrialpopUpGuns -1");
    Do("step 2.5");
    EXPECT_TRUE(Showing().is_null());
    EXPECT_EQ(EventCount("TrialPopUpGun_RV"), 0);
    Do("set TrialpopUpHandler.gunNumber 40");
    Do("call TrialpopUpHandler.changeGun");
    EXPECT_EQ(PrefInt("selectedWeapon"), 3);
}

// StartAds is left out on purpose. The press still stores the gun number, but with no video to pay
// for it the pop-up stays open until the player declines.
TEST_F(PowerUpsTest, WithoutTheAdManagerNoBoostStartsAndTheTrialOnlyRemembersTheGun) {
    LoadLevel();
    Do("click PowerUps.GainSpeed");
    Do("step 3");
    EXPECT_EQ(Speed(), 1.0f);
    Do("call UI_Manager.ShowTrialpopUp");
    Do("click TrialpopUpHandler.onPress_TrialpopUpGuns 3");
    EXPECT_EQ(Get("TrialpopUpHandler.gunNumber"), 3);
    Do("step 3");
    EXPECT_TRUE(Shown("UI_Manager.TrialpopUp"));
    Do("click TrialpopUpHandler.onPress_NoThanks");
    EXPECT_FALSE(Shown("UI_Manager.TrialpopUp"));
}

}  // namespace
}  // namespace panels_test
