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
#include "profile/game_catalogue.h"
#include "scenes/menu_side_panels.h"
#include "scenes/scene_build.h"

namespace scenes {
namespace {

// ---- the offer cycle and the kill announcements
constexpr float kOfferInterval = 40.0f;  // seconds of play before each countdown
// Read by index, so the order matters: BuildLevelPanels copies the list and the range below into
// UI_Manager together.
const std::vector<std::string> kDeathTexts = {
    "PERFECT!",   "AMAZING!", "FANTASTIC!", "DIE CAT!",  // one per death sound, same order
    "HEAD SHOT!",                                        // entry 4, the head shot
};
// With the end exclusive, the range 0 to 4 draws entries 0, 1, 2 and 3. A new praise belongs
// before the head shot, and then kPraiseEnd and the head shot's index both grow by one.
constexpr int32_t kFirstPraise = 0;
constexpr int32_t kPraiseEnd = 4;  // exclusive: the head shot is never drawn at random

// ---- the weapon trial: the guns its buttons offer, named as the catalogue names them
constexpr std::array<int32_t, 3> kTrialGuns = {1, 3, 9};

// ---- the complete panel
constexpr std::array<const char*, 5> kRowLabels = {"x1", "x3", "x5", "x8", "x10"};
constexpr float kRowStepSeconds = 0.5f;
// The bounds are in the frame the pointer moves in, as both are children of the bar, so a zone can
// be compared directly with the pointer's local position.
struct SliderZone {
    float from, to;  // local x, measured from the bar's middle
    const char* label;
    Color color;
};
// Neighbours share a border, and the span from -268 to 269 is 537, the width BuildSlider gives the
// bar. The table is used here to draw: MoveObject gets the end points, the speed and two labels
// but not these bounds, so moving a border here changes what the player sees and not what
// MoveObject is told.
const std::array<SliderZone, 5> kSliderZones = {{
    {-268.0f, -170.0f, "x2", {0.3f, 0.55f, 0.9f, 1.0f}},
    {-170.0f, -62.0f, "x3", {0.25f, 0.7f, 0.4f, 1.0f}},
    {-62.0f, 49.0f, "x5", {0.95f, 0.7f, 0.15f, 1.0f}},
    {49.0f, 158.0f, "x3", {0.25f, 0.7f, 0.4f, 1.0f}},
    {158.0f, 269.0f, "x2", {0.3f, 0.55f, 0.9f, 1.0f}},
}};
// Kept short of the bar's ends: at 260 the 14-wide pointer reaches 267, still inside the half
// width of 268.5.
constexpr float kSliderEnds = 260.0f;        // the pointer turns at -260 and 260
// The ends lie 520 apart, so one crossing takes about one second.
constexpr float kSliderSpeed = 520.0f;       // canvas units per second
constexpr const char* kSliderBonus = "500";  // the coins the slider multiplies

// ---- the gun the progress panel uncovers
constexpr int kRewardGun = 2;  // the gun the reward progress uncovers

// ---- layout
constexpr Place kBossPanel{.anchor = kTopRight, .at = {-20.0f, 172.0f}, .size = {280.0f, 110.0f}};
// The countdown stands above the ad banner's strip along the bottom edge.
constexpr Place kOfferBanner{.anchor = kBottomCentre, .at = {0.0f, -92.0f}, .size = {440.0f, 56.0f}};
constexpr Place kAnnouncement{.anchor = kTopCentre, .at = {0.0f, 196.0f}, .size = {600.0f, 72.0f}};
// First corner, button size, gap: the rows start at y 176, 266 and 356. BuildPowerUps takes them
// in catalogue order, so the order named here holds only while the catalogue keeps it.
constexpr Grid kBoostButtons = Column({20.0f, 176.0f}, {80.0f, 80.0f}, 10.0f);  // speed, damage, health
constexpr Grid kCompleteStats = Row({60.0f, 88.0f}, {240.0f, 82.0f}, 30.0f);    // kills, head shots, best
constexpr Grid kMultiplierGlows = Row({0.0f, 0.0f}, {120.0f, 80.0f}, 25.0f);
// Both rows step by 145 (120 + 25 and 108 + 37), which keeps each tile centred in its glow: the
// third glow starts at 290 and its tile at 296, leaving a rim of 6. If one size or gap changes,
// the other row must be adjusted to the same step.
constexpr Grid kMultiplierTiles = Row({6.0f, 6.0f}, {108.0f, 68.0f}, 37.0f);  // inside the glows
// The three cards end at 40 + 3 * 220 + 2 * 30 = 760, 40 short of the window's 800; a fourth trial
// gun would need smaller cards.
constexpr Grid kTrialCards = Row({40.0f, 130.0f}, {220.0f, 240.0f}, 30.0f);
// One card per catalogue power-up: three end at 720 in a 760-wide window, and a fourth would start
// at 745 and run past the edge.
constexpr Grid kOfferCards = Row({40.0f, 130.0f}, {210.0f, 200.0f}, 25.0f);

// ---- look
const Color kDim{0.0f, 0.0f, 0.0f, 0.72f};
const Color kWindow{0.14f, 0.12f, 0.22f, 0.97f};
const Color kCard{0.22f, 0.2f, 0.34f, 1.0f};
const Color kGreen{0.2f, 0.72f, 0.32f, 1.0f};
const Color kOrange{0.95f, 0.55f, 0.15f, 1.0f};
const Color kBlue{0.2f, 0.45f, 0.85f, 1.0f};
const Color kGrey{0.42f, 0.42f, 0.48f, 1.0f};
const Color kRed{0.8f, 0.18f, 0.18f, 1.0f};
// An opaque, almost black tint for a second copy of the gun, so the part still hidden keeps the
// gun's outline.
const Color kCover{0.02f, 0.02f, 0.03f, 1.0f};
const Color kAim{1.0f, 1.0f, 1.0f, 0.55f};

// ================================================================ widgets

// A dimmed full-screen panel that takes every tap, with a window in the middle.
GameObject* Modal(GameObject* parent, const std::string& name, Vec2 windowSize, GameObject** window) {
    // Callers put their content in the window handed back through the last argument, which must
    // point at a variable, and their component on the returned panel, which is what gets shown and
    // hidden.
    GameObject* panel = FullWidget(parent, name);
    // The final true makes the backdrop take taps, which keeps presses beside the window from
    // reaching the play buttons under it.
    Picture(panel, "", kDim, true);
    *window = CentredWidget(panel, "Window", {0.0f, 0.0f}, windowSize);
    Picture(*window, "panel", kWindow);
    // Switched off during the build, so components added to the panel afterwards wake only when it
    // is first shown, with their fields already filled in.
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
        // With y running down, corner 0 is the top left: 640 - 90 = 550 and 360 - 90 = 270. The
        // opposite corner lands on 730, 450.
        const Vec2 c = centre + corners[i] * kHalf;
        // A place names a bar's top-left point, so on the right the bar must start one arm length
        // earlier: 730 - 34 = 696, ending at 730. The vertical arms do the same at the bottom, and
        // the thickness is taken off likewise below, which keeps the brackets inside the square.
        const float x0 = corners[i].x < 0 ? c.x : c.x - kArm;
        const float y0 = corners[i].y < 0 ? c.y : c.y - kArm;
        AddPicture(aim, {.name = "Across" + std::to_string(i),
                         .place = TopLeft({x0, corners[i].y < 0 ? c.y : c.y - kThick}, {kArm, kThick}),
                         .color = kAim,
                         .keepAspect = true});
        AddPicture(aim, {.name = "Down" + std::to_string(i),
                         .place = TopLeft({corners[i].x < 0 ? c.x : c.x - kThick, y0}, {kThick, kArm}),
                         .color = kAim,
                         .keepAspect = true});
    }
    return aim;
}

// Leaves the panel hidden, with no portrait showing and no name set; UI_Manager receives the
// portraits, the name label and, from the caller, the panel.
GameObject* BuildBossPanel(GameObject* root, UI_Manager* ui) {
    GameObject* panel = AddPanel(
        root,
        {.name = "BossPanel", .place = kBossPanel, .sprite = "panel", .color = Color{0.35f, 0.05f, 0.08f, 0.85f}});
    // The portraits share one place, so no more than one should be active at a time. They are
    // stored in loop order, which makes BossImgs[i] the picture boss_i.
    for (int i = 0; i < 3; ++i) {
        engine::Image* portrait = AddPicture(panel, {.name = "BossImg" + std::to_string(i),
                                                     .place = TopLeft({10.0f, 10.0f}, {90.0f, 90.0f}),
                                                     .sprite = "boss_" + std::to_string(i),
                                                     .keepAspect = true});
        portrait->gameObject()->SetActive(false);
        ui->BossImgs.push_back(portrait->gameObject());
    }
    AddLabel(panel, {.name = "Caption",
                     .place = TopLeft({108.0f, 12.0f}, {164.0f, 34.0f}),
                     .text = "BOSS FIGHT",
                     .fontSize = 22,
                     .color = kGold,
                     .bold = true});
    ui->BossNameText = AddLabel(
        panel,
        {.name = "BossNameText", .place = TopLeft({108.0f, 50.0f}, {164.0f, 48.0f}), .fontSize = 22, .bold = true});
    panel->SetActive(false);
    return panel;
}

// Built under the root with a place of its own, but ConnectLevelPanels finds it by the name
// LetterCounter and moves it under the word mission; renaming it here breaks that lookup.
GameObject* BuildLetterCounter(GameObject* root, UI_Manager* ui) {
    GameObject* counter = AddPanel(
        root, {.name = "LetterCounter", .place = TopLeft({850.0f, 108.0f}, {170.0f, 52.0f}), .color = kHudBack});
    AddLabel(counter, {.name = "Caption",
                       .place = TopLeft({6.0f, 0.0f}, {100.0f, 52.0f}),
                       .text = "LETTERS",
                       .fontSize = 18,
                       .bold = true});
    ui->RemainingCoinBox = AddLabel(counter, {.name = "RemainingCoinBox",
                                              .place = TopLeft({106.0f, 0.0f}, {58.0f, 52.0f}),
                                              .text = "5",
                                              .fontSize = 30,
                                              .color = kGold,
                                              .bold = true});
    return counter;
}

// One boost button: its picture, a video mark, and the badge with the seconds left.
engine::Button* BuildBoostButton(GameObject* parent, const std::string& name, const Place& place,
                                 const std::string& sprite, const std::string& caption, PowerUps* powerUps,
                                 void (PowerUps::*boost)(), engine::Handle<engine::Text>* badgeText) {
    GameObject* o = AddPanel(
        parent,
        {.name = name, .place = place, .sprite = "button", .color = Color{0.1f, 0.1f, 0.15f, 0.8f}, .takesHits = true});
    auto* button = o->AddComponent<engine::Button>();
    Bind(button, powerUps, boost);
    AddPicture(o,
               {.name = "Icon", .place = TopLeft({16.0f, 6.0f}, {48.0f, 48.0f}), .sprite = sprite, .keepAspect = true});
    AddLabel(o, {.name = "Caption",
                 .place = TopLeft({0.0f, 54.0f}, {80.0f, 22.0f}),
                 .text = caption,
                 .fontSize = 14,
                 .bold = true});
    AddPicture(o, {.name = "Video",
                   .place = TopLeft({58.0f, 4.0f}, {20.0f, 20.0f}),
                   .sprite = "video",
                   .color = kGold,
                   .keepAspect = true});
    GameObject* badge = AddPanel(
        o, {.name = "Badge", .place = TopLeft({52.0f, -12.0f}, {38.0f, 38.0f}), .sprite = "circle", .color = kRed});
    *badgeText = AddLabel(badge, {.name = "Seconds", .text = "60", .fontSize = 18, .bold = true});
    // Hidden only after its label has been stored in *badgeText, so PowerUps holds the text before
    // any boost has started. The 60 is just starting text.
    badge->SetActive(false);
    return button;
}

// A short flash at the player's feet when a boost starts; it follows the player and goes.
engine::Template BoostEffect(const std::string& name, Color color) {
    // Returns a recipe and makes nothing yet. Each run of the function creates a new ring; name
    // and colour are captured by value because the function outlives this call.
    return {name, [name, color] {
                engine::World& world = engine::World::Current();
                // Looked up on each run rather than captured, since the template is built with the
                // panels, before ConnectLevelPanels hands over the player.
                GameObject* player = world.FindWithTag("Player");
                GameObject* effect = world.CreateObject(name, player);
                auto* ring = effect->AddComponent<engine::MeshRenderer>();
                ring->shape = engine::Shape::Cylinder;
                ring->size = Vec3(2.4f, 0.06f, 2.4f);
                ring->offset = Vec3(0.0f, 0.05f, 0.0f);
                ring->material.color = Color{color.r, color.g, color.b, 0.6f};
                ring->material.transparent = true;
                ring->castShadows = false;
                // The ring's removal is scheduled for 1.5 seconds later, so whoever spawns it need
                // not clean it up, and must not rely on the returned pointer beyond that time.
                world.Destroy(effect, 1.5f);
                return effect;
            }};
}

// PowerUps sits on a group that spans the whole screen, and the slot for each kind tells the loop
// which of its fields to fill, so no boost is named here.
GameObject* BuildPowerUps(GameObject* root) {
    GameObject* group = FullWidget(root, "PowerUps");
    auto* powerUps = group->AddComponent<PowerUps>();
    // One button per power-up of the catalogue, down the left edge.
    int row = 0;
    for (const catalogue::PowerUp& p : catalogue::PowerUps()) {
        // The slot holds pointers to the button, text and effect to fill in, plus the handler to
        // bind. Writing through them sets up PowerUps directly; a new kind needs an answer from
        // SlotOf as well as a catalogue entry.
        PowerUps::Slot slot = powerUps->SlotOf(p.kind);
        *slot.button = BuildBoostButton(group, p.button, kBoostButtons[row++], p.picture, p.caption, powerUps, slot.buy,
                                        slot.text);
        *slot.effect = BoostEffect(p.effectName, p.effect);
    }
    return group;
}

GameObject* BuildOfferBanner(GameObject* root, UI_Manager* ui) {
    GameObject* banner = AddPanel(
        root, {.name = "TimeAd", .place = kOfferBanner, .sprite = "panel", .color = Color{0.1f, 0.08f, 0.2f, 0.85f}});
    AddPicture(banner, {.name = "Gift",
                        .place = TopLeft({10.0f, 6.0f}, {44.0f, 44.0f}),
                        .sprite = "gift",
                        .color = kGold,
                        .keepAspect = true});
    ui->timeAdText = AddLabel(
        banner, {.name = "TimeAdText", .place = TopLeft({60.0f, 0.0f}, {370.0f, 56.0f}), .fontSize = 24, .bold = true});
    banner->SetActive(false);
    return banner;
}

// ================================================================ full-screen panels

GameObject* BuildFailPanel(GameObject* root, UI_Manager* ui) {
    GameObject* window = nullptr;
    GameObject* panel = Modal(root, "FailPanel", {640.0f, 460.0f}, &window);
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 24.0f}, {640.0f, 70.0f}),
                      .text = "YOU DIED",
                      .fontSize = 52,
                      .color = kRed,
                      .bold = true});
    AddLabel(window, {.name = "KillsCaption",
                      .place = TopLeft({0.0f, 110.0f}, {640.0f, 36.0f}),
                      .text = "MONSTERS KILLED",
                      .fontSize = 24,
                      .bold = true});
    // The kills are filled in as the panel opens.
    auto* stats = panel->AddComponent<FailStats>();
    // The component is on the panel rather than on the label because the panel is what gets
    // switched on, and waking is tied to that.
    stats->killedText = AddLabel(window, {.name = "KilledText",
                                          .place = TopLeft({0.0f, 150.0f}, {640.0f, 70.0f}),
                                          .text = "0",
                                          .fontSize = 56,
                                          .color = kGold,
                                          .bold = true});
    // The +200 is plain caption text and is not taken from Handle_RevivePlayer, so the two have to
    // be kept in step by hand.
    Bind(AddButton(window, {.name = "ReviveBtn",
                            .place = TopLeft({120.0f, 250.0f}, {400.0f, 84.0f}),
                            .caption = "REVIVE  +200 HP",
                            .color = kGreen,
                            .fontSize = 30,
                            .icon = "video",
                            .captionName = "Caption"}),
         ui, &UI_Manager::Handle_RevivePlayer);
    Bind(AddButton(window, {.name = "NoThanksBtn",
                            .place = TopLeft({220.0f, 360.0f}, {200.0f, 60.0f}),
                            .caption = "NO THANKS",
                            .color = kGrey,
                            .captionName = "Caption"}),
         ui, &UI_Manager::Handler_Fail_NoThanks);
    return panel;
}

