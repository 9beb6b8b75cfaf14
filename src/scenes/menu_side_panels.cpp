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
    void (AchievementsHandler::*collect)();
};
const AchievementRow kAchievementRows[] = {
    {"Kills", "KILL 100 MONSTERS", "REWARD: 5000 COINS", "skull", "coin_pile", "/ 100",
     &AchievementsHandler::Collect_KillsBonus},
    {"Levels", "COMPLETE 4 LEVELS", "REWARD: ROCKET LAUNCHER", "flag", "gun_4", "/ 4",
     &AchievementsHandler::Collect_LevelsBonus},
    {"Letters", "COLLECT 10 LETTERS", "REWARD: NEW HERO", "letter", "character_7", "/ 10",
     &AchievementsHandler::Collect_lettersBonus},
};
constexpr Grid kAchievementRowPlaces = Column({30.0f, 100.0f}, {1040.0f, 140.0f}, 20.0f);

// ---------------------------------------------------------------- settings

constexpr int kSettingsSortingOrder = 20;  // over the screen it opens on when it stands alone
constexpr Grid kSwitchCaptions = Column({60.0f, 110.0f}, {260.0f, 70.0f}, 30.0f);  // music, sound
constexpr Grid kSwitchButtons = Column({360.0f, 110.0f}, {200.0f, 70.0f}, 30.0f);
constexpr Grid kSettingsExits = Row({30.0f, 350.0f}, {184.0f, 80.0f}, 14.0f);  // home, restart, close

// ---------------------------------------------------------------- widgets

// A full-screen panel that dims and blocks what lies beneath, with a centred window.
GameObject* Panel(const std::string& name, GameObject* parent) {
    GameObject* o = FullWidget(parent, name);
    Picture(o, "", kDim, true);
    return o;
}

GameObject* Window(GameObject* panel, Vec2 size) {
    return AddPanel(panel, {.name = "Window",
                            .place = Centred({0.0f, 0.0f}, size),
                            .sprite = "panel_frame",
                            .color = kWindow,
                            .takesHits = true});
}

// The coin count in a window's top-right corner.
engine::Text* CoinLabel(GameObject* window) {
    AddPicture(window, {.name = "CoinIcon",
                        .place = {.anchor = kTopRight, .at = {-190.0f, 22.0f}, .size = {40.0f, 40.0f}},
                        .sprite = "coin"});
    return AddLabel(window, {.name = "Coins",
                             .place = {.anchor = kTopRight, .at = {-15.0f, 17.0f}, .size = {170.0f, 50.0f}},
                             .text = "$ 0",
                             .fontSize = 28,
                             .color = kTitle,
                             .bold = true});
}

engine::Handle<GameObject> Ref(GameObject* o) { return engine::Handle<GameObject>(o); }

// ---------------------------------------------------------------- panels

