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
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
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
const Color kGrey{0.45f, 0.45f, 0.5f, 1.0f};
const Color kBarBack{0.1f, 0.08f, 0.16f, 1.0f};
const Color kSectorA{0.95f, 0.3f, 0.35f, 1.0f};
const Color kSectorB{0.25f, 0.55f, 0.95f, 1.0f};
const Color kLightLit{1.0f, 0.95f, 0.4f, 1.0f};
const Color kLightDark{0.35f, 0.3f, 0.2f, 1.0f};

// ---------------------------------------------------------------- lucky wheel

constexpr float kFreeSpinWaitMs = 3'600'000.0f;  // one free spin an hour
constexpr float kSpinSeconds = 5.0f;
constexpr float kSpinTurns = 5.0f;
constexpr int kWheelLights = 12;
constexpr float kWheelSize = 460.0f;
constexpr float kSectorRadius = 150.0f;

// The sectors' artwork tells the catalogue's prize table, sector by sector.
const int kSectorCount = static_cast<int>(catalogue::WheelSectors().size());

// Eases out: fast at first, settling onto the sector.
float SpinEase(float t) {
    const float u = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float r = 1.0f - u;
    return 1.0f - r * r * r;
}

// ---------------------------------------------------------------- daily rewards

constexpr float kTileWidth = 150.0f;
constexpr float kTileHeight = 240.0f;
constexpr float kTileGap = 15.0f;

// ---------------------------------------------------------------- achievements

struct AchievementRow {
    const char* name;
    const char* title;
    const char* reward;
    const char* icon;
    const char* rewardSprite;
    const char* goal;
    const char* collectOp;
};
const AchievementRow kAchievementRows[] = {
    {"Kills", "KILL 100 MONSTERS", "REWARD: 5000 COINS", "skull", "coin_pile", "/ 100", "Collect_KillsBonus"},
    {"Levels", "COMPLETE 4 LEVELS", "REWARD: ROCKET LAUNCHER", "flag", "gun_4", "/ 4", "Collect_LevelsBonus"},
    {"Letters", "COLLECT 10 LETTERS", "REWARD: NEW HERO", "letter", "character_7", "/ 10", "Collect_lettersBonus"},
};

// ---------------------------------------------------------------- settings

constexpr int kSettingsSortingOrder = 20;  // over the screen it opens on when it stands alone

// ---------------------------------------------------------------- widgets

// A button with a picture and a centred caption, bound by name to `op` on `target`.
engine::Button* MakeButton(const std::string& name, GameObject* parent, Vec2 topLeft, Vec2 size,
                           const std::string& sprite, Color color, const std::string& caption,
                           engine::Component* target, const std::string& op, engine::Value arg = {}) {
    GameObject* o = Widget(parent, name, topLeft, size);
    Picture(o, sprite, color, true);
    auto* button = o->AddComponent<engine::Button>();
    if (target) button->onClick.Bind(target, op, std::move(arg));
    Label(o, "Label", caption, {0.0f, 0.0f}, size, static_cast<int>(size.y * 0.4f), kWhite, true);
    return button;
}

// A full-screen panel that dims and blocks what lies beneath, with a centred window.
GameObject* Panel(const std::string& name, GameObject* parent) {
    GameObject* o = FullWidget(parent, name);
    Picture(o, "", kDim, true);
    return o;
}

GameObject* Window(GameObject* panel, Vec2 size) {
    const Vec2 topLeft{(engine::kCanvasWidth - size.x) * 0.5f, (engine::kCanvasHeight - size.y) * 0.5f};
    GameObject* w = Widget(panel, "Window", topLeft, size);
    Picture(w, "panel_frame", kWindow, true);
    return w;
}

engine::Text* CoinLabel(GameObject* window, float windowWidth) {
    GameObject* icon = Widget(window, "CoinIcon", {windowWidth - 230.0f, 22.0f}, {40.0f, 40.0f});
    Picture(icon, "coin", kWhite, false);
    return Label(window, "Coins", "$ 0", {windowWidth - 185.0f, 17.0f}, {170.0f, 50.0f}, 28, kTitle, true);
}

engine::Handle<GameObject> Ref(GameObject* o) { return engine::Handle<GameObject>(o); }

// ---------------------------------------------------------------- panels