// Shows one gun in two states that share a frame. While progress is partial, a dark copy lies over
// the picture and shrinks; at the end the glowing version takes over. Both views, the hint and the
// buttons are handed to RewardProgress, which sits on the panel. ConnectLevelPanels later finds
// the panel by its name.
GameObject* BuildRewardProgressPanel(GameObject* root) {
    GameObject* window = nullptr;
    GameObject* panel = Modal(root, "RewardProgress", {720.0f, 520.0f}, &window);
    auto* progress = panel->AddComponent<RewardProgress>();
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 20.0f}, {720.0f, 60.0f}),
                      .text = "NEW GUN UNLOCKING",
                      .fontSize = 40,
                      .color = kGold,
                      .bold = true});

    GameObject* frame = AddPanel(
        window,
        {.name = "GunFrame", .place = TopLeft({160.0f, 95.0f}, {400.0f, 200.0f}), .sprite = "panel", .color = kCard});
    // Partly covered: the gun with a dark cover over it that shrinks towards the right.
    progress->RewardImg1 = AddPicture(frame, {.name = "RewardImg1",
                                              .place = TopLeft({20.0f, 10.0f}, {360.0f, 180.0f}),
                                              .sprite = catalogue::GunPicture(kRewardGun),
                                              .keepAspect = true})
                               ->gameObject();
    // Same sprite, place and size as the picture beneath, so the dark shape lines up with it
    // exactly; any change to one must be made to both.
    engine::Image* cover = AddPicture(frame, {.name = "BlackGunImg",
                                              .place = TopLeft({20.0f, 10.0f}, {360.0f, 180.0f}),
                                              .sprite = catalogue::GunPicture(kRewardGun),
                                              .color = kCover,
                                              .keepAspect = true});
    cover->fillMethod = engine::FillMethod::Horizontal;
    // Fixes the fill to the right edge, so a smaller fillAmount clears the gun from the left: at
    // 0.25 the left three quarters are visible.
    cover->fillOrigin = 1;
    progress->BlackGunImg = cover;
    // Fully uncovered: the gun under a glow.
    GameObject* uncovered = Widget(frame, "RewardImg", {0.0f, 0.0f}, {400.0f, 200.0f});
    AddPicture(uncovered, {.name = "Glow",
                           .place = TopLeft({150.0f, 0.0f}, {100.0f, 100.0f}),
                           .sprite = "star",
                           .color = Color{1.0f, 0.9f, 0.4f, 0.5f},
                           .keepAspect = true});
    AddPicture(uncovered, {.name = "Gun",
                           .place = TopLeft({20.0f, 10.0f}, {360.0f, 180.0f}),
                           .sprite = catalogue::GunPicture(kRewardGun),
                           .keepAspect = true});
    uncovered->SetActive(false);
    progress->RewardImg = uncovered;

    progress->percentageText = AddLabel(window, {.name = "PercentageText",
                                                 .place = TopLeft({0.0f, 305.0f}, {720.0f, 60.0f}),
                                                 .text = "0%",
                                                 .fontSize = 44,
                                                 .bold = true});
    engine::Button* claim = Bind(AddButton(window, {.name = "ClaimBtn",
                                                    .place = TopLeft({110.0f, 390.0f}, {300.0f, 80.0f}),
                                                    .caption = "CLAIM GUN",
                                                    .color = kGreen,
                                                    .icon = "video",
                                                    .captionName = "Caption"}),
                                 progress, &RewardProgress::OnPress_ClaimButton);
    engine::Button* decline = Bind(AddButton(window, {.name = "NoThanksBtn",
                                                      .place = TopLeft({440.0f, 400.0f}, {180.0f, 60.0f}),
                                                      .caption = "NO THANKS",
                                                      .color = kGrey,
                                                      .captionName = "Caption"}),
                                   progress, &RewardProgress::OnPress_NoThanks);
    // Until then the buttons' place says what uncovers the gun.
    progress->coveredHint = AddLabel(window, {.name = "CoveredHint",
                                              .place = TopLeft({40.0f, 390.0f}, {640.0f, 80.0f}),
                                              .text = std::string("EVERY WIN UNCOVERS MORE OF THE ") +
                                                      catalogue::GunAt(kRewardGun).name,
                                              .fontSize = 24})
                                ->gameObject();
    // Offered only once the gun is fully uncovered; the panel moves on by itself before that.
    claim->gameObject()->SetActive(false);
    decline->gameObject()->SetActive(false);
    // The buttons lie between x 110 and 620 at the hint's height, inside its span of 40 to 680, so
    // RewardProgress gets all three objects and should show either the hint or the buttons.
    progress->claimButton = claim->gameObject();
    progress->NoThanksBtn = decline->gameObject();
    return panel;
}

