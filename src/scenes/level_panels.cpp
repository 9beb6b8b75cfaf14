// The level panels, top-down as they are drawn: the on-screen pieces of play first, then the
// full-screen panels, then the offer pop-ups, the loading panel last (over everything).
#include "scenes/level_panels.h"

#include <array>
#include <string>
#include <vector>

#include "level/fail_stats.h"
#include "level/npc_spawner.h"
#include "level_ui/complete_reward.h"
#include "level_ui/move_object.h"
#include "level_ui/power_ups.h"
#include "level_ui/reward_progress.h"
#include "level_ui/special_offer.h"
#include "level_ui/trialpop_up_handler.h"
#include "level_ui/ui_manager.h"
#include "platform/core/renderers.h"
#include "platform/core/world.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/menu_side_panels.h"
#include "profile/game_catalogue.h"
#include "scenes/scene_build.h"

namespace scenes {
namespace {

// ---- the offer cycle and the kill announcements
constexpr float kOfferInterval = 40.0f;  // seconds of play before each countdown
const std::vector<std::string> kDeathTexts = {
    "PERFECT!", "AMAZING!", "FANTASTIC!", "DIE CAT!",  // one per death sound, same order
    "HEAD SHOT!",                                      // entry 4, the head shot
};
constexpr int32_t kFirstPraise = 0;
constexpr int32_t kPraiseEnd = 4;  // exclusive: the head shot is never drawn at random

// ---- the weapon trial: the guns its buttons offer, named as the catalogue names them
constexpr std::array<int32_t, 3> kTrialGuns = {1, 3, 9};

// ---- the complete panel
constexpr std::array<const char*, 5> kRowLabels = {"x1", "x3", "x5", "x8", "x10"};
constexpr float kRowStepSeconds = 0.5f;
struct SliderZone {
    float from, to;  // local x, measured from the bar's middle
    const char* label;
    Color color;
};
const std::array<SliderZone, 5> kSliderZones = {{
    {-268.0f, -170.0f, "x2", {0.3f, 0.55f, 0.9f, 1.0f}},
    {-170.0f, -62.0f, "x3", {0.25f, 0.7f, 0.4f, 1.0f}},
    {-62.0f, 49.0f, "x5", {0.95f, 0.7f, 0.15f, 1.0f}},
    {49.0f, 158.0f, "x3", {0.25f, 0.7f, 0.4f, 1.0f}},
    {158.0f, 269.0f, "x2", {0.3f, 0.55f, 0.9f, 1.0f}},
}};
constexpr float kSliderEnds = 260.0f;    // the pointer turns at -260 and 260
constexpr float kSliderSpeed = 520.0f;   // canvas units per second
constexpr const char* kSliderBonus = "500";  // the coins the slider multiplies

// ---- the gun the progress panel uncovers
constexpr int kRewardGun = 2;  // the gun the reward progress uncovers

// ---- look
const Color kDim{0.0f, 0.0f, 0.0f, 0.72f};
const Color kWindow{0.14f, 0.12f, 0.22f, 0.97f};
const Color kCard{0.22f, 0.2f, 0.34f, 1.0f};
const Color kGreen{0.2f, 0.72f, 0.32f, 1.0f};
const Color kOrange{0.95f, 0.55f, 0.15f, 1.0f};
const Color kBlue{0.2f, 0.45f, 0.85f, 1.0f};
const Color kGrey{0.42f, 0.42f, 0.48f, 1.0f};
const Color kRed{0.8f, 0.18f, 0.18f, 1.0f};
const Color kCover{0.02f, 0.02f, 0.03f, 1.0f};
const Color kAim{1.0f, 1.0f, 1.0f, 0.55f};

// ================================================================ widgets

// A picture on a new widget placed as Widget() places it, keeping its sprite's proportions.
engine::Image* FitPicture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size,
                          Color color = kWhite) {
    auto* image = Picture(Widget(parent, name, at, size), sprite, color);
    image->preserveAspect = true;
    return image;
}

// A button: a tinted face, an optional icon on its left, a caption, bound to `op` of `target`.
engine::Button* MakeButton(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, Color face,
                           const std::string& caption, engine::Component* target, const std::string& op,
                           engine::Value arg = {}, const std::string& icon = {}) {
    GameObject* o = Widget(parent, name, at, size);
    Picture(o, "button", face, true);
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.Bind(target, op, std::move(arg));
    float textLeft = 0.0f;
    if (!icon.empty()) {
        const float side = size.y * 0.6f;
        FitPicture(o, "Icon", icon, {size.y * 0.25f, (size.y - side) / 2.0f}, {side, side});
        textLeft = size.y * 0.25f + side;
    }
    BoldLabel(o, "Caption", caption, {textLeft, 0.0f}, {size.x - textLeft, size.y}, static_cast<int>(size.y * 0.4f));
    return button;
}

// A dimmed full-screen panel that takes every tap, with a window in the middle.
GameObject* Modal(GameObject* parent, const std::string& name, Vec2 windowSize, GameObject** window) {
    GameObject* panel = FullWidget(parent, name);
    Picture(panel, "", kDim, true);
    *window = CentredWidget(panel, "Window", {0.0f, 0.0f}, windowSize);
    Picture(*window, "panel", kWindow);
    panel->SetActive(false);
    return panel;
}

// ================================================================ pieces of play

// Brackets round the middle of the screen, where a monster draws the automatic fire.
GameObject* BuildAimOverlay(GameObject* root) {
    GameObject* aim = FullWidget(root, "AimCanvas");
    constexpr float kHalf = 90.0f, kArm = 34.0f, kThick = 4.0f;
    const Vec2 centre{640.0f, 360.0f};
    const std::array<Vec2, 4> corners = {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 c = centre + corners[i] * kHalf;
        const float x0 = corners[i].x < 0 ? c.x : c.x - kArm;
        const float y0 = corners[i].y < 0 ? c.y : c.y - kArm;
        FitPicture(aim, "Across" + std::to_string(i), "", {x0, corners[i].y < 0 ? c.y : c.y - kThick}, {kArm, kThick},
                   kAim);
        FitPicture(aim, "Down" + std::to_string(i), "", {corners[i].x < 0 ? c.x : c.x - kThick, y0}, {kThick, kArm},
                   kAim);
    }
    return aim;
}

GameObject* BuildBossPanel(GameObject* root, UI_Manager* ui) {
    GameObject* panel = Widget(root, "BossPanel", {980.0f, 172.0f}, {280.0f, 110.0f});
    Picture(panel, "panel", Color{0.35f, 0.05f, 0.08f, 0.85f});
    for (int i = 0; i < 3; ++i) {
        engine::Image* portrait = FitPicture(panel, "BossImg" + std::to_string(i), "boss_" + std::to_string(i),
                                             {10.0f, 10.0f}, {90.0f, 90.0f});
        portrait->gameObject()->SetActive(false);
        ui->BossImgs.push_back(portrait->gameObject());
    }
    BoldLabel(panel, "Caption", "BOSS FIGHT", {108.0f, 12.0f}, {164.0f, 34.0f}, 22, kGold);
    ui->BossNameText = BoldLabel(panel, "BossNameText", "", {108.0f, 50.0f}, {164.0f, 48.0f}, 22);
    panel->SetActive(false);
    return panel;
}

GameObject* BuildLetterCounter(GameObject* root, UI_Manager* ui) {
    GameObject* counter = Widget(root, "LetterCounter", {850.0f, 108.0f}, {170.0f, 52.0f});
    Picture(counter, "", kHudBack);
    BoldLabel(counter, "Caption", "LETTERS", {6.0f, 0.0f}, {100.0f, 52.0f}, 18);
    ui->RemainingCoinBox = BoldLabel(counter, "RemainingCoinBox", "5", {106.0f, 0.0f}, {58.0f, 52.0f}, 30, kGold);
    return counter;
}

// One boost button: its picture, a video mark, and the badge with the seconds left.
engine::Button* BuildBoostButton(GameObject* parent, const std::string& name, float y, const std::string& sprite,
                                 const std::string& caption, PowerUps* powerUps, const std::string& op,
                                 engine::Handle<engine::Text>* badgeText) {
    GameObject* o = Widget(parent, name, {20.0f, y}, {80.0f, 80.0f});
    Picture(o, "button", Color{0.1f, 0.1f, 0.15f, 0.8f}, true);
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.Bind(powerUps, op);
    FitPicture(o, "Icon", sprite, {16.0f, 6.0f}, {48.0f, 48.0f});
    BoldLabel(o, "Caption", caption, {0.0f, 54.0f}, {80.0f, 22.0f}, 15);
    FitPicture(o, "Video", "video", {58.0f, 4.0f}, {20.0f, 20.0f}, kGold);
    GameObject* badge = Widget(o, "Badge", {52.0f, -12.0f}, {38.0f, 38.0f});
    Picture(badge, "circle", kRed);
    *badgeText = BoldLabel(FullWidget(badge, "Seconds"), "60", 18);
    badge->SetActive(false);
    return button;
}

// A short flash at the player's feet when a boost starts; it follows the player and goes.
engine::Template BoostEffect(const std::string& name, Color color) {
    return {name, [name, color] {
                engine::World& world = engine::World::Current();
                GameObject* player = world.FindWithTag("Player");
                GameObject* effect = world.CreateObject(name, player);
                auto* ring = effect->AddComponent<engine::MeshRenderer>();
                ring->shape = engine::Shape::Cylinder;
                ring->size = Vec3(2.4f, 0.06f, 2.4f);
                ring->offset = Vec3(0.0f, 0.05f, 0.0f);
                ring->material.color = Color{color.r, color.g, color.b, 0.6f};
                ring->material.transparent = true;
                ring->castShadows = false;
                world.Destroy(effect, 1.5f);
                return effect;
            }};
}

GameObject* BuildPowerUps(GameObject* root) {
    GameObject* group = FullWidget(root, "PowerUps");
    auto* powerUps = group->AddComponent<PowerUps>();
    // One button per power-up of the catalogue, down the left edge.
    float y = 176.0f;
    for (const catalogue::PowerUp& p : catalogue::PowerUps()) {
        PowerUps::Slot slot = powerUps->SlotOf(p.kind);
        *slot.button = BuildBoostButton(group, p.button, y, p.picture, p.caption, powerUps, p.buyOp, slot.text);
        *slot.effect = BoostEffect(p.effectName, p.effect);
        y += 90.0f;
    }
    return group;
}

GameObject* BuildOfferBanner(GameObject* root, UI_Manager* ui) {
    GameObject* banner = Widget(root, "TimeAd", {420.0f, 636.0f}, {440.0f, 56.0f});
    Picture(banner, "panel", Color{0.1f, 0.08f, 0.2f, 0.85f});
    FitPicture(banner, "Gift", "gift", {10.0f, 6.0f}, {44.0f, 44.0f}, kGold);
    ui->timeAdText = BoldLabel(banner, "TimeAdText", "", {60.0f, 0.0f}, {370.0f, 56.0f}, 24);
    banner->SetActive(false);
    return banner;
}

// ================================================================ full-screen panels

GameObject* BuildFailPanel(GameObject* root, UI_Manager* ui) {
    GameObject* window = nullptr;
    GameObject* panel = Modal(root, "FailPanel", {640.0f, 460.0f}, &window);
    BoldLabel(window, "Title", "YOU DIED", {0.0f, 24.0f}, {640.0f, 70.0f}, 52, kRed);
    BoldLabel(window, "KillsCaption", "MONSTERS KILLED", {0.0f, 110.0f}, {640.0f, 36.0f}, 24);
    // The kills are filled in as the panel opens.
    auto* stats = panel->AddComponent<FailStats>();
    stats->killedText = BoldLabel(window, "KilledText", "0", {0.0f, 150.0f}, {640.0f, 70.0f}, 56, kGold);
    MakeButton(window, "ReviveBtn", {120.0f, 250.0f}, {400.0f, 84.0f}, kGreen, "REVIVE  +200 HP", ui,
               "Handle_RevivePlayer", {}, "video");
    MakeButton(window, "NoThanksBtn", {220.0f, 360.0f}, {200.0f, 60.0f}, kGrey, "NO THANKS", ui,
               "Handler_Fail_NoThanks");
    return panel;
}

GameObject* BuildRewardProgressPanel(GameObject* root) {
    GameObject* window = nullptr;
    GameObject* panel = Modal(root, "RewardProgress", {720.0f, 520.0f}, &window);
    auto* progress = panel->AddComponent<RewardProgress>();
    BoldLabel(window, "Title", "NEW GUN UNLOCKING", {0.0f, 20.0f}, {720.0f, 60.0f}, 40, kGold);

    GameObject* frame = Widget(window, "GunFrame", {160.0f, 95.0f}, {400.0f, 200.0f});
    Picture(frame, "panel", kCard);
    // Partly covered: the gun with a dark cover over it that shrinks towards the right.
    progress->RewardImg1 =
        FitPicture(frame, "RewardImg1", catalogue::GunPicture(kRewardGun), {20.0f, 10.0f}, {360.0f, 180.0f})->gameObject();
    engine::Image* cover = FitPicture(frame, "BlackGunImg", catalogue::GunPicture(kRewardGun), {20.0f, 10.0f}, {360.0f, 180.0f}, kCover);
    cover->fillMethod = engine::FillMethod::Horizontal;
    cover->fillOrigin = 1;
    progress->BlackGunImg = cover;
    // Fully uncovered: the gun under a glow.
    GameObject* uncovered = Widget(frame, "RewardImg", {0.0f, 0.0f}, {400.0f, 200.0f});
    FitPicture(uncovered, "Glow", "star", {150.0f, 0.0f}, {100.0f, 100.0f}, Color{1.0f, 0.9f, 0.4f, 0.5f});
    FitPicture(uncovered, "Gun", catalogue::GunPicture(kRewardGun), {20.0f, 10.0f}, {360.0f, 180.0f});
    uncovered->SetActive(false);
    progress->RewardImg = uncovered;

    progress->percentageText = BoldLabel(window, "PercentageText", "0%", {0.0f, 305.0f}, {720.0f, 60.0f}, 44);
    engine::Button* claim = MakeButton(window, "ClaimBtn", {110.0f, 390.0f}, {300.0f, 80.0f}, kGreen, "CLAIM GUN",
                                       progress, "OnPress_ClaimButton", {}, "video");
    engine::Button* decline = MakeButton(window, "NoThanksBtn", {440.0f, 400.0f}, {180.0f, 60.0f}, kGrey, "NO THANKS",
                                         progress, "OnPress_NoThanks");
    // Offered only once the gun is fully uncovered; the panel moves on by itself before that.
    claim->gameObject()->SetActive(false);
    decline->gameObject()->SetActive(false);
    progress->claimButton = claim->gameObject();
    progress->NoThanksBtn = decline->gameObject();
    return panel;
}

void BuildMultiplierRow(GameObject* window, CompleteReward* payout) {
    GameObject* row = Widget(window, "MultiplierRow", {100.0f, 270.0f}, {700.0f, 80.0f});
    constexpr float kTile = 120.0f, kGap = 25.0f;
    for (size_t i = 0; i < kRowLabels.size(); ++i) {
        const float x = static_cast<float>(i) * (kTile + kGap);
        GameObject* glow = Widget(row, "Glow" + std::to_string(i), {x, 0.0f}, {kTile, 80.0f});
        Picture(glow, "panel", kGold);
        glow->SetActive(false);
        payout->glows.push_back(glow);
        GameObject* tile = Widget(row, "Tile" + std::to_string(i), {x + 6.0f, 6.0f}, {kTile - 12.0f, 68.0f});
        Picture(tile, "panel", kCard);
        BoldLabel(FullWidget(tile, "Label"), kRowLabels[i], 34);
    }
}

void BuildSlider(GameObject* window) {
    BoldLabel(window, "SliderCaption", "STOP THE ARROW FOR A BONUS", {0.0f, 442.0f}, {900.0f, 30.0f}, 22, kGold);
    GameObject* bar = Widget(window, "SliderBar", {182.0f, 478.0f}, {537.0f, 48.0f});
    Picture(bar, "", Color{0.05f, 0.05f, 0.08f, 1.0f});
    for (size_t i = 0; i < kSliderZones.size(); ++i) {
        const SliderZone& zone = kSliderZones[i];
        GameObject* o = CentredWidget(bar, "Zone" + std::to_string(i), {(zone.from + zone.to) / 2.0f, 0.0f},
                                      {zone.to - zone.from - 2.0f, 44.0f});
        Picture(o, "", zone.color);
        BoldLabel(FullWidget(o, "Label"), zone.label, 24);
    }
    GameObject* pointer = CentredWidget(bar, "Pointer", {0.0f, 0.0f}, {14.0f, 64.0f});
    Picture(pointer, "", kWhite);
    auto* slider = pointer->AddComponent<MoveObject>();
    slider->ObjectSpeed = kSliderSpeed;
    slider->Positions.push_back(CentredWidget(bar, "LeftEnd", {-kSliderEnds, 0.0f}, {1.0f, 1.0f}));
    slider->Positions.push_back(CentredWidget(bar, "RightEnd", {kSliderEnds, 0.0f}, {1.0f, 1.0f}));

    BoldLabel(window, "BonusCaption", "BONUS", {176.0f, 538.0f}, {96.0f, 48.0f}, 22);
    FitPicture(window, "BonusCoin", "coin", {282.0f, 546.0f}, {32.0f, 32.0f});
    slider->Val = BoldLabel(window, "Val", kSliderBonus, {316.0f, 538.0f}, {72.0f, 48.0f}, 26, kGold);
    FitPicture(window, "Arrow", "arrow_right", {392.0f, 548.0f}, {28.0f, 28.0f});
    FitPicture(window, "AdCoin", "coin", {426.0f, 546.0f}, {32.0f, 32.0f});
    slider->CoinText = BoldLabel(window, "CoinText", "0", {460.0f, 538.0f}, {110.0f, 48.0f}, 30, kGold);
    MakeButton(window, "StopBtn", {579.0f, 536.0f}, {140.0f, 52.0f}, kOrange, "STOP", slider, "StopSliderFn", {},
               "video");
}

GameObject* BuildCompletePanel(GameObject* root, UI_Manager* ui) {
    GameObject* window = nullptr;
    GameObject* panel = Modal(root, "CompletePanel", {900.0f, 690.0f}, &window);
    auto* payout = panel->AddComponent<CompleteReward>();
    payout->delay = kRowStepSeconds;
    BoldLabel(window, "Title", "LEVEL COMPLETE", {0.0f, 14.0f}, {900.0f, 64.0f}, 48, kGold);

    const std::array<const char*, 3> captions = {"KILLS", "HEAD SHOTS", "BEST"};
    std::array<engine::Text*, 3> values{};
    for (size_t i = 0; i < captions.size(); ++i) {
        const float x = 60.0f + 270.0f * static_cast<float>(i);
        GameObject* box = Widget(window, std::string("Stat") + std::to_string(i), {x, 88.0f}, {240.0f, 82.0f});
        Picture(box, "panel", kCard);
        BoldLabel(box, "Caption", captions[i], {0.0f, 4.0f}, {240.0f, 30.0f}, 20);
        values[i] = BoldLabel(box, "Value", "0", {0.0f, 34.0f}, {240.0f, 44.0f}, 32, kGold);
    }
    values[0]->gameObject()->name = "KilledText";
    values[1]->gameObject()->name = "HeadShot";
    values[2]->gameObject()->name = "HigestScore";
    payout->killedText = values[0];
    payout->HeadShot = values[1];
    payout->higestScore = values[2];

    FitPicture(window, "RewardCoin", "coin", {330.0f, 190.0f}, {56.0f, 56.0f});
    payout->rewardText = BoldLabel(window, "RewardText", "0", {392.0f, 180.0f}, {260.0f, 76.0f}, 56, kGold);
    BuildMultiplierRow(window, payout);
    MakeButton(window, "MultiplyBtn", {300.0f, 362.0f}, {300.0f, 70.0f}, kGreen, "MULTIPLY", payout,
               "HandleRewardedVideo", {}, "video");
    BuildSlider(window);
    // The ways out sit beside Multiply, clear of the banner strip along the bottom edge.
    MakeButton(window, "HomeBtn", {40.0f, 365.0f}, {200.0f, 64.0f}, kBlue, "HOME", ui, "Handler_Home", {}, "home");
    MakeButton(window, "NoThanksBtn", {660.0f, 365.0f}, {200.0f, 64.0f}, kGrey, "NO THANKS", ui, "Handler_NoThanks");
    return panel;
}

// ================================================================ offer pop-ups

GameObject* BuildTrialPopUp(GameObject* root) {
    GameObject* window = nullptr;
    GameObject* panel = Modal(root, "TrialpopUp", {800.0f, 500.0f}, &window);
    auto* trial = panel->AddComponent<TrialpopUpHandler>();
    BoldLabel(window, "Title", "TRY A NEW GUN!", {0.0f, 20.0f}, {800.0f, 60.0f}, 44, kGold);
    Label(window, "Subtitle", "WATCH A VIDEO AND FIGHT WITH IT NOW", {0.0f, 80.0f}, {800.0f, 34.0f}, 22);
    for (size_t i = 0; i < kTrialGuns.size(); ++i) {
        const int32_t gun = kTrialGuns[i];
        const float x = 40.0f + 250.0f * static_cast<float>(i);
        GameObject* card = Widget(window, "Gun" + std::to_string(gun), {x, 130.0f}, {220.0f, 240.0f});
        Picture(card, "panel", kCard, true);
        auto* button = card->AddComponent<engine::Button>();
        button->onClick.Bind(trial, "onPress_TrialpopUpGuns", engine::Value(gun));
        FitPicture(card, "Picture", catalogue::GunPicture(gun), {10.0f, 20.0f}, {200.0f, 100.0f});
        BoldLabel(card, "Name", catalogue::GunAt(gun).name, {0.0f, 130.0f}, {220.0f, 36.0f}, 20);
        GameObject* strip = Widget(card, "Try", {20.0f, 176.0f}, {180.0f, 50.0f});
        Picture(strip, "button", kGreen);
        FitPicture(strip, "Video", "video", {14.0f, 10.0f}, {30.0f, 30.0f});
        BoldLabel(strip, "Caption", "TRY", {50.0f, 0.0f}, {120.0f, 50.0f}, 24);
    }
    MakeButton(window, "NoThanksBtn", {300.0f, 408.0f}, {200.0f, 60.0f}, kGrey, "NO THANKS", trial, "onPress_NoThanks");
    return panel;
}

GameObject* BuildSpecialOffer(GameObject* root) {
    GameObject* window = nullptr;
    GameObject* panel = Modal(root, "SpecialOfferPanel", {760.0f, 500.0f}, &window);
    auto* offer = panel->AddComponent<SpecialOffer>();
    BoldLabel(window, "Title", "SPECIAL OFFER", {0.0f, 20.0f}, {760.0f, 60.0f}, 44, kGold);
    Label(window, "Subtitle", "3 IN 1: EVERY BOOST FOR 60 SECONDS", {0.0f, 80.0f}, {760.0f, 34.0f}, 22);
    const auto items = catalogue::PowerUps();
    for (size_t i = 0; i < items.size(); ++i) {
        const float x = 40.0f + 235.0f * static_cast<float>(i);
        GameObject* card = Widget(window, std::string("Item") + std::to_string(i), {x, 130.0f}, {210.0f, 200.0f});
        Picture(card, "panel", kCard);
        FitPicture(card, "Icon", items[i].picture, {55.0f, 20.0f}, {100.0f, 100.0f});
        BoldLabel(card, "Caption", items[i].offerCaption, {0.0f, 140.0f}, {210.0f, 40.0f}, 24);
    }
    MakeButton(window, "ClaimBtn", {230.0f, 350.0f}, {300.0f, 74.0f}, kGreen, "CLAIM ALL", offer, "onPress_Claim", {},
               "video");
    MakeButton(window, "NoThanksBtn", {280.0f, 432.0f}, {200.0f, 54.0f}, kGrey, "NO THANKS", offer, "onPress_NoThanks");
    return panel;
}

GameObject* BuildLoadingPanel(GameObject* root, UI_Manager* ui) {
    GameObject* panel = FullWidget(root, "LoadingPanel");
    Picture(panel, "", Color{0.05f, 0.05f, 0.08f, 1.0f}, true);
    BoldLabel(panel, "Title", "MONSTER RING", {340.0f, 220.0f}, {600.0f, 80.0f}, 56, kGold);
    GameObject* back = Widget(panel, "BarBack", {340.0f, 400.0f}, {600.0f, 28.0f});
    Picture(back, "", kGrey);
    engine::Image* bar = Picture(FullWidget(back, "LoadingBar"), "", kGreen);
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    ui->loadingBar = bar;
    ui->loadingText = BoldLabel(panel, "LoadingText", "LOADING... 0%", {340.0f, 440.0f}, {600.0f, 50.0f}, 30);
    panel->SetActive(false);
    return panel;
}

}  // namespace