GameObject* BuildSpinWheelPanel(GameObject* canvas) {
    GameObject* panel = Panel("SpinWheelPanel", canvas);
    auto* wheelManager = panel->AddComponent<SpinWheelManager>();
    const Vec2 windowSize{1100.0f, 640.0f};
    GameObject* window = Window(panel, windowSize);
    Label(window, "Title", "LUCKY WHEEL", {0.0f, 10.0f}, {windowSize.x, 60.0f}, 40, kTitle, true);
    wheelManager->coinsTxt = CoinLabel(window, windowSize.x);
    wheelManager->backBtn = MakeButton("BackBtn", window, {20.0f, 15.0f}, {120.0f, 50.0f}, "button_red", kRed, "BACK",
                                       wheelManager, "OnPressBack");

    // The wheel: rim with its lights, the turning disc with its sectors, the pointer on top.
    const Vec2 centre{330.0f, 355.0f};
    const float rim = kWheelSize + 60.0f;
    GameObject* rimObj = Widget(window, "WheelRim", centre - Vec2(rim * 0.5f), Vec2(rim));
    Picture(rimObj, "wheel_rim", kOrange, false);
    for (int i = 0; i < kWheelLights; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kWheelLights;
        const Vec2 at = Vec2(rim * 0.5f) + (rim * 0.5f - 16.0f) * Vec2(std::cos(a), -std::sin(a)) - Vec2(12.0f);
        GameObject* light = Widget(rimObj, "Light" + std::to_string(i), at, {24.0f, 24.0f});
        GameObject* on = Widget(light, "On", {0.0f, 0.0f}, {24.0f, 24.0f});
        Picture(on, "light_on", kLightLit, false);
        GameObject* off = Widget(light, "Off", {0.0f, 0.0f}, {24.0f, 24.0f});
        Picture(off, "light_off", kLightDark, false);
        off->SetActive(false);
        wheelManager->LightOn.push_back(Ref(on));
        wheelManager->LightOff.push_back(Ref(off));
    }
    GameObject* wheel = Widget(window, "Wheel", centre - Vec2(kWheelSize * 0.5f), Vec2(kWheelSize));
    Picture(wheel, "wheel", kWhite, false);
    // Sector i lies i sector angles back from the pointer, so turning the wheel by i sector
    // angles (anticlockwise) brings it under the pointer.
    for (int i = 0; i < kSectorCount; ++i) {
        const float deg = 90.0f - 360.0f / kSectorCount * static_cast<float>(i);
        const float a = deg * 3.14159265f / 180.0f;
        const Vec2 size{110.0f, 90.0f};
        const Vec2 at = Vec2(kWheelSize * 0.5f) + kSectorRadius * Vec2(std::cos(a), -std::sin(a)) - size * 0.5f;
        GameObject* sector = Widget(wheel, "Sector" + std::to_string(i), at, size);
        Picture(sector, "wheel_sector", i % 2 == 0 ? kSectorA : kSectorB, false);
        sector->transform.SetLocalEulerAngles({0.0f, 0.0f, deg - 90.0f});
        GameObject* icon = Widget(sector, "Icon", {30.0f, 5.0f}, {50.0f, 50.0f});
        const catalogue::WheelSector& prize = catalogue::WheelSectors()[static_cast<size_t>(i)];
        Picture(icon, catalogue::WheelPicture(prize), kWhite, false);
        Label(sector, "Prize", catalogue::WheelLabel(prize), {0.0f, 55.0f}, {size.x, 32.0f}, 24, kWhite, true);
    }
    GameObject* pointer = Widget(window, "Pointer", {centre.x - 25.0f, centre.y - rim * 0.5f - 20.0f}, {50.0f, 60.0f});
    Picture(pointer, "wheel_pointer", kRed, false);

    // The free spin and the video spin share one place; the wheel shows one of them.
    Label(window, "NextSpinLabel", "NEXT FREE SPIN", {660.0f, 150.0f}, {400.0f, 40.0f}, 26, kWhite);
    wheelManager->remainingTimeText =
        Label(window, "RemainingTime", "", {660.0f, 195.0f}, {400.0f, 70.0f}, 40, kTitle, true);
    engine::Button* spin = MakeButton("SpinBtn", window, {710.0f, 300.0f}, {300.0f, 90.0f}, "button_green", kGreen,
                                      "SPIN", wheelManager, "RotateNow");
    engine::Button* video = MakeButton("WatchVideoBtn", window, {710.0f, 300.0f}, {300.0f, 90.0f}, "button_orange",
                                       kOrange, "SPIN AGAIN", wheelManager, "AdSpinBtn");
    Picture(Widget(video->gameObject(), "VideoIcon", {10.0f, 25.0f}, {40.0f, 40.0f}), "video", kWhite, false);
    video->gameObject()->SetActive(false);
    Label(window, "VideoHint", "WATCH A VIDEO FOR AN EXTRA SPIN", {660.0f, 410.0f}, {400.0f, 40.0f}, 18, kWhite);

    wheelManager->wheel = Ref(wheel);
    wheelManager->SpinBtn = Ref(spin->gameObject());
    wheelManager->WatchVideo = Ref(video->gameObject());
    wheelManager->SpinWheel = Ref(panel);
    wheelManager->spinBtn = spin;
    wheelManager->adBtn = video;
    wheelManager->curve = SpinEase;
    wheelManager->numberOfGifts = kSectorCount;
    wheelManager->timeRotate = kSpinSeconds;
    wheelManager->numberCircleRotate = kSpinTurns;
    wheelManager->waitTimeInMilliseconds = kFreeSpinWaitMs;
    return panel;
}