// The row is for display: the multipliers here are label text, and CompleteReward receives just
// the glows. glows[i] belongs to kRowLabels[i], so 0 is x1 and 4 is x10, and reordering the labels
// alone would break that match.
void BuildMultiplierRow(GameObject* window, CompleteReward* payout) {
    GameObject* row = Widget(window, "MultiplierRow", {100.0f, 270.0f}, {700.0f, 80.0f});
    for (size_t i = 0; i < kRowLabels.size(); ++i) {
        // Made before its tile so that the tile covers its middle and only a gold rim is left.
        GameObject* glow = AddPanel(row, {.name = "Glow" + std::to_string(i),
                                          .place = kMultiplierGlows[static_cast<int>(i)],
                                          .sprite = "panel",
                                          .color = kGold});
        glow->SetActive(false);
        payout->glows.push_back(glow);
        GameObject* tile = AddPanel(row, {.name = "Tile" + std::to_string(i),
                                          .place = kMultiplierTiles[static_cast<int>(i)],
                                          .sprite = "panel",
                                          .color = kCard});
        AddLabel(tile, {.text = kRowLabels[i], .fontSize = 34, .bold = true});
    }
}

// Draws the zones, then sets up MoveObject on the pointer with what it needs from here: a speed,
// two end markers, the label with the base bonus and the label that starts at 0. The pointer moves
// inside the bar, between the markers.
void BuildSlider(GameObject* window) {
    AddLabel(window, {.name = "SliderCaption",
                      .place = TopLeft({0.0f, 442.0f}, {900.0f, 30.0f}),
                      .text = "STOP THE ARROW FOR A BONUS",
                      .fontSize = 22,
                      .color = kGold,
                      .bold = true});
    GameObject* bar = AddPanel(window, {.name = "SliderBar",
                                        .place = TopLeft({182.0f, 478.0f}, {537.0f, 48.0f}),
                                        .color = Color{0.05f, 0.05f, 0.08f, 1.0f}});
    for (size_t i = 0; i < kSliderZones.size(); ++i) {
        const SliderZone& zone = kSliderZones[i];
        // A zone is centred on the midpoint of its bounds and drawn 2 narrower, which leaves a
        // thin dark line between neighbours: the x5 zone from -62 to 49 has its centre at -6.5 and
        // a width of 109.
        GameObject* o = CentredWidget(bar, "Zone" + std::to_string(i), {(zone.from + zone.to) / 2.0f, 0.0f},
                                      {zone.to - zone.from - 2.0f, 44.0f});
        Picture(o, "", zone.color);
        AddLabel(o, {.text = zone.label, .fontSize = 24, .bold = true});
    }
    // Created after the zones so that it is drawn over them; at 64 high it also stands out 8 above
    // and below the 48-high bar.
    GameObject* pointer = CentredWidget(bar, "Pointer", {0.0f, 0.0f}, {14.0f, 64.0f});
    Picture(pointer, "", kWhite);
    auto* slider = pointer->AddComponent<MoveObject>();
    slider->ObjectSpeed = kSliderSpeed;
    // The ends are empty objects without a picture. They share the bar as parent with the pointer,
    // so all three positions are in the same local coordinates. Left comes first, right second.
    slider->Positions.push_back(CentredWidget(bar, "LeftEnd", {-kSliderEnds, 0.0f}, {1.0f, 1.0f}));
    slider->Positions.push_back(CentredWidget(bar, "RightEnd", {kSliderEnds, 0.0f}, {1.0f, 1.0f}));

    AddLabel(window, {.name = "BonusCaption",
                      .place = TopLeft({170.0f, 538.0f}, {106.0f, 48.0f}),
                      .text = "BONUS",
                      .fontSize = 22,
                      .bold = true});
    AddPicture(window, {.name = "BonusCoin",
                        .place = TopLeft({282.0f, 546.0f}, {32.0f, 32.0f}),
                        .sprite = "coin",
                        .keepAspect = true});
    slider->Val = AddLabel(window, {.name = "Val",
                                    .place = TopLeft({316.0f, 538.0f}, {72.0f, 48.0f}),
                                    .text = kSliderBonus,
                                    .fontSize = 26,
                                    .color = kGold,
                                    .bold = true});
    AddPicture(window, {.name = "Arrow",
                        .place = TopLeft({392.0f, 548.0f}, {28.0f, 28.0f}),
                        .sprite = "arrow_right",
                        .keepAspect = true});
    AddPicture(
        window,
        {.name = "AdCoin", .place = TopLeft({426.0f, 546.0f}, {32.0f, 32.0f}), .sprite = "coin", .keepAspect = true});
    slider->CoinText = AddLabel(window, {.name = "CoinText",
                                         .place = TopLeft({460.0f, 538.0f}, {110.0f, 48.0f}),
                                         .text = "0",
                                         .fontSize = 30,
                                         .color = kGold,
                                         .bold = true});
    // Goes to the moving component itself rather than to CompleteReward: the slider's bonus and
    // the multiplier row are two separate offers with their own buttons.
    Bind(AddButton(window, {.name = "StopBtn",
                            .place = TopLeft({579.0f, 536.0f}, {140.0f, 52.0f}),
                            .caption = "STOP",
                            .color = kOrange,
                            .icon = "video",
                            .captionName = "Caption"}),
         slider, &MoveObject::StopSliderFn);
}

