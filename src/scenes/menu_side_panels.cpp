/*
 * Builds the menu's pop-up windows, the lucky wheel, daily rewards, achievements and settings,
 * along with the level's two pause panels, as trees of widgets wired to controller components. A
 * builder makes a dimmed full-screen root, adds the controller to it, lays out a fixed-size
 * window, binds the buttons to controller methods and stores in the controller's fields the
 * widgets it will change later. BuildMenuSidePanels makes the wheel, daily and achievement panels
 * at once under the given canvas and hands them back hidden. Settings and pause panels come as
 * templates instead, whose functions build a root with its own canvas when they are run. Positions
 * are plain numbers measured from a window's top-left corner with y growing downward, so resizing
 * one widget usually means checking its neighbours.
 */
#include "scenes/menu_side_panels.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "audio/game_puased.h"
#include "audio/settings_controller.h"
#include "menu/achievements_handler.h"
#include "menu/daily_reward_btn_listner.h"
#include "menu/daily_reward_listner.h"
#include "menu/spin_wheel_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "profile/game_catalogue.h"
#include "scenes/scene_build.h"

namespace scenes {
namespace {

// ---------------------------------------------------------------- look

const Color kDim{0.0f, 0.0f, 0.0f, 0.75f};
const Color kWindow{0.16f, 0.12f, 0.28f, 1.0f};
const Color kRow{0.24f, 0.19f, 0.38f, 1.0f};
const Color kTitle{1.0f, 0.86f, 0.2f, 1.0f};
const Color kGreen{0.2f, 0.75f, 0.3f, 1.0f};
const Color kOrange{0.95f, 0.55f, 0.15f, 1.0f};
const Color kRed{0.85f, 0.2f, 0.2f, 1.0f};
const Color kBarBack{0.1f, 0.08f, 0.16f, 1.0f};
const Color kLightLit{1.0f, 0.95f, 0.4f, 1.0f};
const Color kLightDark{0.35f, 0.3f, 0.2f, 1.0f};

// The menu's pop-up windows end here, above the banner's strip at the bottom of the screen.
constexpr float kWindowsBottom = 640.0f;

// ---------------------------------------------------------------- lucky wheel

constexpr float kFreeSpinWaitMs = 3'600'000.0f;  // one free spin an hour
// Given to the manager as timeRotate, in seconds, whereas the free spin's wait above is in
// milliseconds.
constexpr float kSpinSeconds = 5.0f;
constexpr float kSpinTurns = 5.0f;
// Twelve lights stand 30 degrees apart on the rim.
constexpr int kWheelLights = 12;
// Diameter of the turning disc. The rim is 60 wider, so 500 across, which leaves a ring 30 wide
// for the lights.
constexpr float kWheelSize = 440.0f;
// Distance from the hub to the middle of a sector's 110 by 90 box. The box reaches from 100 to 190
// along the radius and its outer corners to about 198, inside the disc's 220.
constexpr float kSectorRadius = 145.0f;
// The window fits a tablet's width and ends above the banner; the wheel fills its left, the
// spin controls its right.
constexpr Vec2 kWheelWindow{900.0f, 610.0f};
// With the 500-wide rim the wheel covers x 35 to 535 and y 95 to 595, so it clears the window's
// bottom at 610 and the spin column, which starts at 565.
constexpr Vec2 kWheelCentre{285.0f, 345.0f};
constexpr float kSpinColumnX = 565.0f;
// The column ends at 565 + 315 = 880, leaving a margin of 20 to the window's right edge.
constexpr float kSpinColumnWidth = 315.0f;
constexpr Vec2 kSpinButtonSize{280.0f, 90.0f};

// The sectors' artwork tells the catalogue's prize table, sector by sector.
const int kSectorCount = static_cast<int>(catalogue::WheelSectors().size());

// Eases out: fast at first, settling onto the sector.
float SpinEase(float t) {
    // Progress outside 0 to 1 is clamped, so a frame that overshoots the spin's end still gives
    // exactly 1 and the wheel does not run past its sector.
    const float u = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float r = 1.0f - u;
    // Cubic ease-out: at half the time r is 0.5 and the result is 1 - 0.125 = 0.875, so seven
    // eighths of the turn is already done.
    return 1.0f - r * r * r;
}

// ---------------------------------------------------------------- daily rewards

// Seven tiles in a row across a window that fits a tablet's width.
constexpr Vec2 kDailyWindow{900.0f, 600.0f};
// Seven tiles and six gaps take 7 * 116 + 6 * 8 = 860, which leaves 20 on either side of the
// 900-wide window. Widening a tile by more than 5 pushes the row out of the window.
constexpr float kTileWidth = 116.0f;
constexpr float kTileHeight = 240.0f;
constexpr float kTileGap = 8.0f;
constexpr Vec2 kClaimSize{280.0f, 80.0f};
constexpr Vec2 kNextDayVideoSize{320.0f, 80.0f};
constexpr float kDailyButtonsGap = 30.0f;
// The buttons fill y 400 to 480, between the tiles, which end at 340, and the hint line, which
// starts at 510.
constexpr float kDailyButtonsY = 400.0f;

// ---------------------------------------------------------------- achievements

struct AchievementRow {
    // Used as the row's widget name, not shown to the player; `title` is the visible text.
    const char* name;
    const char* title;
    const char* reward;
    const char* icon;
    const char* rewardSprite;
    // Display text only. The table is private to this file, so changing "/ 100" here, or the
    // reward text, alters what the row says and not what it takes to earn the prize or what is
    // paid out.
    const char* goal;
    // Handler method that this row's button calls when pressed.
    void (AchievementsHandler::*collect)();
};
// Row order matters: BuildAchievementPanel pairs entry i with the i-th button, count and bar in
// its own arrays, so a reordered or added row needs the same change there.
const AchievementRow kAchievementRows[] = {
    {"Kills", "KILL 100 MONSTERS", "REWARD: 5000 COINS", "skull", "coin_pile", "/ 100",
     &AchievementsHandler::Collect_KillsBonus},
    {"Levels", "COMPLETE 4 LEVELS", "REWARD: ROCKET LAUNCHER", "flag", "gun_4", "/ 4",
     &AchievementsHandler::Collect_LevelsBonus},
    {"Letters", "COLLECT 10 LETTERS", "REWARD: NEW HERO", "letter", "character_7", "/ 10",
     &AchievementsHandler::Collect_lettersBonus},
};
constexpr Vec2 kAchievementWindow{900.0f, 600.0f};
// Rows start at y 100, 260 and 420, the last ending at 560 of the window's 600. A fourth row would
// not fit at this height.
constexpr Grid kAchievementRowPlaces = Column({20.0f, 100.0f}, {860.0f, 140.0f}, 20.0f);

// ---------------------------------------------------------------- settings

constexpr int kSettingsSortingOrder = 20;  // over the screen it opens on when it stands alone
// Captions and switch buttons are two columns with the same top, height and gap, so entry i of one
// lines up with entry i of the other. Change those values in both.
constexpr Grid kSwitchCaptions = Column({60.0f, 110.0f}, {260.0f, 70.0f}, 30.0f);  // music, sound
constexpr Grid kSwitchButtons = Column({360.0f, 110.0f}, {200.0f, 70.0f}, 30.0f);
// Three buttons of 184 with gaps of 14 take 580, centred in the 640-wide settings window with 30
// on either side.
constexpr Grid kSettingsExits = Row({30.0f, 350.0f}, {184.0f, 80.0f}, 14.0f);  // home, restart, close

// ---------------------------------------------------------------- widgets

// A full-screen panel that dims and blocks what lies beneath, with a centred window.
GameObject* Panel(const std::string& name, GameObject* parent) {
    GameObject* o = FullWidget(parent, name);
    Picture(o, "", kDim, true);
    return o;
}

// Returns the window, not the panel, so callers place their widgets relative to its corner.
// Without an offset it sits in the middle of the screen, as the settings and pause panels want;
// the menu's panels pass AboveTheBanner.
GameObject* Window(GameObject* panel, Vec2 size, Vec2 offset = {0.0f, 0.0f}) {
    return AddPanel(panel, {.name = "Window",
                            .place = Centred(offset, size),
                            .sprite = "panel_frame",
                            .color = kWindow,
                            .takesHits = true});
}

// The coin count in a window's top-right corner, the count starting right beside its coin.
engine::Text* CoinLabel(GameObject* window) {
    // The icon's right edge is 178 from the window's right; the label's left edge is 15 + 160 =
    // 175 from it, a gap of 3. Both are centred 42 below the window's top, so move them together.
    AddPicture(window, {.name = "CoinIcon",
                        .place = {.anchor = kTopRight, .at = {-178.0f, 22.0f}, .size = {40.0f, 40.0f}},
                        .sprite = "coin"});
    // Left alignment keeps the number beside the coin however many digits it has. The label is
    // returned so that the caller can store it in its controller.
    return AddLabel(window, {.name = "Coins",
                             .place = {.anchor = kTopRight, .at = {-15.0f, 17.0f}, .size = {160.0f, 50.0f}},
                             .text = "$ 0",
                             .fontSize = 28,
                             .color = kTitle,
                             .bold = true,
                             .align = engine::TextAnchor::MiddleLeft});
}

// A picture `size` square on a button's left, `inset` in, with the caption centred in the
// rest so the two never meet.
void IconBeforeCaption(engine::Button* button, const std::string& name, const std::string& sprite, float inset,
                       float size) {
    GameObject* o = button->gameObject();
    // The height is read from sizeDelta, which equals the real height only for a button placed
    // with a fixed size, as the callers' buttons are. For a button 90 high and a picture of 44 the
    // picture sits at y 23.
    const float height = o->GetComponent<engine::RectTransform>()->sizeDelta.y;
    AddPicture(o, {.name = name, .place = TopLeft({inset, (height - size) * 0.5f}, {size, size}), .sprite = sprite});
    // A button without a "Label" child still gets its picture; only the caption's shift is
    // skipped.
    if (GameObject* caption = o->Find("Label")) {
        auto* rect = caption->GetComponent<engine::RectTransform>();
        // The caption spans the button's width, so a negative sizeDelta.x narrows it, and moving
        // it by half that amount keeps its right edge in place. With inset 18 and size 44, left is
        // 62: on a 280-wide button the caption becomes 218 wide, moves 31 to the right and covers
        // 62 to 280.
        const float left = inset + size;
        rect->anchoredPosition.x = left * 0.5f;
        rect->sizeDelta.x = -left;
    }
}

// The offset from the screen's middle that sets a window's bottom edge just above the ad
// banner's strip, where nothing of it hides behind the banner.
Vec2 AboveTheBanner(Vec2 size) { return {0.0f, kWindowsBottom - size.y * 0.5f - engine::kReferenceHeight * 0.5f}; }

// Wraps a raw pointer in the handle type that the controllers' fields and the light lists hold.
engine::Handle<GameObject> Ref(GameObject* o) { return engine::Handle<GameObject>(o); }

// ---------------------------------------------------------------- panels

GameObject* BuildSpinWheelPanel(GameObject* canvas) {
    // The panel is returned still active; BuildMenuSidePanels hides it. The manager sits on the
    // panel itself, so it goes inactive together with the window.
    GameObject* panel = Panel("SpinWheelPanel", canvas);
    auto* wheelManager = panel->AddComponent<SpinWheelManager>();
    const Vec2 windowSize = kWheelWindow;
    // At 610 high the window's middle lies at 640 - 305 = 335 from the screen's top, so its top
    // edge is at 30. A window taller than 640 would leave the screen at the top.
    GameObject* window = Window(panel, windowSize, AboveTheBanner(windowSize));
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 10.0f}, {windowSize.x, 60.0f}),
                      .text = "LUCKY WHEEL",
                      .fontSize = 40,
                      .color = kTitle,
                      .bold = true});
    wheelManager->coinsTxt = CoinLabel(window);
    // Bind returns the button it was given, so the same expression can wire it and store it.
    wheelManager->backBtn = Bind(AddButton(window, {.name = "BackBtn",
                                                    .place = TopLeft({20.0f, 15.0f}, {120.0f, 50.0f}),
                                                    .caption = "BACK",
                                                    .color = kRed,
                                                    .sprite = "button_red"}),
                                 wheelManager, &SpinWheelManager::OnPressBack);

    // The wheel: rim with its lights, the turning disc with its sectors, the pointer on top.
    const Vec2 centre = kWheelCentre;
    // The disc's diameter plus 30 all round. Lights and pointer are placed from this value and
    // follow a change of kWheelSize, but the window and the spin column do not.
    const float rim = kWheelSize + 60.0f;
    GameObject* rimObj = AddPanel(window, {.name = "WheelRim",
                                           .place = TopLeft(centre - Vec2(rim * 0.5f), Vec2(rim)),
                                           .sprite = "wheel_rim",
                                           .color = kWhite});
    for (int i = 0; i < kWheelLights; ++i) {
        // Angles run anticlockwise from the right-hand side, as the sine is negated for y growing
        // downward. Light 3 is at 90 degrees: (250, 250 - 234), less half a light, gives (238, 4),
        // the top of the rim. At 234 from the hub a light covers 222 to 246, between the disc's
        // edge at 220 and the rim's at 250.
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kWheelLights;
        const Vec2 at = Vec2(rim * 0.5f) + (rim * 0.5f - 16.0f) * Vec2(std::cos(a), -std::sin(a)) - Vec2(12.0f);
        GameObject* light = Widget(rimObj, "Light" + std::to_string(i), at, {24.0f, 24.0f});
        // A light is two pictures in the same place, and switching one on and the other off
        // changes its look. It starts lit, with the dark picture hidden.
        GameObject* on = AddPanel(
            light,
            {.name = "On", .place = TopLeft({0.0f, 0.0f}, {24.0f, 24.0f}), .sprite = "light_on", .color = kLightLit});
        GameObject* off = AddPanel(light, {.name = "Off",
                                           .place = TopLeft({0.0f, 0.0f}, {24.0f, 24.0f}),
                                           .sprite = "light_off",
                                           .color = kLightDark});
        off->SetActive(false);
        // Both lists grow by one per light, so index i in LightOn and LightOff means the same
        // light. Keep the two calls paired.
        wheelManager->LightOn.push_back(Ref(on));
        wheelManager->LightOff.push_back(Ref(off));
    }
    GameObject* wheel = AddPanel(window, {.name = "Wheel",
                                          .place = TopLeft(centre - Vec2(kWheelSize * 0.5f), Vec2(kWheelSize)),
                                          .sprite = "wheel",
                                          .color = kWhite});
    // With the pivot left at a corner, a rotation would swing the whole disc around that corner
    // instead of spinning it on the spot.
    wheel->GetComponent<engine::RectTransform>()->SetPivotInPlace({0.5f, 0.5f});  // turns about its hub
    // Sector i lies i sector angles back from the pointer, so turning the wheel by i sector
    // angles (anticlockwise) brings it under the pointer.
    for (int i = 0; i < kSectorCount; ++i) {
        // Sector 0 is at the top and the rest follow clockwise in the catalogue's order. With 8
        // sectors, for example, the step is 45 degrees: sector 2 gets 90 - 90 = 0, the right-hand
        // side, and a quarter turn anticlockwise brings it to the top.
        const float deg = 90.0f - 360.0f / kSectorCount * static_cast<float>(i);
        const float a = deg * 3.14159265f / 180.0f;
        const Vec2 size{110.0f, 90.0f};
        // Finds the middle of the sector's box on the circle, then steps back half its size, since
        // TopLeft wants the corner. Sector 0 gives (220, 75) and so a corner at (165, 30).
        const Vec2 at = Vec2(kWheelSize * 0.5f) + kSectorRadius * Vec2(std::cos(a), -std::sin(a)) - size * 0.5f;
        // The wheel's own picture paints the slice; the sector carries its prize.
        GameObject* sector = AddPanel(wheel, {.name = "Sector" + std::to_string(i), .place = TopLeft(at, size)});
        // The box must turn about its own middle, or the tilt on the next line would move it off
        // the circle.
        sector->GetComponent<engine::RectTransform>()->SetPivotInPlace({0.5f, 0.5f});
        // Tilts the prize so that its top faces outward. In the 8-sector example sector 1 gets -45
        // degrees, and the wheel's turn of +45 that brings it to the pointer cancels the tilt, so
        // the winning prize reads upright.
        sector->transform.SetLocalEulerAngles({0.0f, 0.0f, deg - 90.0f});
        const catalogue::WheelSector& prize = catalogue::WheelSectors()[static_cast<size_t>(i)];
        AddPanel(sector, {.name = "Icon",
                          .place = TopLeft({30.0f, 5.0f}, {50.0f, 50.0f}),
                          .sprite = catalogue::WheelPicture(prize),
                          .color = kWhite});
        AddLabel(sector, {.name = "Prize",
                          .place = TopLeft({0.0f, 55.0f}, {size.x, 32.0f}),
                          .text = catalogue::WheelLabel(prize),
                          .fontSize = 24,
                          .bold = true});
    }
    // Belongs to the window, not the wheel, so it stays still while the disc turns. Its top is at
    // 345 - 250 - 20 = 75, just below the title's end at 70, and it overlaps the rim by 40.
    AddPanel(window, {.name = "Pointer",
                      .place = TopLeft({centre.x - 25.0f, centre.y - rim * 0.5f - 20.0f}, {50.0f, 60.0f}),
                      .sprite = "wheel_pointer",
                      .color = kWhite});

    // The free spin and the video spin share one place; the wheel shows one of them.
    const float column = kSpinColumnX;
    const float columnWidth = kSpinColumnWidth;
    // Centres the 280-wide button in the 315-wide column: 565 + 17.5 = 582.5. Both spin buttons
    // use this point.
    const Vec2 spinAt{column + (columnWidth - kSpinButtonSize.x) * 0.5f, 315.0f};
    AddLabel(window, {.name = "NextSpinLabel",
                      .place = TopLeft({column, 165.0f}, {columnWidth, 40.0f}),
                      .text = "NEXT FREE SPIN",
                      .fontSize = 26});
    wheelManager->remainingTimeText = AddLabel(window, {.name = "RemainingTime",
                                                        .place = TopLeft({column, 210.0f}, {columnWidth, 70.0f}),
                                                        .fontSize = 40,
                                                        .color = kTitle,
                                                        .bold = true});
    engine::Button* spin = Bind(AddButton(window, {.name = "SpinBtn",
                                                   .place = TopLeft(spinAt, kSpinButtonSize),
                                                   .caption = "SPIN",
                                                   .color = kGreen,
                                                   .sprite = "button_green"}),
                                wheelManager, &SpinWheelManager::RotateNow);
    engine::Button* video = Bind(AddButton(window, {.name = "WatchVideoBtn",
                                                    .place = TopLeft(spinAt, kSpinButtonSize),
                                                    .caption = "SPIN AGAIN",
                                                    .color = kOrange,
                                                    .sprite = "button_orange",
                                                    .fontSize = 28}),
                                 wheelManager, &SpinWheelManager::AdSpinBtn);
    IconBeforeCaption(video, "VideoIcon", "video", 18.0f, 44.0f);
    // The free spin's button is the one showing at first. With both active, this one would lie on
    // top and cover it.
    video->gameObject()->SetActive(false);
    AddLabel(window, {.name = "VideoHint",
                      .place = TopLeft({column, 425.0f}, {columnWidth, 60.0f}),
                      .text = "WATCH A VIDEO FOR AN EXTRA SPIN",
                      .fontSize = 20});

    // The turning disc only; SpinWheel below is the whole panel, so the two must not be swapped.
    wheelManager->wheel = Ref(wheel);
    // Names differing only in case hold different things: SpinBtn is the button's object, for
    // showing and hiding, and spinBtn is its Button component.
    wheelManager->SpinBtn = Ref(spin->gameObject());
    wheelManager->WatchVideo = Ref(video->gameObject());
    wheelManager->SpinWheel = Ref(panel);
    wheelManager->spinBtn = spin;
    wheelManager->adBtn = video;
    wheelManager->curve = SpinEase;
    // The same count that spaced the sectors above, so the manager's sector numbers match the
    // places on the disc.
    wheelManager->numberOfGifts = kSectorCount;
    wheelManager->timeRotate = kSpinSeconds;
    wheelManager->numberCircleRotate = kSpinTurns;
    wheelManager->waitTimeInMilliseconds = kFreeSpinWaitMs;
    return panel;
}