GameObject* BuildSpinWheelPanel(GameObject* canvas) {
    GameObject* panel = Panel("SpinWheelPanel", canvas);
    auto* wheelManager = panel->AddComponent<SpinWheelManager>();
    const Vec2 windowSize{1100.0f, 640.0f};
    GameObject* window = Window(panel, windowSize);
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 10.0f}, {windowSize.x, 60.0f}),
                      .text = "LUCKY WHEEL",
                      .fontSize = 40,
                      .color = kTitle,
                      .bold = true});
    wheelManager->coinsTxt = CoinLabel(window);
    wheelManager->backBtn = Bind(AddButton(window, {.name = "BackBtn",
                                                    .place = TopLeft({20.0f, 15.0f}, {120.0f, 50.0f}),
                                                    .caption = "BACK",
                                                    .color = kRed,
                                                    .sprite = "button_red"}),
                                 wheelManager, &SpinWheelManager::OnPressBack);

    // The wheel: rim with its lights, the turning disc with its sectors, the pointer on top.
    const Vec2 centre{330.0f, 355.0f};
    const float rim = kWheelSize + 60.0f;
    GameObject* rimObj = AddPanel(window, {.name = "WheelRim",
                                           .place = TopLeft(centre - Vec2(rim * 0.5f), Vec2(rim)),
                                           .sprite = "wheel_rim",
                                           .color = kWhite});
    for (int i = 0; i < kWheelLights; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kWheelLights;
        const Vec2 at = Vec2(rim * 0.5f) + (rim * 0.5f - 16.0f) * Vec2(std::cos(a), -std::sin(a)) - Vec2(12.0f);
        GameObject* light = Widget(rimObj, "Light" + std::to_string(i), at, {24.0f, 24.0f});
        GameObject* on = AddPanel(
            light,
            {.name = "On", .place = TopLeft({0.0f, 0.0f}, {24.0f, 24.0f}), .sprite = "light_on", .color = kLightLit});
        GameObject* off = AddPanel(light, {.name = "Off",
                                           .place = TopLeft({0.0f, 0.0f}, {24.0f, 24.0f}),
                                           .sprite = "light_off",
                                           .color = kLightDark});
        off->SetActive(false);
        wheelManager->LightOn.push_back(Ref(on));
        wheelManager->LightOff.push_back(Ref(off));
    }
    GameObject* wheel = AddPanel(window, {.name = "Wheel",
                                          .place = TopLeft(centre - Vec2(kWheelSize * 0.5f), Vec2(kWheelSize)),
                                          .sprite = "wheel",
                                          .color = kWhite});
    wheel->GetComponent<engine::RectTransform>()->SetPivotInPlace({0.5f, 0.5f});  // turns about its hub
    // Sector i lies i sector angles back from the pointer, so turning the wheel by i sector
    // angles (anticlockwise) brings it under the pointer.
    for (int i = 0; i < kSectorCount; ++i) {
        const float deg = 90.0f - 360.0f / kSectorCount * static_cast<float>(i);
        const float a = deg * 3.14159265f / 180.0f;
        const Vec2 size{110.0f, 90.0f};
        const Vec2 at = Vec2(kWheelSize * 0.5f) + kSectorRadius * Vec2(std::cos(a), -std::sin(a)) - size * 0.5f;
        // The wheel's own picture paints the slice; the sector carries its prize.
        GameObject* sector = AddPanel(wheel, {.name = "Sector" + std::to_string(i), .place = TopLeft(at, size)});
        sector->GetComponent<engine::RectTransform>()->SetPivotInPlace({0.5f, 0.5f});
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
    AddPanel(window, {.name = "Pointer",
                      .place = TopLeft({centre.x - 25.0f, centre.y - rim * 0.5f - 20.0f}, {50.0f, 60.0f}),
                      .sprite = "wheel_pointer",
                      .color = kWhite});

    // The free spin and the video spin share one place; the wheel shows one of them.
    AddLabel(window, {.name = "NextSpinLabel",
                      .place = TopLeft({660.0f, 150.0f}, {400.0f, 40.0f}),
                      .text = "NEXT FREE SPIN",
                      .fontSize = 26});
    wheelManager->remainingTimeText = AddLabel(window, {.name = "RemainingTime",
                                                        .place = TopLeft({660.0f, 195.0f}, {400.0f, 70.0f}),
                                                        .fontSize = 40,
                                                        .color = kTitle,
                                                        .bold = true});
    engine::Button* spin = Bind(AddButton(window, {.name = "SpinBtn",
                                                   .place = TopLeft({710.0f, 300.0f}, {300.0f, 90.0f}),
                                                   .caption = "SPIN",
                                                   .color = kGreen,
                                                   .sprite = "button_green"}),
                                wheelManager, &SpinWheelManager::RotateNow);
    engine::Button* video = Bind(AddButton(window, {.name = "WatchVideoBtn",
                                                    .place = TopLeft({710.0f, 300.0f}, {300.0f, 90.0f}),
                                                    .caption = "SPIN AGAIN",
                                                    .color = kOrange,
                                                    .sprite = "button_orange"}),
                                 wheelManager, &SpinWheelManager::AdSpinBtn);
    AddPicture(video->gameObject(),
               {.name = "VideoIcon", .place = TopLeft({10.0f, 25.0f}, {40.0f, 40.0f}), .sprite = "video"});
    video->gameObject()->SetActive(false);
    AddLabel(window, {.name = "VideoHint",
                      .place = TopLeft({660.0f, 410.0f}, {400.0f, 40.0f}),
                      .text = "WATCH A VIDEO FOR AN EXTRA SPIN",
                      .fontSize = 18});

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
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 10.0f}, {windowSize.x, 60.0f}),
                      .text = "DAILY REWARDS",
                      .fontSize = 40,
                      .color = kTitle,
                      .bold = true});
    daily->coinsTxt = CoinLabel(window);

    const float rowWidth = 7 * kTileWidth + 6 * kTileGap;
    GameObject* days = Widget(window, "Days",
                              {.anchor = kTopCentre, .at = {0.0f, 100.0f}, .size = {rowWidth, kTileHeight}});
    const Grid tiles = Row({0.0f, 0.0f}, {kTileWidth, kTileHeight}, kTileGap);
    for (size_t i = 0; i < Constant::dailyReward.size(); ++i) {
        const std::string day = std::to_string(i + 1);
        GameObject* tile = AddPanel(
            days, {.name = "Day" + day, .place = tiles[static_cast<int>(i)], .sprite = "day_tile", .color = kRow});
        auto* entry = tile->AddComponent<DailyRewardBtnListner>();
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
        AddPicture(
            tile,
            {.name = "Coin", .place = TopLeft({40.0f, 45.0f}, {70.0f, 70.0f}), .sprite = i < 3 ? "coin" : "coin_pile"});
        entry->coinsTxt = AddLabel(tile, {.name = "Coins",
                                          .place = TopLeft({0.0f, 125.0f}, {kTileWidth, 30.0f}),
                                          .text = std::to_string(Constant::dailyReward[i]) + "Coins",
                                          .fontSize = 20,
                                          .color = kTitle,
                                          .bold = true});
        entry->statusTxt = AddLabel(tile, {.name = "Status",
                                           .place = TopLeft({0.0f, 165.0f}, {kTileWidth, 30.0f}),
                                           .text = "Locked",
                                           .fontSize = 22,
                                           .color = kTitle,
                                           .bold = true});
        GameObject* claimed = AddPanel(
            tile,
            {.name = "Claimed", .place = TopLeft({45.0f, 190.0f}, {60.0f, 45.0f}), .sprite = "tick", .color = kGreen});
        claimed->SetActive(false);
        entry->claimNowObj = Ref(glow);
        entry->claimedImg = Ref(claimed);
    }

    // Claim and close share one place; the video offer stands beside them.
    engine::Button* claim = Bind(AddButton(window, {.name = "ClaimBtn",
                                                    .place = TopLeft({260.0f, 400.0f}, {300.0f, 80.0f}),
                                                    .caption = "CLAIM",
                                                    .color = kGreen,
                                                    .sprite = "button_green"}),
                                 daily, &DailyRewardListner::OnPress_Claim);
    engine::Button* close = Bind(AddButton(window, {.name = "CloseBtn",
                                                    .place = TopLeft({260.0f, 400.0f}, {300.0f, 80.0f}),
                                                    .caption = "CLOSE",
                                                    .color = kRed,
                                                    .sprite = "button_red"}),
                                 daily, &DailyRewardListner::OnPress_Close);
    engine::Button* video = Bind(AddButton(window, {.name = "NextDayVideoBtn",
                                                    .place = TopLeft({620.0f, 400.0f}, {340.0f, 80.0f}),
                                                    .caption = "NEXT DAY NOW",
                                                    .color = kOrange,
                                                    .sprite = "button_orange"}),
                                 daily, &DailyRewardListner::OnPress_WatchVideo);
    AddPicture(video->gameObject(),
               {.name = "VideoIcon", .place = TopLeft({10.0f, 20.0f}, {40.0f, 40.0f}), .sprite = "video"});
    close->gameObject()->SetActive(false);
    video->gameObject()->SetActive(false);
    AddLabel(window, {.name = "Hint",
                      .place = TopLeft({0.0f, 510.0f}, {windowSize.x, 40.0f}),
                      .text = "COME BACK EVERY DAY FOR BIGGER REWARDS",
                      .fontSize = 22});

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

    engine::Handle<engine::Button>* buttons[] = {&achievements->KillsBtn, &achievements->LevelBtn,
                                                 &achievements->CollectLetterBtn};
    engine::Handle<engine::Text>* counts[] = {&achievements->KillsResultText, &achievements->LevelResultText,
                                              &achievements->CollectLetterResultText};
    engine::Handle<engine::Image>* bars[] = {&achievements->KillsFillBar, &achievements->LevelFillBar,
                                             &achievements->LettersFillBar};
    for (int i = 0; i < 3; ++i) {
        const AchievementRow& row = kAchievementRows[i];
        GameObject* r = AddPanel(window,
                                 {.name = row.name, .place = kAchievementRowPlaces[i], .sprite = "row", .color = kRow});
        AddPicture(r, {.name = "Icon", .place = TopLeft({15.0f, 20.0f}, {100.0f, 100.0f}), .sprite = row.icon});
        AddLabel(r, {.name = "Name",
                     .place = TopLeft({130.0f, 12.0f}, {520.0f, 40.0f}),
                     .text = row.title,
                     .fontSize = 28,
                     .bold = true});
        AddLabel(r, {.name = "Reward",
                     .place = TopLeft({130.0f, 52.0f}, {520.0f, 30.0f}),
                     .text = row.reward,
                     .fontSize = 20,
                     .color = kTitle});
        GameObject* barBack = AddPanel(
            r, {.name = "Bar", .place = TopLeft({130.0f, 96.0f}, {400.0f, 24.0f}), .color = kBarBack});
        GameObject* fillObj = Widget(barBack, "Fill", {0.0f, 0.0f}, {400.0f, 24.0f});
        engine::Image* fill = Picture(fillObj, "bar_fill", kGreen, false);
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->fillAmount = 0.0f;
        *bars[i] = fill;
        *counts[i] = AddLabel(r, {.name = "Count",
                                  .place = TopLeft({540.0f, 90.0f}, {70.0f, 36.0f}),
                                  .text = "0",
                                  .fontSize = 24,
                                  .bold = true});
        AddLabel(r,
                 {.name = "Goal", .place = TopLeft({610.0f, 90.0f}, {90.0f, 36.0f}), .text = row.goal, .fontSize = 24});
        AddPicture(
            r, {.name = "RewardIcon", .place = TopLeft({700.0f, 20.0f}, {100.0f, 100.0f}), .sprite = row.rewardSprite});
        *buttons[i] = Bind(AddButton(r, {.name = "CollectBtn",
                                         .place = TopLeft({820.0f, 35.0f}, {200.0f, 70.0f}),
                                         .caption = "Locked",
                                         .color = kGreen,
                                         .sprite = "button_green"}),
                           achievements, row.collect);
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
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 15.0f}, {windowSize.x, 60.0f}),
                      .text = isGameplay ? "PAUSED" : "SETTINGS",
                      .fontSize = 40,
                      .color = kTitle,
                      .bold = true});

    // Each switch is two buttons in one place: the lit one turns it off, the dark one on.
    struct Switch {
        const char* name;
        void (SettingsController::*set)(float);
        engine::Handle<GameObject>* on;
        engine::Handle<GameObject>* off;
    };
    const Switch switches[] = {
        {"Music", &SettingsController::onPressMusicOnOff, &settings->OnMusic, &settings->OffMusic},
        {"Sound", &SettingsController::onPressSoundOnOff, &settings->OnSound, &settings->OffSound}};
    for (int i = 0; i < 2; ++i) {
        std::string caption = switches[i].name;
        for (auto& ch : caption) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        AddLabel(window, {.name = std::string(switches[i].name) + "Label",
                          .place = kSwitchCaptions[i],
                          .text = caption,
                          .fontSize = 32,
                          .bold = true});
        engine::Button* on = Bind(AddButton(window, {.name = std::string(switches[i].name) + "On",
                                                     .place = kSwitchButtons[i],
                                                     .caption = "ON",
                                                     .sprite = "switch_on"}),
                                  settings, switches[i].set, engine::Value(0.0f));
        engine::Button* off = Bind(AddButton(window, {.name = std::string(switches[i].name) + "Off",
                                                      .place = kSwitchButtons[i],
                                                      .caption = "OFF",
                                                      .sprite = "switch_off"}),
                                   settings, switches[i].set, engine::Value(1.0f));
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
    Bind(AddButton(
             window,
             {.name = "CloseBtn", .place = exits[2], .caption = "RESUME", .color = kGreen, .sprite = "button_green"}),
         pause, &GamePuased::Handle_CloseBtn);
    engine::AnchorToEdges(root);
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