// Puts CompleteReward on the panel and collects the labels and glows it works with. Multiply and
// Stop go to the reward components, while Home and No Thanks go to UI_Manager. BuildLevelPanels
// does not keep the returned pointer: ConnectLevelPanels looks the panel up as CompletePanel, so
// that name has to stay.
GameObject* BuildCompletePanel(GameObject* root, UI_Manager* ui) {
    GameObject* window = nullptr;
    GameObject* panel = Modal(root, "CompletePanel", {900.0f, 690.0f}, &window);
    auto* payout = panel->AddComponent<CompleteReward>();
    payout->delay = kRowStepSeconds;
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 14.0f}, {900.0f, 64.0f}),
                      .text = "LEVEL COMPLETE",
                      .fontSize = 48,
                      .color = kGold,
                      .bold = true});

    // These captions, the grid places and the assignments after the loop run in parallel, so a
    // statistic changes its box only if captions and assignments change together.
    const std::array<const char*, 3> captions = {"KILLS", "HEAD SHOTS", "BEST"};
    std::array<engine::Text*, 3> values{};
    for (size_t i = 0; i < captions.size(); ++i) {
        GameObject* box = AddPanel(window, {.name = std::string("Stat") + std::to_string(i),
                                            .place = kCompleteStats[static_cast<int>(i)],
                                            .sprite = "panel",
                                            .color = kCard});
        AddLabel(box, {.name = "Caption",
                       .place = TopLeft({0.0f, 4.0f}, {240.0f, 30.0f}),
                       .text = captions[i],
                       .fontSize = 20,
                       .bold = true});
        values[i] = AddLabel(box, {.name = "Value",
                                   .place = TopLeft({0.0f, 34.0f}, {240.0f, 44.0f}),
                                   .text = "0",
                                   .fontSize = 32,
                                   .color = kGold,
                                   .bold = true});
    }
    // The loop names all three labels Value; these names tell them apart afterwards in a search by
    // name.
    values[0]->gameObject()->name = "KilledText";
    values[1]->gameObject()->name = "HeadShot";
    values[2]->gameObject()->name = "HigestScore";
    payout->killedText = values[0];
    payout->HeadShot = values[1];
    payout->higestScore = values[2];

    AddPicture(window, {.name = "RewardCoin",
                        .place = TopLeft({330.0f, 190.0f}, {56.0f, 56.0f}),
                        .sprite = "coin",
                        .keepAspect = true});
    payout->rewardText = AddLabel(window, {.name = "RewardText",
                                           .place = TopLeft({392.0f, 180.0f}, {260.0f, 76.0f}),
                                           .text = "0",
                                           .fontSize = 56,
                                           .color = kGold,
                                           .bold = true});
    BuildMultiplierRow(window, payout);
    Bind(AddButton(window, {.name = "MultiplyBtn",
                            .place = TopLeft({300.0f, 362.0f}, {300.0f, 70.0f}),
                            .caption = "MULTIPLY",
                            .color = kGreen,
                            .icon = "video",
                            .captionName = "Caption"}),
         payout, &CompleteReward::HandleRewardedVideo);
    BuildSlider(window);
    // The ways out sit beside Multiply, clear of the banner strip along the bottom edge.
    Bind(AddButton(window, {.name = "HomeBtn",
                            .place = TopLeft({40.0f, 365.0f}, {200.0f, 64.0f}),
                            .caption = "HOME",
                            .color = kBlue,
                            .icon = "home",
                            .captionName = "Caption"}),
         ui, &UI_Manager::Handler_Home);
    Bind(AddButton(window, {.name = "NoThanksBtn",
                            .place = TopLeft({660.0f, 365.0f}, {200.0f, 64.0f}),
                            .caption = "NO THANKS",
                            .color = kGrey,
                            .captionName = "Caption"}),
         ui, &UI_Manager::Handler_NoThanks);
    return panel;
}