GameObject* BuildLevelPanels(GameObject* levelCanvas) {
    // Fields are set before anything wakes; the panels wake only when first shown.
    engine::World::BuildScope scope(engine::World::Current());
    GameObject* root = FullWidget(levelCanvas, "UI_Manager");
    auto* ui = root->AddComponent<UI_Manager>();
    ui->LevelTime = kOfferInterval;
    ui->DeathText = kDeathTexts;
    ui->minRange = kFirstPraise;
    ui->MaxRange = kPraiseEnd;
    ui->settingsPanel = LevelSettingsPanel();
    ui->pausePanel = LevelPausePanel();
    // The weapon slot's icon per gun index.
    for (int gun = 0; gun < catalogue::GunCount(); ++gun) ui->NewGunSkins.push_back(catalogue::GunPicture(gun));

    ui->AimCanvas = BuildAimOverlay(root);
    ui->DieStateText = BoldLabel(root, "DieStateText", "", {340.0f, 196.0f}, {600.0f, 72.0f}, 48, kGold);
    BuildLetterCounter(root, ui);
    ui->BossPanel = BuildBossPanel(root, ui);
    BuildPowerUps(root);
    GameObject* settings = Widget(root, "SettingsBtn", {20.0f, 96.0f}, {64.0f, 64.0f});
    Picture(settings, "settings", kWhite, true);
    settings->AddComponent<engine::Button>()->onClick.Bind(ui, "OpenSettings");
    GameObject* pause = Widget(root, "PauseBtn", {100.0f, 104.0f}, {52.0f, 52.0f});
    Picture(pause, "pause", kWhite, true);
    pause->AddComponent<engine::Button>()->onClick.Bind(ui, "OpenPause");
    ui->timeAd = BuildOfferBanner(root, ui);

    ui->failPanel = BuildFailPanel(root, ui);
    BuildRewardProgressPanel(root);
    BuildCompletePanel(root, ui);

    ui->TrialpopUp = BuildTrialPopUp(root);
    ui->SpecialOfferPanel = BuildSpecialOffer(root);
    ui->LoadingPanel = BuildLoadingPanel(root, ui);
    return root;
}

void ConnectLevelPanels(GameObject* panels, const LevelPanelLinks& links) {
    if (!panels) return;
    auto* ui = panels->GetComponent<UI_Manager>();
    auto* powerUps = panels->GetComponentInChildren<PowerUps>(true);
    if (NPCSpawner* spawner = links.spawner) {
        spawner->completePanel = panels->Find("CompletePanel");
        spawner->RewardProgress = panels->Find("RewardProgress");
        if (!spawner->Loading && ui) spawner->Loading = ui->LoadingPanel;
    }
    if (engine::ThirdPersonController* player = links.player) {
        if (ui) {
            ui->tp = player;
            player->onDeath.Bind(ui, "OnFailPanel");
        }
        if (powerUps) powerUps->playerScr = player;
    }
    if (links.wordMission) {
        if (GameObject* counter = panels->Find("LetterCounter")) {
            counter->SetParent(links.wordMission, false);
            if (auto* rect = counter->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {410.0f, 32.0f};
        }
    }
}

}  // namespace scenes