GameObject* BuildDailyRewardPanel(GameObject* canvas) {
    GameObject* panel = Panel("DailyRewardPanel", canvas);
    auto* daily = panel->AddComponent<DailyRewardListner>();
    const Vec2 windowSize{1200.0f, 600.0f};
    GameObject* window = Window(panel, windowSize);
    Label(window, "Title", "DAILY REWARDS", {0.0f, 10.0f}, {windowSize.x, 60.0f}, 40, kTitle, true);
    daily->coinsTxt = CoinLabel(window, windowSize.x);

    const float rowWidth = 7 * kTileWidth + 6 * kTileGap;
    GameObject* days = Widget(window, "Days", {(windowSize.x - rowWidth) * 0.5f, 100.0f}, {rowWidth, kTileHeight});
    for (size_t i = 0; i < Constant::dailyReward.size(); ++i) {
        const std::string day = std::to_string(i + 1);
        GameObject* tile = Widget(days, "Day" + day, {static_cast<float>(i) * (kTileWidth + kTileGap), 0.0f},
                                  {kTileWidth, kTileHeight});
        Picture(tile, "day_tile", kRow, false);
        auto* entry = tile->AddComponent<DailyRewardBtnListner>();
        GameObject* glow = Widget(tile, "ClaimNow", {0.0f, 0.0f}, {kTileWidth, kTileHeight});
        Picture(glow, "glow", Color{1.0f, 0.9f, 0.3f, 0.35f}, false);
        glow->SetActive(false);
        entry->Day = Label(tile, "DayLabel", "DAY " + day, {0.0f, 8.0f}, {kTileWidth, 30.0f}, 22, kWhite, true);
        Picture(Widget(tile, "Coin", {40.0f, 45.0f}, {70.0f, 70.0f}), i < 3 ? "coin" : "coin_pile", kWhite, false);
        entry->coinsTxt = Label(tile, "Coins", std::to_string(Constant::dailyReward[i]) + "Coins", {0.0f, 125.0f},
                                {kTileWidth, 30.0f}, 20, kTitle, true);
        entry->statusTxt = Label(tile, "Status", "Locked", {0.0f, 165.0f}, {kTileWidth, 30.0f}, 22, kTitle, true);
        GameObject* claimed = Widget(tile, "Claimed", {45.0f, 190.0f}, {60.0f, 45.0f});
        Picture(claimed, "tick", kGreen, false);
        claimed->SetActive(false);
        entry->claimNowObj = Ref(glow);
        entry->claimedImg = Ref(claimed);
    }

    // Claim and close share one place; the video offer stands beside them.
    engine::Button* claim = MakeButton("ClaimBtn", window, {260.0f, 400.0f}, {300.0f, 80.0f}, "button_green", kGreen,
                                       "CLAIM", daily, "OnPress_Claim");
    engine::Button* close = MakeButton("CloseBtn", window, {260.0f, 400.0f}, {300.0f, 80.0f}, "button_red", kRed,
                                       "CLOSE", daily, "OnPress_Close");
    engine::Button* video = MakeButton("NextDayVideoBtn", window, {620.0f, 400.0f}, {340.0f, 80.0f}, "button_orange",
                                       kOrange, "NEXT DAY NOW", daily, "OnPress_WatchVideo");
    Picture(Widget(video->gameObject(), "VideoIcon", {10.0f, 20.0f}, {40.0f, 40.0f}), "video", kWhite, false);
    close->gameObject()->SetActive(false);
    video->gameObject()->SetActive(false);
    Label(window, "Hint", "COME BACK EVERY DAY FOR BIGGER REWARDS", {0.0f, 510.0f}, {windowSize.x, 40.0f}, 22, kWhite);

    daily->claimBtn = Ref(claim->gameObject());
    daily->closeBtn = Ref(close->gameObject());
    daily->nextDayRewardVideoBtn = Ref(video->gameObject());
    daily->buttonsParent = Ref(days);
    return panel;
}