// ================================================================ offer pop-ups

GameObject* BuildTrialPopUp(GameObject* root) {
    GameObject* window = nullptr;
    GameObject* panel = Modal(root, "TrialpopUp", {800.0f, 500.0f}, &window);
    auto* trial = panel->AddComponent<TrialpopUpHandler>();
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 20.0f}, {800.0f, 60.0f}),
                      .text = "TRY A NEW GUN!",
                      .fontSize = 44,
                      .color = kGold,
                      .bold = true});
    AddLabel(window, {.name = "Subtitle",
                      .place = TopLeft({0.0f, 80.0f}, {800.0f, 34.0f}),
                      .text = "WATCH A VIDEO AND FIGHT WITH IT NOW",
                      .fontSize = 22});
    for (size_t i = 0; i < kTrialGuns.size(); ++i) {
        // The catalogue index, not the card's position, goes into the name, the picture and the
        // press.
        const int32_t gun = kTrialGuns[i];
        // The whole card is the press target; the green strip with TRY is only decoration on it
        // and gets no button of its own.
        GameObject* card = AddPanel(window, {.name = "Gun" + std::to_string(gun),
                                             .place = kTrialCards[static_cast<int>(i)],
                                             .sprite = "panel",
                                             .color = kCard,
                                             .takesHits = true});
        auto* button = card->AddComponent<engine::Button>();
        // The gun index travels with the binding as an argument, so one handler serves all the
        // cards: pressing the third card passes 9, not 2.
        Bind(button, trial, &TrialpopUpHandler::onPress_TrialpopUpGuns, engine::Value(gun));
        AddPicture(card, {.name = "Picture",
                          .place = TopLeft({10.0f, 20.0f}, {200.0f, 100.0f}),
                          .sprite = catalogue::GunPicture(gun),
                          .keepAspect = true});
        AddLabel(card, {.name = "Name",
                        .place = TopLeft({0.0f, 130.0f}, {220.0f, 36.0f}),
                        .text = catalogue::GunAt(gun).name,
                        .fontSize = 17,  // the longest gun name on one line
                        .bold = true});
        GameObject* strip = AddPanel(
            card,
            {.name = "Try", .place = TopLeft({20.0f, 176.0f}, {180.0f, 50.0f}), .sprite = "button", .color = kGreen});
        AddPicture(
            strip,
            {.name = "Video", .place = TopLeft({14.0f, 10.0f}, {30.0f, 30.0f}), .sprite = "video", .keepAspect = true});
        AddLabel(strip, {.name = "Caption",
                         .place = TopLeft({50.0f, 0.0f}, {120.0f, 50.0f}),
                         .text = "TRY",
                         .fontSize = 24,
                         .bold = true});
    }
    Bind(AddButton(window, {.name = "NoThanksBtn",
                            .place = TopLeft({300.0f, 408.0f}, {200.0f, 60.0f}),
                            .caption = "NO THANKS",
                            .color = kGrey,
                            .captionName = "Caption"}),
         trial, &TrialpopUpHandler::onPress_NoThanks);
    return panel;
}