// Builds seven day tiles in a row and, beneath them, a claim button that later gives way to a
// close button and a video offer. Tiles start locked and unmarked; the listener gets handles to
// whatever changes from there.
GameObject* BuildDailyRewardPanel(GameObject* canvas) {
    GameObject* panel = Panel("DailyRewardPanel", canvas);
    auto* daily = panel->AddComponent<DailyRewardListner>();
    const Vec2 windowSize = kDailyWindow;
    GameObject* window = Window(panel, windowSize, AboveTheBanner(windowSize));
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 10.0f}, {windowSize.x, 60.0f}),
                      .text = "DAILY REWARDS",
                      .fontSize = 40,
                      .color = kTitle,
                      .bold = true});
    daily->coinsTxt = CoinLabel(window);

    // The 7 and 6 are fixed while the loop below runs over Constant::dailyReward, so the row is
    // centred only while that list has seven entries. An eighth tile would end at 984, outside the
    // window.
    const float rowWidth = 7 * kTileWidth + 6 * kTileGap;
    GameObject* days = Widget(window, "Days",
                              {.anchor = kTopCentre, .at = {0.0f, 100.0f}, .size = {rowWidth, kTileHeight}});
    const Grid tiles = Row({0.0f, 0.0f}, {kTileWidth, kTileHeight}, kTileGap);
    for (size_t i = 0; i < Constant::dailyReward.size(); ++i) {
        // Days are shown from 1, while rewards and tile places are indexed from 0.
        const std::string day = std::to_string(i + 1);
        GameObject* tile = AddPanel(
            days, {.name = "Day" + day, .place = tiles[static_cast<int>(i)], .sprite = "day_tile", .color = kRow});
        // A tile has its own component holding the parts that change with that day's state:
        // labels, glow and tick.
        auto* entry = tile->AddComponent<DailyRewardBtnListner>();
        // Covers the whole tile at 35 percent opacity, and is added before the coin and labels so
        // that it lies behind them.
        GameObject* glow = AddPanel(tile, {.name = "ClaimNow",
                                           .place = TopLeft({0.0f, 0.0f}, {kTileWidth, kTileHeight}),
                                           .sprite = "glow",
                                           .color = Color{1.0f, 0.9f, 0.3f, 0.35f}});
        glow->SetActive(false);
        entry->Day = AddLabel(tile, {.name = "DayLabel",
                                     .place = TopLeft({0.0f, 8.0f}, {kTileWidth, 30.0f}),
                                     .text = "DAY " + day,
                                     .fontSize = 22,
                                     .bold = true});
        const float coinSide = 76.0f;
        // Days 1 to 3 show a single coin, day 4 onward a pile. The choice goes by position in the
        // row, not by the reward's size.
        AddPicture(tile, {.name = "Coin",
                          .place = TopLeft({(kTileWidth - coinSide) * 0.5f, 46.0f}, {coinSide, coinSide}),
                          .sprite = i < 3 ? "coin" : "coin_pile"});
        entry->coinsTxt = AddLabel(tile, {.name = "Coins",
                                          .place = TopLeft({0.0f, 130.0f}, {kTileWidth, 30.0f}),
                                          .text = std::to_string(Constant::dailyReward[i]) + "Coins",
                                          .fontSize = 16,
                                          .color = kTitle,
                                          .bold = true});
        entry->statusTxt = AddLabel(tile, {.name = "Status",
                                           .place = TopLeft({0.0f, 165.0f}, {kTileWidth, 30.0f}),
                                           .text = "Locked",
                                           .fontSize = 20,
                                           .color = kTitle,
                                           .bold = true});
        const Vec2 tick{60.0f, 45.0f};
        GameObject* claimed = AddPanel(tile, {.name = "Claimed",
                                              .place = TopLeft({(kTileWidth - tick.x) * 0.5f, 190.0f}, tick),
                                              .sprite = "tick",
                                              .color = kGreen});
        claimed->SetActive(false);
        // claimNowObj is just the glow. The tile has no button of its own; claiming goes through
        // the one ClaimBtn under the row.
        entry->claimNowObj = Ref(glow);
        entry->claimedImg = Ref(claimed);
    }

    // The claim shows alone, in the middle; once the day is claimed, close and the video offer
    // for the next day stand side by side in its stead.
    const float pairLeft = (windowSize.x - kClaimSize.x - kDailyButtonsGap - kNextDayVideoSize.x) * 0.5f;
    engine::Button* claim = Bind(
        AddButton(window, {.name = "ClaimBtn",
                           .place = TopLeft({(windowSize.x - kClaimSize.x) * 0.5f, kDailyButtonsY}, kClaimSize),
                           .caption = "CLAIM",
                           .color = kGreen,
                           .sprite = "button_green"}),
        daily, &DailyRewardListner::OnPress_Claim);
    // The pair takes 280 + 30 + 320 = 630, so pairLeft is 135: close covers x 135 to 415 and the
    // video offer 445 to 765. The lone claim button covers 310 to 590 and overlaps both, so it
    // must not be active together with them.
    engine::Button* close = Bind(AddButton(window, {.name = "CloseBtn",
                                                    .place = TopLeft({pairLeft, kDailyButtonsY}, kClaimSize),
                                                    .caption = "CLOSE",
                                                    .color = kRed,
                                                    .sprite = "button_red"}),
                                 daily, &DailyRewardListner::OnPress_Close);
    engine::Button* video = Bind(
        AddButton(window,
                  {.name = "NextDayVideoBtn",
                   .place = TopLeft({pairLeft + kClaimSize.x + kDailyButtonsGap, kDailyButtonsY}, kNextDayVideoSize),
                   .caption = "NEXT DAY NOW",
                   .color = kOrange,
                   .sprite = "button_orange",
                   .fontSize = 26}),
        daily, &DailyRewardListner::OnPress_WatchVideo);
    IconBeforeCaption(video, "VideoIcon", "video", 16.0f, 40.0f);
    // Starts in the unclaimed state, with only the claim button active.
    close->gameObject()->SetActive(false);
    video->gameObject()->SetActive(false);
    AddLabel(window, {.name = "Hint",
                      .place = TopLeft({0.0f, 510.0f}, {windowSize.x, 40.0f}),
                      .text = "COME BACK EVERY DAY FOR BIGGER REWARDS",
                      .fontSize = 22});

    daily->claimBtn = Ref(claim->gameObject());
    daily->closeBtn = Ref(close->gameObject());
    daily->nextDayRewardVideoBtn = Ref(video->gameObject());
    // Days holds nothing but the tiles, added in day order, so its children follow the rewards
    // list. Put other widgets in the window instead.
    daily->buttonsParent = Ref(days);
    return panel;
}

