/*
 * Exercises the spin wheel panel inside a simulated menu world, with a local clock the tests can
 * set. A free spin stores the moment of the press in PlayerPrefs, and the panel works out the
 * countdown, the offered button and the exclamation mark from that stamp and the clock. Tests
 * therefore change the clock or the stored values first and run a frame before reading the panel.
 * Prizes are checked by setting the sector index and calling the reward method directly. The last
 * test compares the sector that was paid with the one drawn under the pointer.
 */
#include <set>

#include <gtest/gtest.h>

#include "menu/spin_wheel_manager.h"
#include "menu_meta_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget_turn.h"

namespace menu_meta {
namespace {

using engine::LocalClock;
using engine::PlayerPrefs;

class SpinWheelTest : public MenuMetaTest {
protected:
    SpinWheelManager* wheel() const { return panels.spinWheelPanel->GetComponent<SpinWheelManager>(); }
    std::string Countdown() const { return wheel()->remainingTimeText->text; }
    engine::GameObject* SpinBtn() const { return wheel()->SpinBtn.get(); }
    engine::GameObject* WatchVideo() const { return wheel()->WatchVideo.get(); }
    // The frame after activation gives the panel a chance to refresh its countdown and buttons,
    // which tests read straight after this call.
    void Open() {
        panels.spinWheelPanel->SetActive(true);
        w.RunFrames(1);
    }
    // A free spin, run until its buttons answer again.
    void FreeSpin() {
        ASSERT_TRUE(Press(SpinBtn()));
        // The buttons stay locked for about two seconds after the wheel stops, so the extra 2.2
        // covers that pause as well as the turn.
        w.RunFor(wheel()->timeRotate + 2.2);
    }
};

TEST_F(SpinWheelTest, AFreshProfileOffersTheFirstSpinForFree) {
    PlayerPrefs::SetInt("FirstTimeInstallation", 1);  // what the start-up scene leaves
    // Called before Open, so the mark is shown to be set by the menu's start and not by opening
    // the panel. The same call moves the installation value from 1 to 2.
    wheel()->CheckingText();                          // the menu's start
    EXPECT_EQ(PlayerPrefs::GetInt("FirstTimeInstallation"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("SpinExclamChecker"), 1);
    Open();
    EXPECT_EQ(Countdown(), "READY!");
    EXPECT_TRUE(SpinBtn()->activeSelf());
    EXPECT_FALSE(WatchVideo()->activeSelf());
}

TEST_F(SpinWheelTest, AFreeSpinWaitsAnHourThenIsReadyAgain) {
    Open();
    // 3,600,000 ms is 3600 s, the one hour that the clock values further down count on.
    wheel()->waitTimeInMilliseconds = 3'600'000.0f;
    // Read before the press, with no frame in between, so the stored stamp can be compared for
    // exact equality.
    const int64_t pressed = LocalClock::Now();
    ASSERT_TRUE(Press(SpinBtn()));
    EXPECT_EQ(PlayerPrefs::GetString("LastTimeClicked"), std::to_string(pressed));
    EXPECT_EQ(PlayerPrefs::GetInt("AdBtn"), 1);
    w.RunFrames(1);
    // One frame has already taken a little off the full hour, so the text begins with 59 minutes.
    // Only the prefix is compared, which leaves the seconds free to depend on the frame length.
    EXPECT_EQ(Countdown().substr(0, 7), "0h 59m ") << Countdown();
    // While it turns, back, spin and video ignore presses.
    EXPECT_FALSE(Press(wheel()->backBtn->gameObject()));
    // Just after the wheel stops the video button has replaced the spin button, but it is still
    // locked. It answers only once the further 2.1 seconds below have passed.
    w.RunFor(wheel()->timeRotate + 0.1);
    EXPECT_FALSE(SpinBtn()->activeSelf());
    EXPECT_TRUE(WatchVideo()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("SpinExclamChecker"), 0);
    EXPECT_FALSE(wheel()->adBtn->interactable);
    w.RunFor(2.1);
    EXPECT_TRUE(wheel()->adBtn->interactable);
    EXPECT_TRUE(wheel()->backBtn->interactable);

    // The clock is set from the press and not from the present, so the time already spent turning
    // does not matter. At 3599 s one second is left; a second later the wait is over and the saved
    // flags flip back too.
    LocalClock::Set(pressed + 3599 * LocalClock::TicksPerSecond);
    w.RunFrames(1);
    EXPECT_EQ(Countdown(), "0h 00m 01s");
    LocalClock::Set(pressed + 3600 * LocalClock::TicksPerSecond);
    w.RunFrames(1);
    EXPECT_EQ(Countdown(), "READY!");
    EXPECT_TRUE(SpinBtn()->activeSelf());
    EXPECT_FALSE(WatchVideo()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("SpinExclamChecker"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AdBtn"), 0);
}

TEST_F(SpinWheelTest, SettingTheClockBackBeforeTheLastSpinMakesItReadyAtOnce) {
    Open();
    FreeSpin();
    // Shows that a countdown was running, so the READY! below can only come from moving the clock.
    ASSERT_NE(Countdown(), "READY!");
    // The step back has to be longer than the turn and pause just run; otherwise the clock would
    // still stand after the stored press.
    LocalClock::AdvanceSeconds(-60.0);
    w.RunFrames(1);
    EXPECT_EQ(Countdown(), "READY!");
}

TEST_F(SpinWheelTest, AVideoSpinLeavesTheWaitingPeriodAlone) {
    Open();
    FreeSpin();
    const std::string stamp = PlayerPrefs::GetString("LastTimeClicked");
    LocalClock::AdvanceSeconds(600.0);
    w.RunFrames(1);
    const std::string before = Countdown();
    wheel()->GiveFreeSpin();  // what a paid video does
    w.RunFor(wheel()->timeRotate + 2.2);
    EXPECT_EQ(PlayerPrefs::GetString("LastTimeClicked"), stamp);
    // Ten minutes plus the time of two turns have gone since the free spin, so slightly less than
    // 50 minutes remain. Had the video spin written a new stamp, the text would be back near the
    // full hour.
    EXPECT_EQ(Countdown().substr(0, 7), "0h 49m ") << before << " / " << Countdown();
}

TEST_F(SpinWheelTest, WithoutTheAdManagerTheVideoSpinDoesNothing) {
    Open();
    FreeSpin();
    const int32_t score = PlayerPrefs::GetInt("score");
    // No sector has the index -1, so a spin that started after all would show by overwriting it.
    wheel()->indexGiftRandom = -1;
    ASSERT_TRUE(Press(WatchVideo()));
    w.RunFor(wheel()->timeRotate + 2.2);
    EXPECT_EQ(wheel()->indexGiftRandom, -1);
    EXPECT_EQ(PlayerPrefs::GetInt("score"), score);
    // A started spin locks the buttons, so a button that still answers is a further sign that
    // nothing began.
    EXPECT_TRUE(wheel()->spinBtn->interactable);
}

TEST_F(SpinWheelTest, EachSectorGrantsItsPrize) {
    const struct {
        int sector;
        int coins;
        const char* message;
        const char* key;  // ownership key it writes, if any
        // The shown gun is one less than the number in the key: gun4 gives 3 and gun2 gives 1.
        // Rows that grant no gun keep the 0 set before the reward.
        int gunNum;       // the menu's shown gun afterwards
    } cases[] = {
        {0, 50, "YOU ERAND 50 KEEP PLAYING THE GAME", nullptr, 0},
        {1, 0, "", "gun4", 3},
        {2, 400, "YOU ERAND 400 COINS KEEP PLAYING THE GAME", nullptr, 0},
        {3, 0, "", "Character3", 0},
        {4, 100, "YOU ERAND 100 COINS KEEP PLAYING THE GAME", nullptr, 0},
        {5, 0, "", "Character2", 0},
        {6, 200, "YOU ERAND 200 COINS KEEP PLAYING THE GAME", nullptr, 0},
        {7, 0, "", "gun2", 1},
        {8, 0, "", nullptr, 0},  // no such sector: nothing
    };
    for (const auto& c : cases) {
        // A new store for each row keeps coins and ownership keys from carrying over, so the score
        // equals this sector's prize alone.
        store = engine::PrefsStore::InMemory();
        PlayerPrefs::SetStore(store.get());
        // Differs from the gun numbers in the table, so the check at the end of the loop would
        // notice a gun prize that also changed the player's selection.
        PlayerPrefs::SetInt("selectedWeapon", 2);
        menu->gunNum = 0;
        // Clears the effects and popups left by the previous row, keeping the three panels. The
        // frame that follows lets the removals take effect before Copies counts anything.
        for (engine::GameObject* o : canvas->children())
            if (o->name != "SpinWheelPanel" && o->name != "DailyRewardPanel" && o->name != "AchievementPanel")
                engine::Destroy(o);
        w.RunFrames(1);
        wheel()->indexGiftRandom = c.sector;
        wheel()->GiveRewardToUser();
        EXPECT_EQ(PlayerPrefs::GetInt("score"), c.coins) << c.sector;
        EXPECT_EQ(LastMessage(), c.message) << c.sector;
        EXPECT_EQ(Copies("CoinsEffect"), c.coins > 0 ? 1 : 0) << c.sector;
        if (c.key) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1) << c.sector;
        }
        // The first letter of the key tells which popup to expect, 'g' for a gun and 'C' for a
        // character. A null key stops the test at the && and expects no popup.
        EXPECT_EQ(Copies("WeaponUnlocked"), c.key && c.key[0] == 'g' ? 1 : 0) << c.sector;
        EXPECT_EQ(Copies("CharacterUnlocked"), c.key && c.key[0] == 'C' ? 1 : 0) << c.sector;
        EXPECT_EQ(menu->gunNum, c.gunNum) << c.sector;
        EXPECT_EQ(PlayerPrefs::GetInt("selectedWeapon"), 2) << c.sector;
    }
}

TEST_F(SpinWheelTest, ADamagedLastSpinTimeReadsAsNeverSpun) {
    // Covers text without a number, a negative number, digits followed by a letter, and a value
    // too large for 64 bits.
    for (const char* text : {"garbage", "-5", "12x", "99999999999999999999999"}) {
        PlayerPrefs::SetString("LastTimeClicked", text);
        EXPECT_EQ(SpinWheelManager::StoredLastTimeClicked(), 0u) << text;
    }
    PlayerPrefs::SetString("LastTimeClicked", "not a number");
    Open();
    EXPECT_EQ(Countdown(), "READY!");
    EXPECT_TRUE(SpinBtn()->activeSelf());
}

TEST_F(SpinWheelTest, TheMenuStartReadsTheClockForTheMark) {
    // A value other than the 1 of a first start, so the mark has to be worked out from the stored
    // time.
    PlayerPrefs::SetInt("FirstTimeInstallation", 3);
    // The two stamps lie on either side of the waiting period: 600 s ago is still inside it and
    // clears the mark, 3700 s ago is past it and sets the mark.
    PlayerPrefs::SetString("LastTimeClicked", std::to_string(TenOClock() - 600 * LocalClock::TicksPerSecond));
    wheel()->CheckingText();
    EXPECT_EQ(PlayerPrefs::GetInt("SpinExclamChecker"), 0);
    PlayerPrefs::SetString("LastTimeClicked", std::to_string(TenOClock() - 3700 * LocalClock::TicksPerSecond));
    wheel()->CheckingText();
    EXPECT_EQ(PlayerPrefs::GetInt("SpinExclamChecker"), 1);
}

// Hours are not padded, while minutes and seconds have two digits. Seconds round to the nearest
// whole but stop at 59: 61.5 s leaves 1.5 and shows 02, whereas 59.6 s shows 59 and never 60.
TEST(SpinWheelCountdown, ReadsHoursMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {3725.4f, "1h 02m 05s"}, {3599.98f, "0h 59m 59s"},  {59.6f, "0h 00m 59s"},
        {0.2f, "0h 00m 00s"},    {36000.0f, "10h 00m 00s"}, {61.5f, "0h 01m 02s"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpinWheelManager::CountdownText(c.seconds), c.text) << c.seconds;
}

// What the player sees when the wheel stops: which sector the pointer shows, by where the
// renderer draws each sector through the wheel's turn, and whether that sector stands
// upright towards the pointer (its icon on the outside).
struct Landing {
    int sector = -1;
    float uprightness = 0.0f;  // 1 when the sector's up points straight at the pointer
};

// Compares directions from the wheel's hub: the sector whose drawn centre has the largest dot
// product with the pointer's direction is the one under it. Sector centres must lie off the hub,
// since a zero vector has no direction. The pointer's rect is used without a turn.
Landing SectorUnderPointer(engine::GameObject* wheelObject, engine::GameObject* pointer) {
    const engine::Vec2 hub = engine::TurnPoint(engine::TurnOf(wheelObject), engine::RectOf(wheelObject).center());
    const engine::Vec2 towardsPointer = glm::normalize(engine::RectOf(pointer).center() - hub);
    Landing best;
    // Lies below -1, the smallest dot product of two unit vectors, so the first child is always
    // taken.
    float bestAlign = -2.0f;
    for (size_t i = 0; i < wheelObject->childCount(); ++i) {
        engine::GameObject* sector = wheelObject->child(i);
        const engine::CanvasTurn turn = engine::TurnOf(sector);
        const engine::Vec2 centre = engine::RectOf(sector).center();
        const engine::Vec2 drawn = engine::TurnPoint(turn, centre);
        const float align = glm::dot(glm::normalize(drawn - hub), towardsPointer);
        if (align <= bestAlign) continue;
        bestAlign = align;
        // The sector number is read from the object's name, so "Sector5" gives 5, whatever the
        // order of the children.
        best.sector = std::stoi(sector->name.substr(std::string("Sector").size()));
        // Smaller y is up in canvas coordinates. Turning both the centre and a point one unit
        // above it, then subtracting, leaves the sector's up direction as drawn.
        const engine::Vec2 up = engine::TurnPoint(turn, centre + engine::Vec2(0.0f, -1.0f)) - drawn;
        best.uprightness = glm::dot(glm::normalize(up), towardsPointer);
    }
    return best;
}

TEST_F(SpinWheelTest, ThePointerStopsOnThePaidSectorForEverySector) {
    Open();
    engine::GameObject* pointer = panels.spinWheelPanel->Find("Window/Pointer");
    ASSERT_NE(pointer, nullptr);
    std::set<int> seen;
    // Sectors come up at random, so the loop runs until eight different ones were seen. The limit
    // of 200 ends it if one never appears, and the final check then fails.
    for (int spin = 0; spin < 200 && seen.size() < 8; ++spin) {
        wheel()->GiveFreeSpin();
        w.RunFor(wheel()->timeRotate * 0.5);
        const float midway = wheel()->wheel->transform.localEulerAngles().z;
        // Runs the rest of the turn and the pause after it, so the next round starts from a wheel
        // at rest.
        w.RunFor(wheel()->timeRotate * 0.5 + 2.2);
        EXPECT_NE(midway, wheel()->wheel->transform.localEulerAngles().z) << "the wheel turns during the spin";
        const int paid = wheel()->indexGiftRandom;
        const Landing landing = SectorUnderPointer(wheel()->wheel.get(), pointer);
        ASSERT_EQ(landing.sector, paid) << "spin " << spin;
        // A cosine of 0.999 allows a tilt of about 2.6 degrees.
        EXPECT_GT(landing.uprightness, 0.999f) << "sector " << paid;
        seen.insert(paid);
    }
    EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
}  // namespace menu_meta