// One Claim button covers the whole set, and the cards only display the items. They come from the
// same catalogue list as the boost buttons, so the offer follows it, but the subtitle's count and
// seconds are fixed text and must be edited by hand.
GameObject* BuildSpecialOffer(GameObject* root) {
    GameObject* window = nullptr;
    GameObject* panel = Modal(root, "SpecialOfferPanel", {760.0f, 500.0f}, &window);
    auto* offer = panel->AddComponent<SpecialOffer>();
    AddLabel(window, {.name = "Title",
                      .place = TopLeft({0.0f, 20.0f}, {760.0f, 60.0f}),
                      .text = "SPECIAL OFFER",
                      .fontSize = 44,
                      .color = kGold,
                      .bold = true});
    AddLabel(window, {.name = "Subtitle",
                      .place = TopLeft({0.0f, 80.0f}, {760.0f, 34.0f}),
                      .text = "3 IN 1: EVERY BOOST FOR 60 SECONDS",
                      .fontSize = 22});
    const auto items = catalogue::PowerUps();
    for (size_t i = 0; i < items.size(); ++i) {
        GameObject* card = AddPanel(window, {.name = std::string("Item") + std::to_string(i),
                                             .place = kOfferCards[static_cast<int>(i)],
                                             .sprite = "panel",
                                             .color = kCard});
        AddPicture(card, {.name = "Icon",
                          .place = TopLeft({55.0f, 20.0f}, {100.0f, 100.0f}),
                          .sprite = items[i].picture,
                          .keepAspect = true});
        AddLabel(card, {.name = "Caption",
                        .place = TopLeft({0.0f, 140.0f}, {210.0f, 40.0f}),
                        .text = items[i].offerCaption,
                        .fontSize = 24,
                        .bold = true});
    }
    Bind(AddButton(window, {.name = "ClaimBtn",
                            .place = TopLeft({230.0f, 350.0f}, {300.0f, 74.0f}),
                            .caption = "CLAIM ALL",
                            .color = kGreen,
                            .icon = "video",
                            .captionName = "Caption"}),
         offer, &SpecialOffer::onPress_Claim);
    Bind(AddButton(window, {.name = "NoThanksBtn",
                            .place = TopLeft({280.0f, 432.0f}, {200.0f, 54.0f}),
                            .caption = "NO THANKS",
                            .color = kGrey,
                            .captionName = "Caption"}),
         offer, &SpecialOffer::onPress_NoThanks);
    return panel;
}