// Builds one row per achievement from kAchievementRows. What the rows have in common is laid out
// once in the loop, and the handler's separately named fields are reached through three arrays of
// pointers, so that the loop can fill them by index.
GameObject* BuildAchievementPanel(GameObject* canvas) {
    GameObject* panel = Panel("AchievementPanel", canvas);
    auto* achievements = panel->AddComponent<AchievementsHandler>();
    const Vec2 windowSize = kAchievementWindow;
    GameObject* window = Window(panel, windowSize, AboveTheBanner(windowSize));
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 10.0f}, {windowSize.x, 60.0f}),
                      .text = "ACHIEVEMENTS",
                      .fontSize = 40,
                      .color = kTitle,
                      .bold = true});
    achievements->CoinText = CoinLabel(window);
    Bind(AddButton(window, {.name = "BackBtn",
                            .place = TopLeft({20.0f, 15.0f}, {120.0f, 50.0f}),
                            .caption = "BACK",
                            .color = kRed,
                            .sprite = "button_red"}),
         achievements, &AchievementsHandler::OnPress_Back);

    // These three arrays follow the table's order: kills, levels, letters. Swapping two entries in
    // one of them would show one achievement's progress, or enable its button, in another's row.
    engine::Handle<engine::Button>* buttons[] = {&achievements->KillsBtn, &achievements->LevelBtn,
                                                 &achievements->CollectLetterBtn};
    engine::Handle<engine::Text>* counts[] = {&achievements->KillsResultText, &achievements->LevelResultText,
                                              &achievements->CollectLetterResultText};
    engine::Handle<engine::Image>* bars[] = {&achievements->KillsFillBar, &achievements->LevelFillBar,
                                             &achievements->LettersFillBar};
    // The 3 is the length of the table and of the three pointer arrays; all four change together.
    for (int i = 0; i < 3; ++i) {
        const AchievementRow& row = kAchievementRows[i];
        GameObject* r = AddPanel(window,
                                 {.name = row.name, .place = kAchievementRowPlaces[i], .sprite = "row", .color = kRow});
        // Left to right: what to do, its name, reward and progress, the prize, the button.
        AddPicture(r, {.name = "Icon", .place = TopLeft({15.0f, 25.0f}, {90.0f, 90.0f}), .sprite = row.icon});
        AddLabel(r, {.name = "Name",
                     .place = TopLeft({115.0f, 12.0f}, {450.0f, 40.0f}),
                     .text = row.title,
                     .fontSize = 26,
                     .bold = true});
        AddLabel(r, {.name = "Reward",
                     .place = TopLeft({115.0f, 52.0f}, {450.0f, 30.0f}),
                     .text = row.reward,
                     .fontSize = 20,
                     .color = kTitle});
        // Bar, count and goal form one line centred at y 108: the bar ends at x 425 where the
        // count's box begins, and the goal starts at 500, 8 after the count's end at 492.
        const Vec2 bar{300.0f, 24.0f};
        GameObject* barBack = AddPanel(r, {.name = "Bar", .place = TopLeft({125.0f, 96.0f}, bar), .color = kBarBack});
        // The fill is as wide as its background and is never resized; fillAmount decides how much
        // of it is drawn. At 0.5 it shows 150 of the 300 units.
        GameObject* fillObj = Widget(barBack, "Fill", {0.0f, 0.0f}, bar);
        engine::Image* fill = Picture(fillObj, "bar_fill", kGreen, false);
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->fillAmount = 0.0f;
        *bars[i] = fill;
        // The count and its goal read as one, "37 / 100", beside the bar.
        *counts[i] = AddLabel(r, {.name = "Count",
                                  .place = TopLeft({425.0f, 90.0f}, {67.0f, 36.0f}),
                                  .text = "0",
                                  .fontSize = 24,
                                  .bold = true,
                                  .align = engine::TextAnchor::MiddleRight});
        AddLabel(r, {.name = "Goal",
                     .place = TopLeft({500.0f, 90.0f}, {75.0f, 36.0f}),
                     .text = row.goal,
                     .fontSize = 24,
                     .align = engine::TextAnchor::MiddleLeft});
        AddPicture(
            r, {.name = "RewardIcon", .place = TopLeft({580.0f, 25.0f}, {90.0f, 90.0f}), .sprite = row.rewardSprite});
        *buttons[i] = Bind(AddButton(r, {.name = "CollectBtn",
                                         .place = TopLeft({685.0f, 38.0f}, {160.0f, 64.0f}),
                                         .caption = "Locked",
                                         .color = kGreen,
                                         .sprite = "button_green",
                                         .fontSize = 24}),
                           achievements, row.collect);
    }
    return panel;
}

