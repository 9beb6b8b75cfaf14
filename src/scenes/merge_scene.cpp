// The merge scene: the battle's canvas (top bar with the coins, the hero level and its bars,
// a message line, the buy-hero and fight buttons, the fail and complete panels), the board of
// 15 cells and the enemy cells in the world under a camera looking down at them, the
// navigation mesh the enemies walk on, and the templates of six hero levels and four enemy
// kinds, each with its own shape, colour and size.
#include "scenes/merge_scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ads/show_interstitial_ad.h"
#include "merge/board_pointer.h"
#include "merge/box_filler.h"
#include "merge/box_filler_parent.h"
#include "merge/health_bar_follower.h"
#include "merge/hero_damage_receiver.h"
#include "merge/merge_effect.h"
#include "merge/merge_scene_loader.h"
#include "merge/merger_ai.h"
#include "merge/merger_controller.h"
#include "merge/merger_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/renderers.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/enemy_ai/enemy_behaviours.h"
#include "platform/enemy_ai/enemy_detection.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/scene_build.h"
#include "scenes/scenes.h"

namespace scenes {
namespace {

using engine::Shape;
using engine::Template;
using engine::Value;

// ---- the battle
constexpr int32_t kHeroPrice = 100;  // 500 first-run coins buy four more heroes
// Against kHeroPrice, two rewards pay for three heroes: 2 * 150 = 300 = 3 * 100. Change the two
// together.
constexpr int32_t kWinReward = 150;  // enough for one more hero and a little over
// Enemy kinds (1..4) of hero level 3, 4, ...; later levels fight the last line. Levels 1 and 2
// fight two of the first kind.
const std::vector<std::vector<int32_t>> kBattles = {
    {1, 1, 2}, {1, 2, 2}, {2, 2, 2}, {2, 2, 3}, {2, 3, 3}, {3, 3, 3}, {3, 3, 4}, {3, 4, 4}, {4, 4, 4}, {4, 4, 4, 4},
};

// ---- layers: only heroes take presses, only enemies are searched for
constexpr int kHeroLayer = 8;
// Layer numbers are bit positions: the pointer and the heroes' search take masks made as 1 <<
// layer, so 8 gives 256 and 9 gives 512. The two must differ, or presses and searches would pick
// up both sides.
constexpr int kEnemyLayer = 9;

// ---- the board: 5 columns by 3 rows, row 0 nearest the enemies
constexpr int kColumns = 5;
// Rows times columns must match kHeroStartCells, which lists the indices 0 to 14 once each and is
// used to index the built cells without a bounds check.
constexpr int kRows = 3;
constexpr float kCellPitch = 2.0f;
// Smaller than the pitch, which leaves a gap of 0.2 between neighbouring tiles and between their
// trigger volumes.
constexpr float kCellSize = 1.8f;
// Rows step back from here by the pitch, so their centres lie at z = -3, -5 and -7. The board's
// rear edge is then at -7.9, still on the ground, which ends at -10.
constexpr float kBoardFrontZ = -3.0f;
// Where the battle's heroes start, in order: the front row from the middle out, then back.
constexpr std::array<int, 15> kHeroStartCells = {2, 1, 3, 0, 4, 7, 6, 8, 5, 9, 12, 11, 13, 10, 14};
// Enemy cells: the first two face the board's middle.
constexpr std::array<Vec3, 6> kEnemyCells = {{
    {-1.5f, 0.0f, 5.0f},
    {1.5f, 0.0f, 5.0f},
    {-4.5f, 0.0f, 6.0f},
    {4.5f, 0.0f, 6.0f},
    {-1.5f, 0.0f, 7.5f},
    {1.5f, 0.0f, 7.5f},
}};
// Width, depth and centre feed both the visible slab and the navigation geometry, so what is drawn
// and what is walked on stay the same: x from -9 to 9 and z from -10 to 12.
constexpr float kGroundWidth = 18.0f;
constexpr float kGroundDepth = 22.0f;
constexpr Vec3 kGroundCentre{0.0f, 0.0f, 1.0f};

// ---- camera
constexpr Vec3 kCameraPosition{0.0f, 10.0f, -13.5f};  // the board's near edge clear of the ad banner
// From the camera position this is 10 down over 13 forward, a tilt of about 38 degrees. Moving
// either point changes how much of the board and the enemy cells is in view.
constexpr Vec3 kCameraLooksAt{0.0f, 0.0f, -0.5f};

// ---- heroes, one line per level
struct HeroData {
    // Must be unique per level: two levels sharing a value would count as equal heroes.
    const char* kind;  // the hero's `name`: equal names merge
    const char* title;
    Color body, head, gear;
    // Multiplies the model, the solid capsule, the muzzle, the merge burst and the heights of
    // badge and health bar. The ground trigger and the highlight disc keep one size for all
    // levels.
    float scale;
    int32_t hp;
    int32_t damage;
    // Taken as it stands, not multiplied by scale, so a bigger hero does not reach further unless
    // its line says so.
    float reach;  // attackDistance
    bool ranged;
};
// BuildMerge copies the templates into hero1 to hero6 one by one, and BuildHeroModel draws levels
// by number, so a new level needs changes there as well as a line in the table.
constexpr int kHeroLevels = 6;
// clang-format off
constexpr std::array<HeroData, kHeroLevels> kHeroes = {{
    {"Hero_1", "RECRUIT", {0.25f, 0.5f, 0.95f, 1}, {0.95f, 0.8f, 0.65f, 1}, {0.7f, 0.7f, 0.75f, 1}, 0.8f, 100, 10, 1.4f, false},
    {"Hero_2", "SOLDIER", {0.2f, 0.7f, 0.3f, 1}, {0.9f, 0.75f, 0.6f, 1}, {0.55f, 0.35f, 0.2f, 1}, 0.9f, 180, 18, 1.5f, false},
    {"Hero_3", "ARCHER", {0.95f, 0.8f, 0.2f, 1}, {0.9f, 0.75f, 0.6f, 1}, {0.45f, 0.3f, 0.15f, 1}, 1.0f, 240, 24, 5.0f, true},
    {"Hero_4", "KNIGHT", {0.55f, 0.3f, 0.85f, 1}, {0.8f, 0.8f, 0.85f, 1}, {0.85f, 0.85f, 0.9f, 1}, 1.1f, 400, 40, 1.7f, false},
    {"Hero_5", "MAGE", {0.95f, 0.45f, 0.1f, 1}, {0.9f, 0.75f, 0.6f, 1}, {0.3f, 0.9f, 1.0f, 1}, 1.2f, 520, 55, 5.5f, true},
    {"Hero_6", "CHAMPION", {0.98f, 0.75f, 0.15f, 1}, {0.95f, 0.85f, 0.7f, 1}, {0.9f, 0.15f, 0.15f, 1}, 1.35f, 800, 80, 1.9f, false},
}};
// clang-format on
constexpr float kHeroDetectionRadius = 30.0f;  // the whole field, so no hero stands idle
// HeroAnimator puts events at 0.3 and 0.5 into a clip of this length; check them when changing it.
constexpr float kAttackSeconds = 1.0f;         // one swing (or shot) a second

// ---- enemies, one line per kind
struct EnemyData {
    const char* title;
    Color body, horns;
    // Besides the looks, this sets the capsule, the navigation radius and part of the attack
    // distance, so a larger kind also takes more room and hits from further away.
    float scale;
    int32_t hp;
    int32_t damage;
    // Weigh it together with damage: per unit of cooldown the first kind deals 5 / 1.5, about 3.3,
    // and the fourth 30 / 1.5 = 20.
    float cooldown;
    float speed;
};
// Kinds are numbered from 1 in kBattles and in BuildEnemy, while the table is indexed from 0.
// BuildMerge fills ai1 to ai4 by hand, so a new kind needs a template there too.
constexpr int kEnemyKinds = 4;
// clang-format off
constexpr std::array<EnemyData, kEnemyKinds> kEnemies = {{
    {"IMP", {0.85f, 0.2f, 0.2f, 1}, {0.3f, 0.1f, 0.1f, 1}, 0.85f, 40, 5, 1.5f, 1.2f},
    {"BRUTE", {0.55f, 0.1f, 0.12f, 1}, {0.9f, 0.85f, 0.7f, 1}, 1.05f, 130, 10, 1.4f, 1.0f},
    {"OGRE", {0.4f, 0.45f, 0.2f, 1}, {0.25f, 0.2f, 0.1f, 1}, 1.3f, 320, 18, 1.6f, 0.9f},
    {"DEMON", {0.35f, 0.1f, 0.45f, 1}, {1.0f, 0.5f, 0.05f, 1}, 1.55f, 700, 30, 1.5f, 0.8f},
}};
// clang-format on

// ---- texts
constexpr const char* kTitle = "MERGE BATTLE";
constexpr const char* kHeroLevelCaption = "HERO LEVEL";
constexpr const char* kHint = "DRAG A HERO ONTO AN EQUAL HERO TO MERGE THEM";
constexpr const char* kFightCaption = "FIGHT!";
constexpr const char* kFailTitle = "DEFEAT";
constexpr const char* kFailText = "Your heroes fell. Buy more heroes and merge them before the fight.";
constexpr const char* kCompleteTitle = "VICTORY!";
constexpr const char* kCompleteText = "Your heroes level up. The next battle is harder.";
constexpr const char* kNotEnoughCoins = "NOT ENOUGH COINS";
constexpr const char* kBoardFull = "NO FREE CELL ON THE BOARD";

// ---- looks
constexpr Color kBarColor{0.08f, 0.09f, 0.12f, 0.85f};
constexpr Color kPanelColor{0.16f, 0.18f, 0.24f, 0.95f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kPlayColor{0.25f, 0.75f, 0.3f, 1.0f};
constexpr Color kBuyColor{0.95f, 0.6f, 0.1f, 1.0f};
constexpr Color kMenuButtonColor{0.2f, 0.45f, 0.85f, 1.0f};
constexpr Color kCloseColor{0.85f, 0.2f, 0.2f, 1.0f};
constexpr Color kLevelBarOff{0.25f, 0.27f, 0.32f, 1.0f};
constexpr Color kHeroBarColor{0.3f, 0.9f, 0.35f, 1.0f};
constexpr Color kEnemyBarColor{0.95f, 0.25f, 0.2f, 1.0f};
constexpr Color kGroundColor{0.22f, 0.3f, 0.2f, 1.0f};
constexpr Color kCellColorA{0.55f, 0.5f, 0.4f, 1.0f};
constexpr Color kCellColorB{0.48f, 0.43f, 0.34f, 1.0f};
constexpr Color kEnemyCellColor{0.5f, 0.2f, 0.2f, 1.0f};
// The alpha below 1 needs a transparent material, which is why the highlight disc and the bursts
// pass true as the last argument of Part.
constexpr Color kHighlightColor{1.0f, 0.95f, 0.3f, 0.6f};
constexpr Color kMergeBurstColor{1.0f, 0.85f, 0.2f, 0.7f};
constexpr Color kDeathBurstColor{0.6f, 0.1f, 0.1f, 0.7f};

// ================================================================ helpers

GameObject* Part(GameObject* parent, const std::string& name, Shape shape, Vec3 size, Vec3 at, Color color,
                 Vec3 eulerDegrees = Vec3(0.0f), bool transparent = false) {
    // Makes one coloured mesh object. Position and rotation are local to the parent, so under a
    // scaled parent such as a unit's Model both the offset and the size grow with it. The ground
    // and the projectile pass a null parent because they belong to no unit.
    GameObject* o = NewObject(name, parent);
    o->transform.localPosition = at;
    o->transform.localRotation = engine::EulerToQuat(eulerDegrees);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->material = {name, color, false, transparent};
    return o;
}

// A unit's health bar on a small canvas of its own, kept over the unit on screen.
engine::Image* AddHealthBar(GameObject* unit, float height, Color fill) {
    // The canvas hangs under the unit itself, so the bar is part of the unit's hierarchy and the
    // unit's builder has nothing more to place.
    GameObject* canvas = NewObject("HealthCanvas", unit);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = -10;  // under the battle's canvas
    GameObject* bar = AddPanel(
        canvas, {.name = "HealthBar", .place = TopLeft({0, 0}, {64, 9}), .sprite = "bar_back", .color = kBarColor});
    auto* follow = bar->AddComponent<HealthBarFollower>();
    // The corner {0, 0} given above is just a starting place; the follower gets the unit and a
    // height above it to work out where the bar belongs. Callers pass a height already multiplied
    // by the unit's scale.
    follow->target = unit;
    follow->height = height;
    auto* image = Picture(FullWidget(bar, "Fill"), "bar", fill);
    // Horizontal fill lets the bar shrink sideways by changing its fill while the dark back keeps
    // its full width. The fill picture, not the back, is what the caller stores as the unit's
    // healthBar.
    image->fillMethod = engine::FillMethod::Horizontal;
    return image;
}

// A burst under a unit, hidden until it plays, gone a moment after.
GameObject* AddBurst(GameObject* unit, const std::string& name, Color color, float size) {
    // The size comes in already scaled by the caller, since the burst hangs under the unscaled
    // root and not under Model.
    GameObject* burst = Part(unit, name, Shape::Sphere, Vec3(size), {0, 0.8f, 0}, color, Vec3(0.0f), true);
    burst->AddComponent<MergeEffect>()->lifetime = 0.8f;
    burst->SetActive(false);
    return burst;
}

// ================================================================ heroes

std::shared_ptr<const engine::AnimatorController> HeroAnimator(bool ranged) {
    // Builds one controller; the two kinds differ in name and in whether the attack clip carries a
    // shot event. The "attack" and "die" parameters are the names that drive it, so they must
    // match what sets them.
    auto make = [](bool shoots) {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = shoots ? "RangedHero" : "MeleeHero";
        c->AddParameter("attack", engine::AnimatorParameterType::Bool);
        c->AddParameter("die", engine::AnimatorParameterType::Bool);
        c->AddState("Idle", {"Idle", 1.0f, true, {}});
        engine::AnimationClip attack{"Attack", kAttackSeconds, true, {}};
        // The shot leaves at 0.3 and the hit follows at 0.5, which gives the projectile time to be
        // seen flying before the damage event. Melee heroes get the second event alone.
        if (shoots) attack.AddEvent(0.3f, OpName<MergerController>(&MergerController::FireProjectile));
        attack.AddEvent(0.5f, OpName<MergerController>(&MergerController::AttackEvent));
        c->AddState("Attack", attack);
        c->AddState("Die", {"Die", 0.8f, false, {}});
        c->AddTransition("Idle", "Attack").If("attack");
        // A transition from any state lets death cut into an attack as well as into idling,
        // without one rule per state.
        c->AddAnyStateTransition("Die").If("die");
        return std::shared_ptr<const engine::AnimatorController>(c);
    };
    // Function statics are built on the first call and then shared by every hero of that kind.
    // They are const because a change made through one hero would show in all the others.
    static const auto melee = make(false);
    static const auto shooter = make(true);
    return ranged ? shooter : melee;
}

// Runs each time a projectile template is used, and gives the shot the colour of the hero's gear.
GameObject* BuildProjectile(Color color) {
    GameObject* shot = Part(nullptr, "Projectile", Shape::Sphere, Vec3(0.25f), Vec3(0.0f), color);
    auto* fly = shot->AddComponent<MergeEffect>();
    fly->speed = 12.0f;
    // At speed 12 the shot can cover 12 * 0.5 = 6 units, a little more than the longest ranged
    // reach, 5.5. A longer reach needs more speed or lifetime, or shots would vanish short of the
    // target.
    fly->lifetime = 0.5f;
    return shot;
}

// The model of hero level `level` (1..6) under `model`, in its own colours and gear.
void BuildHeroModel(GameObject* model, int level, const HeroData& d) {
    // Sizes and offsets here are those of a unit at scale 1; the Model object above carries the
    // level's scale. Forward is +z, the side where the enemies stand, so weapons sit at positive z
    // and the cape at negative z.
    Part(model, "Body", Shape::Capsule, {0.7f, 1.1f, 0.5f}, {0, 0.75f, 0}, d.body);
    Part(model, "Head", Shape::Sphere, Vec3(0.45f), {0, 1.5f, 0}, d.head);
    switch (level) {
        case 1: Part(model, "Sword", Shape::Box, {0.08f, 0.08f, 0.6f}, {0.45f, 0.8f, 0.3f}, d.gear); break;
        case 2:
            Part(model, "Sword", Shape::Box, {0.1f, 0.1f, 0.8f}, {0.45f, 0.85f, 0.35f}, d.gear);
            // Turned 90 degrees about x, the flat cylinder stands upright and shows its round face
            // to the front.
            Part(model, "Shield", Shape::Cylinder, {0.6f, 0.08f, 0.6f}, {-0.45f, 0.85f, 0.15f}, d.gear, {90, 0, 0});
            break;
        case 3:
            Part(model, "Bow", Shape::Box, {0.08f, 0.9f, 0.08f}, {0.45f, 0.9f, 0.3f}, d.gear);
            Part(model, "Hood", Shape::Cone, {0.5f, 0.4f, 0.5f}, {0, 1.85f, 0}, d.body);
            break;
        case 4:
            Part(model, "Helmet", Shape::Box, {0.5f, 0.3f, 0.5f}, {0, 1.65f, 0}, d.gear);
            Part(model, "Sword", Shape::Box, {0.12f, 0.12f, 1.0f}, {0.5f, 0.9f, 0.45f}, d.gear);
            Part(model, "Shield", Shape::Box, {0.1f, 0.7f, 0.55f}, {-0.5f, 0.85f, 0.15f}, d.body);
            break;
        case 5:
            Part(model, "Hat", Shape::Cone, {0.6f, 0.7f, 0.6f}, {0, 2.0f, 0}, d.body);
            // The staff has a brown of its own because the gear colour goes to the orb, and
            // through it to the mage's shots.
            Part(model, "Staff", Shape::Cylinder, {0.08f, 1.4f, 0.08f}, {0.5f, 0.8f, 0.25f}, {0.4f, 0.25f, 0.1f, 1});
            Part(model, "Orb", Shape::Sphere, Vec3(0.3f), {0.5f, 1.6f, 0.25f}, d.gear);
            break;
        // Level 6 lands here, as would any number without a case of its own, so a seventh level
        // would look like the champion until it gets a case.
        default:
            Part(model, "Crown", Shape::Cylinder, {0.5f, 0.2f, 0.5f}, {0, 1.8f, 0}, d.body);
            for (const Vec3& at :
                 {Vec3(0.2f, 2.0f, 0), Vec3(-0.2f, 2.0f, 0), Vec3(0, 2.0f, 0.2f), Vec3(0, 2.0f, -0.2f)})
                Part(model, "Spike", Shape::Cone, {0.12f, 0.25f, 0.12f}, at, kGold);
            Part(model, "Greatsword", Shape::Box, {0.16f, 0.16f, 1.3f}, {0.55f, 0.95f, 0.6f}, d.gear);
            Part(model, "Cape", Shape::Box, {0.7f, 1.0f, 0.06f}, {0, 0.9f, -0.3f}, d.gear);
            break;
    }
}

// Builds one complete hero of the given level, which must be 1 to kHeroLevels as it indexes the
// table unchecked. `next` is the template a merge leads to and is empty for the top level.
GameObject* BuildHero(int level, const Template& next) {
    const HeroData& d = kHeroes[static_cast<size_t>(level - 1)];
    GameObject* root = NewObject("Hero" + std::to_string(level));
    // BuildEnemy sets the same word as its detection's target tag; the two strings must stay equal
    // or enemies find no one.
    root->tag = "Hero";
    root->layer = kHeroLayer;
    // Moved by code, never by the simulation; a body so that it meets cells and heroes.
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    // Freezing everything keeps collisions from pushing or tipping a hero while code places it.
    body->constraints = engine::kFreezeAll;
    auto* solid = root->AddComponent<engine::CapsuleCollider>();
    solid->radius = 0.35f * d.scale;
    solid->height = 1.8f * d.scale;
    // Half the capsule's height, so its foot rests on the unit's origin at any scale: at 1.35 the
    // height is 2.43 and the centre 1.215.
    solid->center = {0, 0.9f * d.scale, 0};
    auto* volume = root->AddComponent<engine::SphereCollider>();
    volume->isTrigger = true;
    // A small trigger at the feet, the same for all levels. Over a cell's centre it spans 0.25
    // each way, well inside the cell's 0.9, so a hero standing there touches one cell and not its
    // neighbours.
    volume->radius = 0.25f;
    volume->center = {0, 0.25f, 0};

    GameObject* model = NewObject("Model", root);
    // The scale goes on the model, not on the root. The collider, badge, bar and muzzle below are
    // multiplied by d.scale on their own and would otherwise be scaled twice.
    model->transform.localScale = Vec3(d.scale);
    BuildHeroModel(model, level, d);
    auto* badge = NewObject("Badge", root)->AddComponent<engine::WorldText>();
    badge->text = std::to_string(level);
    badge->color = kGold;
    badge->size = 0.6f;
    // Kept above the health bar at 2.3 * scale: for level 1 the badge is at 2.2 and the bar at
    // 1.84, for level 6 at about 3.58 and 3.11.
    badge->gameObject()->transform.localPosition = {0, 2.5f * d.scale + 0.2f, 0};
    // With the hero at cell height the disc spans y from 0.01 to 0.05 while the tile's top is at
    // 0.04, so it shows just above the tile. Its width of 1.7 stays within the tile's 1.8.
    GameObject* highlight = Part(root, "Highlight", Shape::Cylinder, {1.7f, 0.04f, 1.7f}, {0, 0.03f, 0},
                                 kHighlightColor, Vec3(0.0f), true);
    highlight->SetActive(false);
    GameObject* muzzle = NewObject("Muzzle", root);
    // Ahead of the body on the enemies' side, so shots start in front of the hero and not inside
    // it.
    muzzle->transform.localPosition = {0, 1.0f * d.scale, 0.6f * d.scale};

    root->AddComponent<engine::Animator>()->controller = HeroAnimator(d.ranged);
    auto* hero = root->AddComponent<MergerController>();
    hero->highlightedBox = highlight;
    hero->normalMaterial = {"Body", d.body};
    hero->highlightedMaterial = {"BodyHighlighted", kHighlightColor};
    hero->materialNumber = 0;
    hero->mr = model->Find("Head")->GetComponent<engine::MeshRenderer>();
    hero->name = d.kind;
    hero->nextGiantElement = next;
    hero->particle = AddBurst(root, "MergeBurst", kMergeBurstColor, 1.6f * d.scale);
    // Both values start equal, so a new hero begins at full health; the bar's share is measured
    // against the initial one.
    hero->initialHp = d.hp;
    hero->currentHP = d.hp;
    hero->healthBar = AddHealthBar(root, 2.3f * d.scale, kHeroBarColor);
    hero->isProjectile = d.ranged;
    hero->projectileTransform = muzzle;
    // The colour is copied into the lambda because it runs long after this function has returned.
    // Melee heroes keep an empty template here.
    if (d.ranged) hero->projectilePrefab = {"Projectile", [c = d.gear] { return BuildProjectile(c); }};
    // A mask, not a layer number: bit 9 is set, so the search meets enemies and skips heroes on
    // layer 8.
    hero->enemyLayer = 1 << kEnemyLayer;
    hero->detectionRadius = kHeroDetectionRadius;
    hero->attackDistance = d.reach;
    hero->weaponDamage = d.damage;
    root->AddComponent<HeroDamageReceiver>();
    return root;
}

// Hero templates, level 1 first; each one's merge makes the next, the last merges no further.
std::array<Template, kHeroLevels> HeroTemplates() {
    std::array<Template, kHeroLevels> t;
    // Runs from the top level down because each template copies its successor into its lambda. At
    // level 5, t[5] already holds Hero6; counting upwards would copy templates that are still
    // empty.
    for (int level = kHeroLevels; level >= 1; --level) {
        // Index `level` is the next hero, as level n is stored at n - 1. For level 6 that index
        // would be past the end, hence the empty template.
        Template next = level < kHeroLevels ? t[static_cast<size_t>(level)] : Template{};
        t[static_cast<size_t>(level - 1)] = {"Hero" + std::to_string(level),
                                             [level, next] { return BuildHero(level, next); }};
    }
    return t;
}

// ================================================================ enemies

GameObject* BuildEnemy(int kind) {
    // Expects a kind from 1 to kEnemyKinds; nothing checks it before the table is indexed.
    const EnemyData& d = kEnemies[static_cast<size_t>(kind - 1)];
    GameObject* root = NewObject("Enemy" + std::to_string(kind));
    root->tag = "Enemy";
    // Heroes search by this layer, not by tag, so an enemy on another layer would go unnoticed.
    root->layer = kEnemyLayer;
    auto* solid = root->AddComponent<engine::CapsuleCollider>();
    solid->radius = 0.4f * d.scale;
    solid->height = 1.8f * d.scale;
    solid->center = {0, 0.9f * d.scale, 0};

    GameObject* model = NewObject("Model", root);
    model->transform.localScale = Vec3(d.scale);
    Part(model, "Body", Shape::Box, {0.8f, 1.0f, 0.6f}, {0, 0.7f, 0}, d.body);
    Part(model, "Head", Shape::Box, {0.6f, 0.5f, 0.5f}, {0, 1.45f, 0.05f}, d.body);
    // The opposite tilts of 20 degrees make the horns lean outwards.
    Part(model, "HornL", Shape::Cone, {0.12f, 0.35f, 0.12f}, {-0.22f, 1.85f, 0.05f}, d.horns, {0, 0, 20});
    Part(model, "HornR", Shape::Cone, {0.12f, 0.35f, 0.12f}, {0.22f, 1.85f, 0.05f}, d.horns, {0, 0, -20});
    Part(model, "EyeL", Shape::Sphere, Vec3(0.1f), {-0.13f, 1.5f, 0.3f}, {1.0f, 0.9f, 0.2f, 1});
    Part(model, "EyeR", Shape::Sphere, Vec3(0.1f), {0.13f, 1.5f, 0.3f}, {1.0f, 0.9f, 0.2f, 1});
    // Features add up with the kind: 3 and 4 carry the club, and 4 has wings on top of it.
    if (kind >= 3) {
        Part(model, "ClubArm", Shape::Capsule, {0.2f, 0.8f, 0.2f}, {0.55f, 0.8f, 0.2f}, d.body, {40, 0, 0});
        Part(model, "Club", Shape::Cylinder, {0.3f, 0.6f, 0.3f}, {0.55f, 1.1f, 0.6f}, d.horns, {40, 0, 0});
    }
    if (kind == 4) Part(model, "Wings", Shape::Box, {1.8f, 0.7f, 0.05f}, {0, 1.3f, -0.35f}, d.horns, {10, 0, 0});
    auto* label = NewObject("Badge", root)->AddComponent<engine::WorldText>();
    label->text = d.title;
    label->color = d.horns;
    label->size = 0.4f;
    label->gameObject()->transform.localPosition = {0, 2.3f * d.scale + 0.3f, 0};

    auto* nav = root->AddComponent<engine::NavMeshAgent>();
    // The same 0.4 * scale as the capsule's radius above, so the space kept while walking matches
    // the solid body. Change both together.
    nav->radius = 0.4f * d.scale;
    nav->speed = d.speed;
    // The package's agent stays off until the fight begins.
    auto* agent = root->AddComponent<engine::EnemyAgent>();
    agent->fallOverOnDeath = false;
    agent->SetEnabled(false);
    auto* sight = root->AddComponent<engine::EnemyDetection>();
    sight->targetTag = "Hero";
    // The ground's diagonal is about 28.4 units, so with a radius of 40, a full circle of view and
    // no line of sight needed, a hero anywhere on the ground is in range from the start.
    sight->detectionRadius = 40.0f;
    sight->fieldOfView = 360.0f;
    sight->chaseDistance = 80.0f;
    sight->requireLineOfSight = false;
    auto* fight = root->AddComponent<engine::EnemyBehaviours>();
    // Larger kinds strike from further away, as their bodies fill more of the distance: about 1.66
    // for the imp and 1.87 for the demon.
    fight->attackDistance = 1.4f + 0.3f * d.scale;
    fight->damagePerHit = d.damage;
    fight->attackCooldown = d.cooldown;

    auto* unit = root->AddComponent<MergerAI>();
    unit->initialHp = d.hp;
    unit->currentHp = d.hp;
    unit->particle = AddBurst(root, "DeathBurst", kDeathBurstColor, 1.4f * d.scale);
    unit->healthBar = AddHealthBar(root, 2.2f * d.scale, kEnemyBarColor);
    return root;
}

// ================================================================ the canvas

struct Hud {
    engine::Text* coins = nullptr;
    engine::Text* level = nullptr;
    engine::Text* message = nullptr;
    // The lit steps of the hero level bar, in order from the left.
    std::vector<MergerManager::ObjectRef> bars;
    // The controls that belong to the time before the fight: both buttons and the hint.
    std::vector<MergerManager::ObjectRef> setup;
    GameObject* failPanel = nullptr;
    GameObject* completePanel = nullptr;
};

// Builds the panel for one outcome of a battle; defeat and victory differ in texts, colour and ad
// placement. The buttons keep a pointer to `loader`, so it has to live as long as the panel does.
GameObject* EndPanel(GameObject* canvas, const std::string& name, const std::string& title, const std::string& text,
                     Color titleColor, const std::string& againCaption, MergeSceneLoader& loader,
                     const std::string& adPlacement) {
    GameObject* panel = FullWidget(canvas, name);
    Picture(panel, "", kDim, true);  // the board beneath takes no presses
    GameObject* box = AddPanel(panel, {.name = "Box",
                                       .place = TopLeft({340, 170}, {600, 380}),
                                       .sprite = "panel",
                                       .color = kPanelColor,
                                       .takesHits = true});
    AddLabel(box, {.name = "Title",
                   .place = TopLeft({20, 25}, {560, 80}),
                   .text = title,
                   .fontSize = 56,
                   .color = titleColor,
                   .bold = true});
    AddLabel(box, {.name = "Text", .place = TopLeft({30, 120}, {540, 90}), .text = text, .fontSize = 24});
    Bind(AddButton(box, {.name = "MenuBtn",
                         .place = TopLeft({35, 260}, {250, 80}),
                         .caption = "MENU",
                         .color = kMenuButtonColor,
                         .fontSize = 28}),
         &loader, &MergeSceneLoader::LoadScene, Value(kMenuScene));
    // Both buttons call the same method and differ in the scene key bound to them; this one loads
    // the merge scene anew, for a retry as well as for the next battle. With 35 at either side and
    // 30 between, the pair fills the 600 wide box.
    Bind(AddButton(box, {.name = "AgainBtn",
                         .place = TopLeft({315, 260}, {250, 80}),
                         .caption = againCaption,
                         .color = kPlayColor,
                         .fontSize = 28}),
         &loader, &MergeSceneLoader::LoadScene, Value(kMergeScene));
    // Hidden before the ad component is attached, so the component does not sit on an active panel
    // while its placement name is still unset.
    panel->SetActive(false);
    // The battle's end brings an interstitial; the fight's sounds stop under the panel while
    // the music plays on.
    auto* ad = panel->AddComponent<ShowInterstitialAd>();
    ad->name = adPlacement;
    ad->shouldDisableSound = true;
    return panel;
}

// Builds the whole interface and returns the pieces the battle has to reach later. The manager and
// loader serve here just as button targets; BuildMerge copies the returned pointers into the
// manager.
Hud BuildCanvas(MergerManager& manager, MergeSceneLoader& loader) {
    Hud hud;
    GameObject* canvas = NewObject("MergeCanvas");
    canvas->AddComponent<engine::Canvas>();

    GameObject* bar = AddPanel(
        canvas, {.name = "TopBar", .place = TopLeft({0, 0}, {1280, 100}), .sprite = "top_bar", .color = kBarColor});
    Bind(AddButton(bar, {.name = "HomeBtn",
                         .place = TopLeft({20, 20}, {100, 60}),
                         .caption = "MENU",
                         .color = kMenuButtonColor,
                         .fontSize = 24}),
         &loader, &MergeSceneLoader::LoadScene, Value(kMenuScene));
    // The title keeps to the left edge beside the menu button; the hero level keeps its share
    // of the way between them and the coins, so on a tablet the three stand side by side.
    AddLabel(bar, {.name = "Title",
                   .place = TopLeft({130, 20}, {236, 60}),
                   .text = kTitle,
                   .fontSize = 26,
                   .color = kGold,
                   .bold = true,
                   .align = engine::TextAnchor::MiddleLeft});
    // The hero level's caption, number and steps keep together as one group.
    GameObject* heroLevel = Widget(bar, "HeroLevel", {602, 0}, {290, 100});
    AddLabel(heroLevel, {.name = "HeroLevelCaption",
                         .place = TopLeft({0, 6}, {190, 40}),
                         .text = kHeroLevelCaption,
                         .fontSize = 24,
                         .bold = true,
                         .align = engine::TextAnchor::MiddleRight});
    hud.level = AddLabel(heroLevel, {.name = "LvlText",
                                     .place = TopLeft({198, 6}, {80, 40}),
                                     .text = "1",
                                     .fontSize = 30,
                                     .color = kGold,
                                     .bold = true,
                                     .align = engine::TextAnchor::MiddleLeft});
    // Ten steps of 26 with nine gaps of 3 take 287, so starting at 2 they end at 289, just within
    // the group's 290.
    const Grid levelSteps = Row({2, 60}, {26, 16}, 3);  // clear of the title
    for (int i = 0; i < 10; ++i) {
        AddPicture(heroLevel, {.name = "LvlBarBack" + std::to_string(i),
                               .place = levelSteps[i],
                               .sprite = "bar_back",
                               .color = kLevelBarOff});
        // Placed exactly over its dark back and added after it, so that it covers the back when
        // shown. The backs stay visible and are not handed out.
        GameObject* lit = AddPanel(
            heroLevel, {.name = "LvlBar" + std::to_string(i), .place = levelSteps[i], .sprite = "bar", .color = kGold});
        lit->SetActive(false);
        hud.bars.emplace_back(lit);
    }
    AddPicture(bar, {.name = "CoinIcon", .place = TopLeft({1040, 28}, {44, 44}), .sprite = "coin", .color = kGold});
    hud.coins = AddLabel(bar, {.name = "CoinsText",
                               .place = TopLeft({1090, 20}, {170, 60}),
                               .text = "0",
                               .fontSize = 32,
                               .bold = true,
                               .align = engine::TextAnchor::MiddleLeft});

    hud.message = AddLabel(canvas, {.name = "MessageText",
                                    .place = TopLeft({340, 300}, {600, 60}),
                                    .fontSize = 34,
                                    .color = kCloseColor,
                                    .bold = true});
    // Under the top bar: the bottom edge is the ad banner's.
    auto* hint = AddLabel(canvas,
                          {.name = "HintText", .place = TopLeft({290, 110}, {700, 36}), .text = kHint, .fontSize = 20});
    // The caption is made from the same constant that BuildMerge gives the manager as the price,
    // so the button cannot show a different sum from the one set there.
    auto* buy = Bind(AddButton(canvas, {.name = "BuyHeroBtn",
                                        .place = TopLeft({20, 620}, {210, 86}),
                                        .caption = "BUY HERO\n$" + std::to_string(kHeroPrice),
                                        .color = kBuyColor,
                                        .fontSize = 26}),
                     &manager, &MergerManager::BuyHero);
    auto* fight = Bind(AddButton(canvas, {.name = "FightBtn",
                                          .place = TopLeft({1050, 620}, {210, 86}),
                                          .caption = kFightCaption,
                                          .color = kPlayColor,
                                          .fontSize = 40}),
                       &manager, &MergerManager::FightBattle);
    hud.setup = {buy->gameObject(), fight->gameObject(), hint->gameObject()};

    hud.failPanel = EndPanel(canvas, "FailPanel", kFailTitle, kFailText, kCloseColor, "TRY AGAIN", loader,
                             "Merge_Fail");
    hud.completePanel = EndPanel(canvas, "CompletePanel", kCompleteTitle, kCompleteText, kGold, "NEXT BATTLE", loader,
                                 "Merge_Complete");
    // Comes last because it works on the widgets the canvas holds at that moment; add new ones
    // above this line.
    engine::AnchorToEdges(canvas);
    return hud;
}

// ================================================================ the world

void BuildWorld(std::vector<MergerManager::ObjectRef>& heroCells, std::vector<MergerManager::ObjectRef>& enemyCells) {
    // Appends to both lists without clearing them, so they must come in empty. Their order is the
    // order in which places are meant to be taken.
    GameObject* cam = NewObject("MainCamera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition(kCameraPosition);
    // The direction is worked out from the present position, so the camera has to be moved first.
    cam->transform.LookAt(kCameraLooksAt);
    cam->AddComponent<engine::Camera>();
    GameObject* light = NewObject("Light");
    light->transform.SetEulerAngles({50, 30, 0});
    light->AddComponent<engine::Light>();

    // The slab is 0.1 thick and centred at -0.06, which puts its top at -0.01. That keeps it just
    // under y = 0, where the units stand, and 0.05 below the tops of the tiles.
    Part(nullptr, "Ground", Shape::Box, {kGroundWidth, 0.1f, kGroundDepth}, kGroundCentre - Vec3(0, 0.06f, 0),
         kGroundColor);

    GameObject* board = NewObject("Board");
    board->AddComponent<BoxFillerParent>();
    // Holds the cells row by row, so that kHeroStartCells can pick them by index.
    std::vector<GameObject*> cells;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const int index = row * kColumns + col;
            GameObject* cell = NewObject("Cell" + std::to_string(index), board);
            cell->tag = "Boxes";
            // Subtracting 2, half of the last column's number, centres the board on x = 0: columns
            // 0 to 4 lie at -4, -2, 0, 2 and 4. Cell 7 is row 1, column 2, at x = 0 and z = -5.
            cell->transform.localPosition = {(static_cast<float>(col) - (kColumns - 1) * 0.5f) * kCellPitch, 0.0f,
                                             kBoardFrontZ - static_cast<float>(row) * kCellPitch};
            cell->AddComponent<BoxFiller>();
            auto* volume = cell->AddComponent<engine::BoxCollider>();
            volume->isTrigger = true;
            volume->size = {kCellSize, 1.0f, kCellSize};
            // Raises the volume to stand on the cell, from y = 0 to 1, which takes in the trigger
            // at a hero's feet, from 0 to 0.5.
            volume->center = {0, 0.5f, 0};
            auto* tile = cell->AddComponent<engine::MeshRenderer>();
            tile->shape = Shape::Box;
            tile->size = {kCellSize, 0.08f, kCellSize};
            // Neighbours in a row or column differ by one in row + col, so the colours alternate
            // like a chessboard.
            tile->material = {"board_cell", (row + col) % 2 == 0 ? kCellColorA : kCellColorB};
            cells.push_back(cell);
        }
    // The list follows the starting order, not the cell names: its first entry is Cell2, the
    // middle of the front row, then Cell1 and Cell3.
    for (int index : kHeroStartCells) heroCells.emplace_back(cells[static_cast<size_t>(index)]);

    GameObject* enemySide = NewObject("EnemyCells");
    for (size_t i = 0; i < kEnemyCells.size(); ++i) {
        // A plain tile with no BoxFiller, tag or trigger, so it marks a place for an enemy and
        // does not act as a board cell.
        GameObject* cell = Part(enemySide, "EnemyCell" + std::to_string(i), Shape::Box, {kCellSize, 0.08f, kCellSize},
                                kEnemyCells[i], kEnemyCellColor);
        enemyCells.emplace_back(cell);
    }
}

}  // namespace

// One flat rectangle with no obstacles; the tiles and units are left out of it. The scene and the
// bake ahead of it both call this, so they describe the same ground.
engine::NavGeometry MergeGeometry() {
    engine::NavGeometry g;
    g.AddGround(kGroundCentre, kGroundWidth, kGroundDepth);
    return g;
}

engine::NavBakeSettings MergeBakeSettings() {
    engine::NavBakeSettings s;
    // The mesh keeps about this far from the ground's edge, so x reaches roughly 8.6 of 9. The
    // outermost enemy cells, at x = 4.5 and z = 7.5, lie well inside.
    s.agentRadius = 0.4f;
    s.tileSize = 0;  // one small tile
    return s;
}

void BuildMerge() {
    // Navigation first: the enemies are placed on it as the battle is set up.
    auto* surface = NewObject("Navigation")->AddComponent<engine::NavMeshSurface>();
    // Key, geometry and settings are the ones PrepareMerge gives the cache. If one side changed
    // alone, a mesh stored under this key would no longer fit the scene.
    surface->key = kMergeScene;
    surface->geometry = MergeGeometry();
    surface->settings = MergeBakeSettings();

    GameObject* root = NewObject("MergerManager");
    // Manager and loader exist before the canvas because its buttons are bound to them. They share
    // one object, which is not part of the canvas.
    auto* manager = root->AddComponent<MergerManager>();
    auto* loader = root->AddComponent<MergeSceneLoader>();
    // Mask 1 << 8 = 256: the hero layer alone.
    NewObject("BoardPointer")->AddComponent<BoardPointer>()->layerMask = 1 << kHeroLayer;

    const Hud hud = BuildCanvas(*manager, *loader);
    manager->coinsText = hud.coins;
    manager->lvlText = hud.level;
    manager->lvlBars = hud.bars;
    manager->failPanel = hud.failPanel;
    manager->completePanel = hud.completePanel;
    manager->messageText = hud.message;
    manager->setupControls = hud.setup;
    manager->notEnoughCoinsMessage = kNotEnoughCoins;
    manager->boardFullMessage = kBoardFull;

    // Fills the manager's own lists directly, unlike the canvas, whose pieces pass through Hud.
    BuildWorld(manager->heroBlocks, manager->enemyBlocks);

    // Index 0 is level 1. Nothing is built yet: a template holds a name and a function, and copies
    // of it can be handed out freely.
    const auto heroes = HeroTemplates();
    manager->hero1 = heroes[0];
    manager->hero2 = heroes[1];
    manager->hero3 = heroes[2];
    manager->hero4 = heroes[3];
    manager->hero5 = heroes[4];
    manager->hero6 = heroes[5];
    manager->ai1 = {"Enemy1", [] { return BuildEnemy(1); }};
    manager->ai2 = {"Enemy2", [] { return BuildEnemy(2); }};
    manager->ai3 = {"Enemy3", [] { return BuildEnemy(3); }};
    manager->ai4 = {"Enemy4", [] { return BuildEnemy(4); }};
    // The table begins at hero level 3, so its third line, {2, 2, 2}, belongs to level 5. Its
    // longest line has four enemies, which the six enemy cells can hold.
    manager->battles = kBattles;
    manager->heroPrice = kHeroPrice;
    manager->winReward = kWinReward;
}

// Touches the navigation cache and no scene objects, so it can run before BuildMerge. A mesh
// already stored under the key is reused instead of being baked again.
void PrepareMerge() { engine::NavMeshCache::Shared().GetOrBake(kMergeScene, MergeGeometry(), MergeBakeSettings()); }

}  // namespace scenes