// An opaque cover with a progress bar. UI_Manager gets the bar and the text here; the caller
// stores the panel itself, and ConnectLevelPanels may lend it to the spawner too.
GameObject* BuildLoadingPanel(GameObject* root, UI_Manager* ui) {
    GameObject* panel = FullWidget(root, "LoadingPanel");
    // Fully opaque and taking taps, so the level behind can neither be seen nor pressed while
    // loading.
    Picture(panel, "", Color{0.05f, 0.05f, 0.08f, 1.0f}, true);
    AddLabel(panel, {.name = "Title",
                     .place = TopLeft({340.0f, 220.0f}, {600.0f, 80.0f}),
                     .text = "MONSTER RING",
                     .fontSize = 56,
                     .color = kGold,
                     .bold = true});
    GameObject* back = AddPanel(
        panel, {.name = "BarBack", .place = TopLeft({340.0f, 400.0f}, {600.0f, 28.0f}), .color = kGrey});
    // The bar is as large as its grey back; progress is shown by fillAmount, from 0 for empty to 1
    // for full, not by changing its width.
    engine::Image* bar = Picture(FullWidget(back, "LoadingBar"), "", kGreen);
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    ui->loadingBar = bar;
    AddSpinner(panel, TopLeft({600.0f, 310.0f}, {80.0f, 80.0f}), kGold);
    ui->loadingText = AddLabel(panel, {.name = "LoadingText",
                                       .place = TopLeft({340.0f, 440.0f}, {600.0f, 50.0f}),
                                       .text = "LOADING... 0%",
                                       .fontSize = 30,
                                       .bold = true});
    panel->SetActive(false);
    return panel;
}

}  // namespace