// The settings pop-up; the in-level variant is also the pause menu.
GameObject* BuildSettingsPanel(bool isGameplay) {
    // Built without a parent, so it needs a canvas of its own, whose sorting order places it over
    // the screen it opens on. Menu and level variants share the layout and all the buttons; only
    // the title and the controller's isGameplay flag differ.
    GameObject* root = FullWidget(nullptr, "SettingsPanel");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSettingsSortingOrder;
    Picture(root, "", kDim, true);
    auto* settings = root->AddComponent<SettingsController>();
    settings->isGameplay = isGameplay;

    const Vec2 windowSize{640.0f, 520.0f};
    GameObject* window = Window(root, windowSize);
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 15.0f}, {windowSize.x, 60.0f}),
                      .text = isGameplay ? "PAUSED" : "SETTINGS",
                      .fontSize = 40,
                      .color = kTitle,
                      .bold = true});

    // Each switch is two buttons in one place: the lit one turns it off, the dark one on.
    struct Switch {
        // Serves both as the stem of the widget names, such as "MusicOn", and, in capitals, as the
        // caption.
        const char* name;
        // Called by both buttons of the switch, which differ only in the number they pass.
        void (SettingsController::*set)(float);
        // Points at the controller's field for the lit button, so the loop can fill differently
        // named fields; `off` does the same for the dark one.
        engine::Handle<GameObject>* on;
        engine::Handle<GameObject>* off;
    };
    const Switch switches[] = {
        {"Music", &SettingsController::onPressMusicOnOff, &settings->OnMusic, &settings->OffMusic},
        {"Sound", &SettingsController::onPressSoundOnOff, &settings->OnSound, &settings->OffSound}};
    for (int i = 0; i < 2; ++i) {
        std::string caption = switches[i].name;
        // std::toupper is undefined for negative values other than EOF, and char may be signed,
        // hence the cast to unsigned char first.
        for (auto& ch : caption) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        AddLabel(window, {.name = std::string(switches[i].name) + "Label",
                          .place = kSwitchCaptions[i],
                          .text = caption,
                          .fontSize = 32,
                          .bold = true});
        // The caption tells the present state, while the value passed is the new one: pressing the
        // lit "ON" sends 0 and so turns the setting off.
        engine::Button* on = Bind(AddButton(window, {.name = std::string(switches[i].name) + "On",
                                                     .place = kSwitchButtons[i],
                                                     .caption = "ON",
                                                     .sprite = "switch_on"}),
                                  settings, switches[i].set, engine::Value(0.0f));
        // The counterpart, sending 1 to turn the setting back on.
        engine::Button* off = Bind(AddButton(window, {.name = std::string(switches[i].name) + "Off",
                                                      .place = kSwitchButtons[i],
                                                      .caption = "OFF",
                                                      .sprite = "switch_off"}),
                                   settings, switches[i].set, engine::Value(1.0f));
        // Both buttons fill the same place, so just one may be active. The panel is built showing
        // "ON".
        off->gameObject()->SetActive(false);
        *switches[i].on = Ref(on->gameObject());
        *switches[i].off = Ref(off->gameObject());
    }

    Bind(AddButton(window, {.name = "HomeBtn",
                            .place = kSettingsExits[0],
                            .caption = "HOME",
                            .color = kOrange,
                            .sprite = "button_orange"}),
         settings, &SettingsController::GoToHome);
    Bind(AddButton(window, {.name = "RestartBtn",
                            .place = kSettingsExits[1],
                            .caption = "RESTART",
                            .color = kOrange,
                            .sprite = "button_orange"}),
         settings, &SettingsController::RestartGame);
    Bind(AddButton(window, {.name = "CloseBtn",
                            .place = kSettingsExits[2],
                            .caption = "CLOSE",
                            .color = kRed,
                            .sprite = "button_red"}),
         settings, &SettingsController::Handle_CloseBtn);
    engine::AnchorToEdges(root);
    return root;
}