GameObject* BuildAchievementPanel(GameObject* canvas) {
    GameObject* panel = Panel("AchievementPanel", canvas);
    auto* achievements = panel->AddComponent<AchievementsHandler>();
    const Vec2 windowSize{1100.0f, 600.0f};
    GameObject* window = Window(panel, windowSize);
    Label(window, "Title", "ACHIEVEMENTS", {0.0f, 10.0f}, {windowSize.x, 60.0f}, 40, kTitle, true);
    achievements->CoinText = CoinLabel(window, windowSize.x);
    MakeButton("BackBtn", window, {20.0f, 15.0f}, {120.0f, 50.0f}, "button_red", kRed, "BACK", achievements,
               "OnPress_Back");

    engine::Handle<engine::Button>* buttons[] = {&achievements->KillsBtn, &achievements->LevelBtn,
                                                 &achievements->CollectLetterBtn};
    engine::Handle<engine::Text>* counts[] = {&achievements->KillsResultText, &achievements->LevelResultText,
                                              &achievements->CollectLetterResultText};
    engine::Handle<engine::Image>* bars[] = {&achievements->KillsFillBar, &achievements->LevelFillBar,
                                             &achievements->LettersFillBar};
    for (int i = 0; i < 3; ++i) {
        const AchievementRow& row = kAchievementRows[i];
        GameObject* r = Widget(window, row.name, {30.0f, 100.0f + 160.0f * static_cast<float>(i)}, {1040.0f, 140.0f});
        Picture(r, "row", kRow, false);
        Picture(Widget(r, "Icon", {15.0f, 20.0f}, {100.0f, 100.0f}), row.icon, kWhite, false);
        Label(r, "Name", row.title, {130.0f, 12.0f}, {520.0f, 40.0f}, 28, kWhite, true);
        Label(r, "Reward", row.reward, {130.0f, 52.0f}, {520.0f, 30.0f}, 20, kTitle);
        GameObject* barBack = Widget(r, "Bar", {130.0f, 96.0f}, {400.0f, 24.0f});
        Picture(barBack, "", kBarBack, false);
        GameObject* fillObj = Widget(barBack, "Fill", {0.0f, 0.0f}, {400.0f, 24.0f});
        engine::Image* fill = Picture(fillObj, "bar_fill", kGreen, false);
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->fillAmount = 0.0f;
        *bars[i] = fill;
        *counts[i] = Label(r, "Count", "0", {540.0f, 90.0f}, {70.0f, 36.0f}, 24, kWhite, true);
        Label(r, "Goal", row.goal, {610.0f, 90.0f}, {90.0f, 36.0f}, 24, kWhite);
        Picture(Widget(r, "RewardIcon", {700.0f, 20.0f}, {100.0f, 100.0f}), row.rewardSprite, kWhite, false);
        *buttons[i] = MakeButton("CollectBtn", r, {820.0f, 35.0f}, {200.0f, 70.0f}, "button_green", kGreen, "Locked",
                                 achievements, row.collectOp);
    }
    return panel;
}