// Creates the whole panel tree and gives UI_Manager its references; links to the player, spawner
// and word mission come later through ConnectLevelPanels, which takes the returned root. The order
// of creation is the drawing order, so a piece added at the end would lie over the loading panel.
GameObject* BuildLevelPanels(GameObject* levelCanvas) {
    // Fields are set before anything wakes; the panels wake only when first shown.
    engine::World::BuildScope scope(engine::World::Current());
    // Created after the build scope, so everything under this root is assembled while waking is
    // held back; the scope ends as the function returns.
    GameObject* root = FullWidget(levelCanvas, "UI_Manager");
    auto* ui = root->AddComponent<UI_Manager>();
    LevelScreen::panels.Connect(ui);   // the level's announcements, boss panel and letter count
    SceneLoading::panels.Connect(ui);  // the pause panels leave the level through the loading panel
    ui->LevelTime = kOfferInterval;
    ui->DeathText = kDeathTexts;
    ui->minRange = kFirstPraise;
    ui->MaxRange = kPraiseEnd;
    ui->settingsPanel = LevelSettingsPanel();
    ui->pausePanel = LevelPausePanel();
    // The weapon slot's icon per gun index.
    for (int gun = 0; gun < catalogue::GunCount(); ++gun) ui->NewGunSkins.push_back(catalogue::GunPicture(gun));

    ui->AimCanvas = BuildAimOverlay(root);
    ui->DieStateText = AddLabel(
        root, {.name = "DieStateText", .place = kAnnouncement, .fontSize = 48, .color = kGold, .bold = true});
    BuildLetterCounter(root, ui);
    ui->BossPanel = BuildBossPanel(root, ui);
    BuildPowerUps(root);
    GameObject* settings = AddPanel(root, {.name = "SettingsBtn",
                                           .place = TopLeft({20.0f, 96.0f}, {64.0f, 64.0f}),
                                           .sprite = "settings",
                                           .color = kWhite,
                                           .takesHits = true});
    Bind(settings->AddComponent<engine::Button>(), ui, &UI_Manager::OpenSettings);
    GameObject* pause = AddPanel(root, {.name = "PauseBtn",
                                        .place = TopLeft({100.0f, 104.0f}, {52.0f, 52.0f}),
                                        .sprite = "pause",
                                        .color = kWhite,
                                        .takesHits = true});
    Bind(pause->AddComponent<engine::Button>(), ui, &UI_Manager::OpenPause);
    ui->timeAd = BuildOfferBanner(root, ui);

    ui->failPanel = BuildFailPanel(root, ui);
    // This panel and the next are not kept in UI_Manager; ConnectLevelPanels finds them by the
    // names RewardProgress and CompletePanel and gives them to the spawner.
    BuildRewardProgressPanel(root);
    BuildCompletePanel(root, ui);

    ui->TrialpopUp = BuildTrialPopUp(root);
    ui->SpecialOfferPanel = BuildSpecialOffer(root);
    ui->LoadingPanel = BuildLoadingPanel(root, ui);
    return root;
}

// Joins the finished panels to the level's own objects. Each link is optional and handled on its
// own, so a level without a word mission, a spawner or a player still gets the remaining
// connections. Call it with the root returned by BuildLevelPanels, since the lookups go by
// component and by child name.
void ConnectLevelPanels(GameObject* panels, const LevelPanelLinks& links) {
    if (!panels) return;
    auto* ui = panels->GetComponent<UI_Manager>();
    auto* powerUps = panels->GetComponentInChildren<PowerUps>(true);
    if (NPCSpawner* spawner = links.spawner) {
        spawner->completePanel = panels->Find("CompletePanel");
        spawner->RewardProgress = panels->Find("RewardProgress");
        // A loading panel the spawner already has is left alone; the level's own is merely the
        // fallback.
        if (!spawner->Loading && ui) spawner->Loading = ui->LoadingPanel;
    }
    if (engine::ThirdPersonController* player = links.player) {
        if (ui) {
            // UI_Manager keeps the player, and the player's death event is bound to OnFailPanel,
            // so both directions are set here.
            ui->tp = player;
            BindOp(player->onDeath, player->gameObject(), ui, &UI_Manager::OnFailPanel);
        }
        if (powerUps) powerUps->playerScr = player;
    }
    if (links.wordMission) {
        if (GameObject* counter = panels->Find("LetterCounter")) {
            // Under the mission object, the counter goes along when that object is shown or
            // hidden.
            counter->SetParent(links.wordMission, false);
            // The place given at build time, x 850 and y 108, was measured from the root, so the
            // counter needs a new position under its new parent.
            if (auto* rect = counter->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {410.0f, 32.0f};
        }
    }
}

}  // namespace scenes