// The level's second pause panel: Home, Restart and Resume, on the settings panel's layer.
GameObject* BuildPausePanel() {
    // Like the settings panel, a root with its own canvas, but driven by GamePuased and without
    // switches.
    GameObject* root = FullWidget(nullptr, "PausePanel");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSettingsSortingOrder;
    Picture(root, "", kDim, true);
    auto* pause = root->AddComponent<GamePuased>();

    const Vec2 windowSize{640.0f, 300.0f};
    GameObject* window = Window(root, windowSize);
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 30.0f}, {windowSize.x, 70.0f}),
                      .text = "GAME PAUSED",
                      .fontSize = 44,
                      .color = kTitle,
                      .bold = true});
    // The same widths and gaps as kSettingsExits, as this window is also 640 wide, but higher up
    // at y 160 because the window is only 300 high.
    const Grid exits = Row({30.0f, 160.0f}, {184.0f, 80.0f}, 14.0f);  // home, restart, resume
    Bind(AddButton(
             window,
             {.name = "HomeBtn", .place = exits[0], .caption = "HOME", .color = kOrange, .sprite = "button_orange"}),
         pause, &GamePuased::GoToHome);
    Bind(AddButton(window, {.name = "RestartBtn",
                            .place = exits[1],
                            .caption = "RESTART",
                            .color = kOrange,
                            .sprite = "button_orange"}),
         pause, &GamePuased::RestartGame);
    // Keeps the name CloseBtn although the player reads "RESUME"; closing this panel is what
    // resuming means here.
    Bind(AddButton(
             window,
             {.name = "CloseBtn", .place = exits[2], .caption = "RESUME", .color = kGreen, .sprite = "button_green"}),
         pause, &GamePuased::Handle_CloseBtn);
    engine::AnchorToEdges(root);
    return root;
}

}  // namespace