// The settings pop-up; the in-level variant is also the pause menu.
GameObject* BuildSettingsPanel(bool isGameplay) {
    GameObject* root = FullWidget(nullptr, "SettingsPanel");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSettingsSortingOrder;
    Picture(root, "", kDim, true);
    auto* settings = root->AddComponent<SettingsController>();
    settings->isGameplay = isGameplay;

    const Vec2 windowSize{640.0f, 520.0f};
    GameObject* window = Window(root, windowSize);
    Label(window, "Title", isGameplay ? "PAUSED" : "SETTINGS", {0.0f, 15.0f}, {windowSize.x, 60.0f}, 40, kTitle, true);

    // Each switch is two buttons in one place: the lit one turns it off, the dark one on.
    struct Switch {
        const char* name;
        const char* op;
        engine::Handle<GameObject>* on;
        engine::Handle<GameObject>* off;
    };
    const Switch switches[] = {{"Music", "onPressMusicOnOff", &settings->OnMusic, &settings->OffMusic},
                               {"Sound", "onPressSoundOnOff", &settings->OnSound, &settings->OffSound}};
    for (int i = 0; i < 2; ++i) {
        const float y = 110.0f + 100.0f * static_cast<float>(i);
        std::string caption = switches[i].name;
        for (auto& ch : caption) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        Label(window, std::string(switches[i].name) + "Label", caption, {60.0f, y}, {260.0f, 70.0f}, 32, kWhite, true);
        engine::Button* on = MakeButton(std::string(switches[i].name) + "On", window, {360.0f, y}, {200.0f, 70.0f},
                                        "switch_on", kGreen, "ON", settings, switches[i].op, engine::Value(0.0f));
        engine::Button* off = MakeButton(std::string(switches[i].name) + "Off", window, {360.0f, y}, {200.0f, 70.0f},
                                         "switch_off", kGrey, "OFF", settings, switches[i].op, engine::Value(1.0f));
        off->gameObject()->SetActive(false);
        *switches[i].on = Ref(on->gameObject());
        *switches[i].off = Ref(off->gameObject());
    }

    MakeButton("HomeBtn", window, {40.0f, 350.0f}, {170.0f, 80.0f}, "button_orange", kOrange, "HOME", settings,
               "GoToHome");
    MakeButton("RestartBtn", window, {235.0f, 350.0f}, {170.0f, 80.0f}, "button_orange", kOrange, "RESTART", settings,
               "RestartGame");
    MakeButton("CloseBtn", window, {430.0f, 350.0f}, {170.0f, 80.0f}, "button_red", kRed, "CLOSE", settings,
               "Handle_CloseBtn");
    return root;
}

// The level's second pause panel: Home, Restart and Resume, on the settings panel's layer.
GameObject* BuildPausePanel() {
    GameObject* root = FullWidget(nullptr, "PausePanel");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSettingsSortingOrder;
    Picture(root, "", kDim, true);
    auto* pause = root->AddComponent<GamePuased>();

    const Vec2 windowSize{640.0f, 300.0f};
    GameObject* window = Window(root, windowSize);
    Label(window, "Title", "GAME PAUSED", {0.0f, 30.0f}, {windowSize.x, 70.0f}, 44, kTitle, true);
    MakeButton("HomeBtn", window, {40.0f, 160.0f}, {170.0f, 80.0f}, "button_orange", kOrange, "HOME", pause,
               "GoToHome");
    MakeButton("RestartBtn", window, {235.0f, 160.0f}, {170.0f, 80.0f}, "button_orange", kOrange, "RESTART", pause,
               "RestartGame");
    MakeButton("CloseBtn", window, {430.0f, 160.0f}, {170.0f, 80.0f}, "button_green", kGreen, "RESUME", pause,
               "Handle_CloseBtn");
    return root;
}

}  // namespace

MenuSidePanels BuildMenuSidePanels(GameObject* canvas) {
    // Fields are set before any panel wakes, and the panels wake only when first shown.
    engine::World::BuildScope scope(engine::World::Current());
    MenuSidePanels panels;
    panels.spinWheelPanel = BuildSpinWheelPanel(canvas);
    panels.dailyRewardPanel = BuildDailyRewardPanel(canvas);
    panels.achievementPanel = BuildAchievementPanel(canvas);
    panels.spinWheelPanel->SetActive(false);
    panels.dailyRewardPanel->SetActive(false);
    panels.achievementPanel->SetActive(false);
    panels.settingsPanel = engine::Template{"SettingsPanel", [] { return BuildSettingsPanel(false); }};
    return panels;
}

engine::Template LevelSettingsPanel() {
    return engine::Template{"LevelSettingsPanel", [] { return BuildSettingsPanel(true); }};
}

engine::Template LevelPausePanel() { return engine::Template{"LevelPausePanel", BuildPausePanel}; }

}  // namespace scenes