// Builds the hidden panels under the menu's canvas and returns them together with the settings
// template. The caller shows a panel by activating it, so none of them has to be built again to be
// reopened.
MenuSidePanels BuildMenuSidePanels(GameObject* canvas) {
    // Fields are set before any panel wakes, and the panels wake only when first shown.
    engine::World::BuildScope scope(engine::World::Current());
    MenuSidePanels panels;
    panels.spinWheelPanel = BuildSpinWheelPanel(canvas);
    panels.dailyRewardPanel = BuildDailyRewardPanel(canvas);
    panels.achievementPanel = BuildAchievementPanel(canvas);
    // Hiding has to happen before the function returns, since `scope` ends there; a panel still
    // active at that point would wake without having been shown.
    panels.spinWheelPanel->SetActive(false);
    panels.dailyRewardPanel->SetActive(false);
    panels.achievementPanel->SetActive(false);
    // Nothing is built here: the function inside runs when the template is used. Passing false
    // picks the menu's variant, titled "SETTINGS".
    panels.settingsPanel = engine::Template{"SettingsPanel", [] { return BuildSettingsPanel(false); }};
    return panels;
}

// The same panel with isGameplay set, titled "PAUSED". The template has its own name, though the
// root object it builds is still called "SettingsPanel".
engine::Template LevelSettingsPanel() {
    return engine::Template{"LevelSettingsPanel", [] { return BuildSettingsPanel(true); }};
}

// BuildPausePanel takes no arguments, so it is passed directly, with no lambda around it.
engine::Template LevelPausePanel() { return engine::Template{"LevelPausePanel", BuildPausePanel}; }

}  // namespace scenes
