// The level's templates. Every monster is built the same way: a root carrying the package's
// agent (as the game changes it), its mover, animator, detection, behaviours, HUD marker and
// the game's handler; a model child whose parts make its look (and that falls over at death);
// a head sphere tagged "headshotDetector" for auto-fire's head shots; a health bar and text
// that follow it on screen; a warning marker; and an inactive kill camera.
#include "scenes/level_templates.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/auto_fire.h"
#include "level/boss_handler.h"
#include "level/boss_health_bar.h"
#include "level/box_loot_lid.h"
#include "level/destroy_after_delay.h"
#include "level/enemy_type.h"
#include "level/level_ammo_manager.h"
#include "level/level_enemy_agent.h"
#include "level/loot_box.h"
#include "level/pine_apple_handler.h"
#include "level/player_trigger_handler.h"
#include "level/shooter_changes.h"
#include "level/varden_weapon_manager.h"
#include "merge/health_bar_follower.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/camera.h"
#include "platform/core/renderers.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/agent_hit_flash.h"
#include "platform/enemy_ai/enemy_ai_director.h"
#include "platform/enemy_ai/enemy_behaviours.h"
#include "platform/enemy_ai/enemy_detection.h"
#include "platform/hud_marker/hud_marker.h"
#include "platform/hud_marker/hud_marker_system.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/damage_edge.h"
#include "platform/shooter/death_view.h"
#include "platform/shooter/hit_marker.h"
#include "platform/shooter/shooter_fire_button.h"
#include "platform/shooter/shooter_footsteps.h"
#include "platform/shooter/shooter_hud.h"
#include "platform/shooter/shooter_input.h"
#include "platform/shooter/shooter_inventory.h"
#include "platform/shooter/shooter_manager.h"
#include "platform/shooter/shooter_projectile.h"
#include "platform/shooter/shooter_weapon.h"
#include "platform/shooter/third_person_camera.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/shooter/weapon_slot_display.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"
#include "scenes/scene_build.h"

namespace scenes {
namespace {

using engine::Shape;

// ---- layers
constexpr int kEnemyLayer = 10;
// BuildPineapple switches off collisions between this layer and kEnemyLayer. The pineapple's
// model, its loose parts and its head all go on it, while its root stays on the enemy layer with
// the body collider.
constexpr int kDebrisLayer = 11;  // a pineapple's loose parts: they fall, but never push monsters

// ---- monsters
constexpr int32_t kOrdinaryHealth = 100;
// BuildBossBar writes "1000" as its starting text on its own, so a change here has to be repeated
// there.
constexpr int32_t kBossHealth = 1000;
constexpr float kDetectionRadius = 70.0f;  // the whole level: monsters come for the player
constexpr float kChaseDistance = 90.0f;
constexpr float kKillCameraDepth = 5.0f;  // over the gameplay camera once switched on
// At scale 1, like the other body sizes here. AddAgent multiplies it by the monster's scale for
// both the collider and the navigation agent, so a Tusker at 1.35 is 0.54 in radius.
constexpr float kBodyRadius = 0.4f;
constexpr float kBodyHeight = 1.9f;  // at scale 1
// The body collider stops under the head, so a look at the head meets the head first.
constexpr float kBodyUnderHead = 1.48f;
// The zombie's head shows how these sizes hang together: centre 1.72 less radius 0.24 gives 1.48,
// which is kBodyUnderHead. Move or resize the head and that constant has to follow, or the body
// collider will cover part of the head or leave a gap under it.
constexpr float kHeadHeight = 1.72f;
constexpr float kHeadRadius = 0.24f;
constexpr float kKillEffectSeconds = 0.6f;

// ---- colours
constexpr Color kRed{0.9f, 0.15f, 0.12f, 1.0f};
constexpr Color kBarBack{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kEnemyBar{0.9f, 0.2f, 0.15f, 1.0f};
constexpr Color kBossBar{0.75f, 0.2f, 0.95f, 1.0f};
constexpr Color kDark{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kSteel{0.55f, 0.57f, 0.6f, 1.0f};
constexpr Color kWood{0.55f, 0.36f, 0.18f, 1.0f};

// ================================================================ helpers

// A visible part of a model.
GameObject* Part(GameObject* parent, const std::string& name, Shape shape, const Vec3& size, const Vec3& at,
                 const Color& color, const Vec3& euler = Vec3(0.0f)) {
    // The size goes to the mesh and not to the placed object, so children hung on a part use plain
    // offsets. A part gets no collider here; AddHead and LoosePart add their own.
    GameObject* o = Placed(name, parent, at, euler);
    Mesh(o, shape, size, color);
    return o;
}

// ================================================================ monster pieces

// Idle, run, attack (its sound, if any, at the swing, the hit a moment later) and death. One
// controller per attack sound, shared by every monster that makes it.
std::shared_ptr<const engine::AnimatorController> MonsterController(const std::string& attackSound) {
    // Kept for the life of the program and keyed by the sound's method name. The Grimace boss and
    // the king name the same sound, so they share one controller.
    static std::map<std::string, std::shared_ptr<const engine::AnimatorController>> made;
    // Looking up a new name inserts an empty pointer, and the reference lets the code below fill
    // that entry in place. std::map keeps the reference valid until the controller is stored at
    // the end.
    auto& c = made[attackSound];
    if (c) return c;
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->name = "Monster_" + attackSound;
    // These names are plain strings and must match the ones in the transitions below. "moving" is
    // a lasting state that takes the monster both into and out of Run, while "attack" and "die"
    // are one-time signals.
    ctl->AddParameter("attack", engine::AnimatorParameterType::Trigger);
    ctl->AddParameter("moving", engine::AnimatorParameterType::Bool);
    ctl->AddParameter("die", engine::AnimatorParameterType::Trigger);
    ctl->AddState("Idle", {"Idle", 1.2f, true, {}});
    ctl->AddState("Run", {"Run", 0.7f, true, {}});
    engine::AnimationClip attack{"Attack", 0.8f, false, {}};
    // The pineapple passes an empty name and so gets no sound event. The clip stores method names
    // and no objects, which is what lets one controller serve many monsters; the named sound
    // method belongs to the handler that the caller adds to the same root.
    if (!attackSound.empty()) attack.AddEvent(0.2f, attackSound);
    attack.AddEvent(0.4f, OpName<engine::EnemyBehaviours>(&engine::EnemyBehaviours::AttackHit));
    ctl->AddState("Attack", attack);
    ctl->AddState("Die", {"Die", 1.0f, false, {}});
    ctl->AddTransition("Idle", "Run").If("moving");
    ctl->AddTransition("Run", "Idle").IfNot("moving");
    ctl->AddTransition("Idle", "Attack").If("attack");
    ctl->AddTransition("Run", "Attack").If("attack");
    // A swing needs no parameter to end. It leads to Idle even for a monster that was running, and
    // "moving" then takes it on to Run.
    ctl->AddTransition("Attack", "Idle").ExitTime(1.0f);
    // Death can interrupt any state, a swing included. No transition leads out of Die, so the
    // monster stays there.
    ctl->AddAnyStateTransition("Die").If("die");
    c = ctl;
    return c;
}

// A screen flash of a skull at the top of the screen: the kill effect, at its own placement.
engine::Template KillEffect() {
    // A template pairs a name with a function that builds the object, so nothing is created until
    // the function runs. The skull starts at 608 and is 64 wide, which centres it on 640, the same
    // middle the crosshair uses.
    return {"KillEffect", [] {
                GameObject* root = NewObject("KillEffect");
                root->AddComponent<engine::Canvas>()->sortingOrder = 5;
                AddPicture(root, {.name = "Skull",
                                  .place = TopLeft({608.0f, 110.0f}, {64.0f, 64.0f}),
                                  .sprite = "skull",
                                  .color = kRed});
                root->AddComponent<DestroyAfterDelay>()->delay = kKillEffectSeconds;
                engine::AnchorToEdges(root);
                return root;
            }};
}

// The two widgets a monster's handler needs to show its health: they go to its healthBar and
// healthPercentage. The pointers only refer to components of the canvas built under the holder.
struct HealthWidgets {
    engine::Image* bar = nullptr;
    engine::Text* text = nullptr;
};

// A bar and a percentage over `unit`, kept on screen over its head.
HealthWidgets AddHealthDisplay(GameObject* holder, GameObject* unit, float height, Color fill, float width) {
    // The holder and the unit are separate on purpose: the canvas belongs to the holder and is
    // hidden with it, while the bar follows the unit. For ordinary monsters both are the root; a
    // boss passes its body as holder and its root as unit.
    GameObject* canvas = NewObject("HealthCanvas", holder);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = -10;  // under the level's own canvas
    GameObject* bar = AddPanel(canvas,
                               {.name = "HealthBar", .place = TopLeft({0.0f, 0.0f}, {width, 9.0f}), .color = kBarBack});
    auto* follow = bar->AddComponent<HealthBarFollower>();
    follow->target = unit;
    follow->height = height;
    HealthWidgets out;
    out.bar = Picture(FullWidget(bar, "Fill"), "", fill);
    out.bar->fillMethod = engine::FillMethod::Horizontal;
    // The text box is 20 wider than the bar and starts 10 to its left, so both share one centre:
    // over a 64 bar it runs from -10 to 74. At 18 high from -20, it ends 2 units above the bar.
    out.text = Label(Widget(bar, "HealthText", {-10.0f, -20.0f}, {width + 20.0f, 18.0f}), "100%", 15, kWhite, true);
    return out;
}

// Places the camera ahead of the monster, on the +z side where the models have their eyes, and a
// little to one side. Offset and aim height both grow with the scale: for the king at 2.7 that is
// (4.32, 4.59, 9.18), looking at a point 2.7 above the root.
GameObject* AddKillCamera(GameObject* root, float scale) {
    GameObject* cam = Placed("KillCam", root, Vec3(1.6f, 1.7f, 3.4f) * scale);
    // The target is built from the root's world position, so the camera must already hang under
    // the root at its offset when it is turned.
    cam->transform.LookAt(root->transform.position() + Vec3(0.0f, 1.0f * scale, 0.0f));
    cam->AddComponent<engine::Camera>()->depth = kKillCameraDepth;
    // It starts switched off because its depth would put it over the gameplay camera at once. The
    // handler receives it as Cam.
    cam->SetActive(false);
    return cam;
}

// Canvas units: big enough to read at a glance, never a wall of red up close, and never over
// the crosshair when the monster stands in the middle of the view.
constexpr float kApproachMarkerMaxSize = 44.0f;
constexpr float kApproachMarkerClearance = 30.0f;

// Made for ordinary monsters, whose handler receives it as ApproachImg; the pineapple and the
// bosses are built without one. It starts hidden, and the height comes in already multiplied by
// the monster's scale.
GameObject* AddApproachMarker(GameObject* root, float height) {
    GameObject* marker = Placed("ApproachImg", root, {0.0f, height, 0.0f});
    auto* sprite = marker->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "exclamation";
    sprite->color = kRed;
    sprite->size = {0.5f, 0.5f};
    sprite->maxScreenSize = kApproachMarkerMaxSize;
    sprite->clearOfCentre = kApproachMarkerClearance;
    marker->SetActive(false);
    return marker;
}

// Mesh sizes are full widths while the collider takes a radius, hence the doubling: 0.24 gives a
// ball 0.48 across that matches its collider. Both are in the model's own units, so the model's
// scale applies to them. The tag is what marks a hit as a head shot, so the collider has to sit on
// this same object.
GameObject* AddHead(GameObject* parent, const Vec3& at, float radius, Color color) {
    GameObject* head = Part(parent, "Head", Shape::Sphere, Vec3(radius * 2.0f), at, color);
    head->tag = "headshotDetector";
    head->layer = kEnemyLayer;
    head->AddComponent<engine::SphereCollider>()->radius = radius;
    return head;
}

// How a monster moves and hits. The tables fill it by position, so the order of the fields
// matters: {3.2f, 1.7f, 6, 1.6f} is speed 3.2, reach 1.7, damage 6 and a cooldown of 1.6. AddAgent
// gives the speed to the navigation agent and the rest to the behaviours.
struct Fighting {
    float speed;
    float attackDistance;
    int damage;
    float cooldown;
};

// The agent and everything that makes it fight, on `root`; its body collider on `bodyObject`.
LevelEnemyAgent* AddAgent(GameObject* root, GameObject* bodyObject, float scale, float bodyHeight, int32_t health,
                          const std::string& attackSound, const Fighting& f) {
    root->AddComponent<engine::AgentHitFlash>();
    // The collider can sit on another object than the agent: a boss has it on its tagged "Body"
    // child. Neither object is scaled, since the scale is set on the model alone, so the sizes are
    // multiplied here.
    auto* body = bodyObject->AddComponent<engine::CapsuleCollider>();
    body->radius = kBodyRadius * scale;
    body->height = bodyHeight * scale;
    // Lifting the capsule by half its height stands it on the object's origin. A zombie's is 1.48
    // high, so its centre is at 0.74. The pineapple's root floats, so BuildPineapple lowers this
    // centre afterwards.
    body->center = Vec3(0.0f, bodyHeight * scale / 2.0f, 0.0f);

    // The agent is as wide as the collider but uses the full kBodyHeight, head included, whatever
    // height the collider was given. A Tusker's agent is 1.9 * 1.35 = 2.565 high.
    auto* nav = root->AddComponent<engine::NavMeshAgent>();
    nav->radius = kBodyRadius * scale;
    nav->height = kBodyHeight * scale;
    nav->speed = f.speed;
    nav->acceleration = 10.0f;

    root->AddComponent<engine::Animator>()->controller = MonsterController(attackSound);

    auto* agent = root->AddComponent<LevelEnemyAgent>();
    // Both values are set so the monster begins at full health; changing one alone would start it
    // at some other share of its maximum.
    agent->startingHealth = health;
    agent->health = health;
    // Bound here once for every kind of monster, so the builders have no death binding of their
    // own to add. At this point the root has no HUD marker yet; the builders add it after this
    // function returns.
    BindOp(agent->onDeath, root, agent, &LevelEnemyAgent::DestroyMarker);

    auto* sight = root->AddComponent<engine::EnemyDetection>();
    sight->detectionRadius = kDetectionRadius;
    sight->chaseDistance = kChaseDistance;
    // With a full circle of view and no line of sight asked for, walls and facing do not matter,
    // and distance is what decides whether the player is noticed.
    sight->fieldOfView = 360.0f;
    sight->requireLineOfSight = false;

    auto* fight = root->AddComponent<engine::EnemyBehaviours>();
    // The reach has to grow with the body, because a large collider keeps the monster's centre
    // further from the player. A zombie has radius 0.4 and reach 1.7; the king has radius 1.08 and
    // reach 4.0.
    fight->attackDistance = f.attackDistance;
    fight->damagePerHit = f.damage;
    fight->attackCooldown = f.cooldown;
    return agent;
}

// The height is above the root and must come in already scaled, because the root itself keeps
// scale 1.
engine::HudMarker* AddMarker(GameObject* root, const std::string& icon, Color color, float height) {
    auto* marker = root->AddComponent<engine::HudMarker>();
    marker->icon = icon;
    marker->color = color;
    marker->offset = Vec3(0.0f, height, 0.0f);
    return marker;
}

// ================================================================ ordinary monsters

enum class Build { Zombie, Ghoul, Tusker, Imp };

// One row of kKinds: all that sets one ordinary monster apart from another. Rows are filled by
// position, so a new field has to be added at the same place in every row.
struct MonsterKind {
    const char* name;
    Build build;
    Color skin;
    Color cloth;
    Color eyes;
    float scale;
    // A pointer to a method of Enemy_Type, so a misspelt or removed sound fails to compile.
    // BuildOrdinary turns it into the name the clip stores, and adds the Enemy_Type that has the
    // method.
    void (Enemy_Type::*attackSound)();  // the sound its attack clip plays
    Fighting fighting;
};

// The row's position is the kind number that EnemyTemplate takes, so reordering rows changes which
// monster a number gives. Templates keep a reference to their row, which is sound because the
// table lives as long as the program.
const std::array<MonsterKind, 4> kKinds = {{
    {"Zombie",
     Build::Zombie,
     Color::FromBytes(110, 160, 90),
     Color::FromBytes(60, 80, 130),
     Color::FromBytes(255, 230, 80),
     1.0f,
     &Enemy_Type::PlaySoundPunch,
     {3.2f, 1.7f, 6, 1.6f}},
    {"Ghoul",
     Build::Ghoul,
     Color::FromBytes(175, 150, 200),
     Color::FromBytes(50, 40, 60),
     Color::FromBytes(120, 255, 240),
     1.1f,
     &Enemy_Type::PlaySoundKnife,
     {4.0f, 1.8f, 7, 1.5f}},
    {"Tusker",
     Build::Tusker,
     Color::FromBytes(135, 135, 145),
     Color::FromBytes(100, 70, 50),
     Color::FromBytes(255, 80, 60),
     1.35f,
     &Enemy_Type::PlayElephantEffectSound,
     {2.4f, 2.3f, 10, 2.0f}},
    {"Imp",
     Build::Imp,
     Color::FromBytes(200, 60, 50),
     Color::FromBytes(40, 30, 30),
     Color::FromBytes(255, 240, 120),
     0.8f,
     &Enemy_Type::PlayGrimaceBossAttackSound,
     {4.6f, 1.5f, 4, 1.2f}},
}};

// Spread is half the distance between the eyes and z is how far forward they sit. On the zombie's
// head, (0.09, 0.04, 0.2) lies about 0.22 from the centre; with an eye radius of 0.045 the eye
// pokes out of the 0.24 ball. The eyes are child objects, so they move with whatever they are hung
// on.
void Eyes(GameObject* head, Color color, float spread, float z) {
    Part(head, "EyeL", Shape::Sphere, Vec3(0.09f), {-spread, 0.04f, z}, color);
    Part(head, "EyeR", Shape::Sphere, Vec3(0.09f), {spread, 0.04f, z}, color);
}

// Eyes drawn on the head itself, for a head that flies off on its own.
void PaintedEyes(GameObject* head, Color color, float spread, float z) {
    // Both eyes are extra meshes on the head object, each moved by its own offset, so there are no
    // child objects to take along. The pineapple's eyes lie about 0.285 from the centre and reach
    // 0.33, just outside its 0.3 head.
    for (float x : {-spread, spread}) {
        engine::MeshRenderer* eye = Mesh(head, Shape::Sphere, Vec3(0.09f), color);
        eye->offset = Vec3(x, 0.04f, z);
    }
}

// The model of a kind at scale 1 (the caller scales it); returns the head.
GameObject* BuildOrdinaryModel(GameObject* model, const MonsterKind& k) {
    // The legs are shared by every kind. A capsule 0.85 high centred at 0.43 puts the feet
    // practically on the ground, at 0.005.
    Part(model, "LegL", Shape::Capsule, {0.22f, 0.85f, 0.22f}, {-0.16f, 0.43f, 0.0f}, k.cloth);
    Part(model, "LegR", Shape::Capsule, {0.22f, 0.85f, 0.22f}, {0.16f, 0.43f, 0.0f}, k.cloth);
    // Each case must set this through AddHead. The caller uses the head and its sphere collider
    // without a check, so a new Build value needs its own case here.
    GameObject* head = nullptr;
    switch (k.build) {
        case Build::Zombie:
            Part(model, "Torso", Shape::Box, {0.62f, 0.7f, 0.36f}, {0.0f, 1.2f, 0.0f}, k.cloth);
            // Arms held out in front, the way the dead walk.
            Part(model, "ArmL", Shape::Capsule, {0.17f, 0.7f, 0.17f}, {-0.4f, 1.35f, 0.3f}, k.skin,
                 {80.0f, 0.0f, 0.0f});
            Part(model, "ArmR", Shape::Capsule, {0.17f, 0.7f, 0.17f}, {0.4f, 1.35f, 0.3f}, k.skin, {80.0f, 0.0f, 0.0f});
            head = AddHead(model, {0.0f, kHeadHeight, 0.04f}, kHeadRadius, k.skin);
            Eyes(head, k.eyes, 0.09f, 0.2f);
            break;
        case Build::Ghoul:
            Part(model, "Torso", Shape::Capsule, {0.42f, 0.8f, 0.3f}, {0.0f, 1.22f, 0.0f}, k.cloth);
            Part(model, "ArmL", Shape::Capsule, {0.12f, 0.8f, 0.12f}, {-0.32f, 1.2f, 0.1f}, k.skin,
                 {30.0f, 0.0f, 10.0f});
            Part(model, "ArmR", Shape::Capsule, {0.12f, 0.8f, 0.12f}, {0.32f, 1.2f, 0.1f}, k.skin,
                 {30.0f, 0.0f, -10.0f});
            Part(model, "BladeL", Shape::Cone, {0.08f, 0.45f, 0.08f}, {-0.36f, 0.8f, 0.4f}, kSteel,
                 {110.0f, 0.0f, 0.0f});
            Part(model, "BladeR", Shape::Cone, {0.08f, 0.45f, 0.08f}, {0.36f, 0.8f, 0.4f}, kSteel,
                 {110.0f, 0.0f, 0.0f});
            // A smaller head at the same height: radius 0.216, so its underside is at about 1.50.
            head = AddHead(model, {0.0f, kHeadHeight, 0.02f}, kHeadRadius * 0.9f, k.skin);
            Eyes(head, k.eyes, 0.08f, 0.18f);
            Part(head, "Hood", Shape::Cone, {0.5f, 0.4f, 0.5f}, {0.0f, 0.22f, -0.02f}, k.cloth);
            break;
        case Build::Tusker:
            Part(model, "Belly", Shape::Sphere, {0.95f, 0.95f, 0.8f}, {0.0f, 1.15f, 0.0f}, k.skin);
            Part(model, "ArmL", Shape::Capsule, {0.26f, 0.75f, 0.26f}, {-0.55f, 1.1f, 0.0f}, k.skin,
                 {0.0f, 0.0f, 15.0f});
            Part(model, "ArmR", Shape::Capsule, {0.26f, 0.75f, 0.26f}, {0.55f, 1.1f, 0.0f}, k.skin,
                 {0.0f, 0.0f, -15.0f});
            head = AddHead(model, {0.0f, kHeadHeight, 0.1f}, kHeadRadius * 1.2f, k.skin);
            Eyes(head, k.eyes, 0.12f, 0.24f);
            // Trunk, tusks and ears hang on the head, so their positions are measured from its
            // centre and they move with it. They have no colliders; for a shot the head is the
            // sphere alone.
            Part(head, "Trunk", Shape::Cylinder, {0.1f, 0.45f, 0.1f}, {0.0f, -0.2f, 0.3f}, k.skin, {20.0f, 0.0f, 0.0f});
            Part(head, "TuskL", Shape::Cone, {0.06f, 0.3f, 0.06f}, {-0.14f, -0.12f, 0.28f}, kWhite,
                 {70.0f, 0.0f, 0.0f});
            Part(head, "TuskR", Shape::Cone, {0.06f, 0.3f, 0.06f}, {0.14f, -0.12f, 0.28f}, kWhite, {70.0f, 0.0f, 0.0f});
            Part(head, "EarL", Shape::Box, {0.06f, 0.35f, 0.3f}, {-0.32f, 0.0f, 0.0f}, k.skin, {0.0f, 20.0f, 0.0f});
            Part(head, "EarR", Shape::Box, {0.06f, 0.35f, 0.3f}, {0.32f, 0.0f, 0.0f}, k.skin, {0.0f, -20.0f, 0.0f});
            break;
        case Build::Imp:
            Part(model, "Torso", Shape::Sphere, {0.6f, 0.7f, 0.5f}, {0.0f, 1.15f, 0.0f}, k.skin);
            Part(model, "ArmL", Shape::Capsule, {0.14f, 0.55f, 0.14f}, {-0.36f, 1.15f, 0.1f}, k.skin,
                 {40.0f, 0.0f, 20.0f});
            Part(model, "ArmR", Shape::Capsule, {0.14f, 0.55f, 0.14f}, {0.36f, 1.15f, 0.1f}, k.skin,
                 {40.0f, 0.0f, -20.0f});
            Part(model, "Tail", Shape::Cone, {0.08f, 0.6f, 0.08f}, {0.0f, 0.9f, -0.4f}, k.cloth, {-60.0f, 0.0f, 0.0f});
            // The imp's head sits 0.1 lower than the others, at 1.62 before the model is scaled by
            // 0.8.
            head = AddHead(model, {0.0f, kHeadHeight - 0.1f, 0.04f}, kHeadRadius, k.skin);
            Eyes(head, k.eyes, 0.09f, 0.2f);
            Part(head, "HornL", Shape::Cone, {0.07f, 0.25f, 0.07f}, {-0.13f, 0.24f, 0.0f}, k.cloth,
                 {0.0f, 0.0f, 25.0f});
            Part(head, "HornR", Shape::Cone, {0.07f, 0.25f, 0.07f}, {0.13f, 0.24f, 0.0f}, k.cloth,
                 {0.0f, 0.0f, -25.0f});
            break;
    }
    return head;
}

// Builds one ordinary monster from its row. The model comes first, because the agent and the
// handler are then given pointers to the model and its head.
GameObject* BuildOrdinary(const MonsterKind& k) {
    GameObject* root = NewObject(k.name);
    root->tag = "Enemy";
    root->layer = kEnemyLayer;
    GameObject* model = NewObject("Model", root);
    // The scale is set on the model and never on the root. Whatever hangs on the root directly,
    // such as colliders, markers and the kill camera, therefore has to be multiplied by k.scale by
    // hand; multiplying a model part as well would scale it twice.
    model->transform.localScale = Vec3(k.scale);
    GameObject* head = BuildOrdinaryModel(model, k);

    LevelEnemyAgent* agent = AddAgent(root, root, k.scale, kBodyUnderHead, kOrdinaryHealth,
                                      OpName<Enemy_Type>(k.attackSound), k.fighting);
    // The agent is given the model alone as the body, so what it does to the body at death leaves
    // the root, and with it the kill camera and the health display, as they are.
    agent->body = model;
    // AddAgent knows nothing of the head, so its sphere is handed over here. The lookup relies on
    // AddHead having put the collider on that same object.
    agent->keepColliders.emplace_back(head->GetComponent<engine::SphereCollider>());
    AddMarker(root, "skull", kRed, 2.3f * k.scale);

    auto* handler = root->AddComponent<Enemy_Type>();
    handler->killedPrefab = KillEffect();
    handler->EnemyHead = head;
    handler->Cam = AddKillCamera(root, k.scale);
    handler->ApproachImg = AddApproachMarker(root, 2.5f * k.scale);
    // The heights are stacked so the signs over the head stay apart: health at 2.2, HUD marker at
    // 2.3 and warning at 2.5, each times the scale. For a Tusker that is 2.97, 3.105 and 3.375.
    HealthWidgets health = AddHealthDisplay(root, root, 2.2f * k.scale, kEnemyBar, 64.0f);
    handler->healthBar = health.bar;
    handler->healthPercentage = health.text;
    return root;
}

// ================================================================ the pineapple

constexpr float kPineappleOffset = 0.61f;  // the handler lifts it this far off the mesh
const Color kPineSkin = Color::FromBytes(215, 165, 45);
const Color kPineRind = Color::FromBytes(160, 110, 30);
const Color kPineLeaf = Color::FromBytes(60, 150, 60);

// A part that breaks off: its box collider waits, switched off, until the pineapple falls apart.
GameObject* LoosePart(GameObject* parent, const std::string& name, Shape shape, const Vec3& size, const Vec3& at,
                      const Color& color, const Vec3& euler = Vec3(0.0f)) {
    GameObject* o = Part(parent, name, shape, size, at, color, euler);
    o->layer = kDebrisLayer;
    auto* box = o->AddComponent<engine::BoxCollider>();
    // The box takes the full mesh size whatever the shape, so a cone-shaped leaf still falls and
    // lands as a box.
    box->size = size;
    box->SetEnabled(false);
    return o;
}

// Builds the monster that breaks apart. It differs from BuildOrdinary in that its model is made of
// separate pieces with sleeping colliders, and its root floats above the ground, so heights
// measured from the root must allow for kPineappleOffset.
GameObject* BuildPineapple() {
    // The rule covers the two layers as a whole and not this one object, so setting it again for
    // each pineapple changes nothing. Without it, pieces would bump into the monsters' body
    // colliders once their own are switched on.
    engine::Physics::IgnoreLayerCollision(kEnemyLayer, kDebrisLayer);
    GameObject* root = NewObject("Pineapple");
    root->tag = "Enemy";
    root->layer = kEnemyLayer;

    // The model stands on the ground while the root floats at the mover's offset.
    GameObject* model = Placed("PineappleModel", root, {0.0f, -kPineappleOffset, 0.0f});
    model->layer = kDebrisLayer;
    // The model object has a collider of its own, a half-unit cube in the middle of the fruit.
    // Like those of the loose parts, it stays off while the pineapple is whole.
    auto* core = model->AddComponent<engine::BoxCollider>();
    core->size = {0.5f, 0.5f, 0.5f};
    core->center = {0.0f, 0.9f, 0.0f};
    core->SetEnabled(false);
    for (int i = 0; i < 3; ++i) {
        // Three rings are centred at 0.45, 0.81 and 1.17. Each is 0.34 high and the step is 0.36,
        // which leaves a gap of 0.02 between them. The middle ring is wider and lighter, which
        // gives the fruit its bulge.
        const float y = 0.45f + 0.36f * static_cast<float>(i);
        const float w = i == 1 ? 0.78f : 0.66f;
        LoosePart(model, "Rind" + std::to_string(i), Shape::Cylinder, {w, 0.34f, w}, {0.0f, y, 0.0f},
                  i == 1 ? kPineSkin : kPineRind, {0.0f, 30.0f * static_cast<float>(i), 0.0f});
    }
    LoosePart(model, "FootL", Shape::Box, {0.2f, 0.28f, 0.3f}, {-0.18f, 0.14f, 0.05f}, kPineRind);
    LoosePart(model, "FootR", Shape::Box, {0.2f, 0.28f, 0.3f}, {0.18f, 0.14f, 0.05f}, kPineRind);
    LoosePart(model, "ArmL", Shape::Box, {0.12f, 0.45f, 0.12f}, {-0.46f, 0.85f, 0.1f}, kPineRind, {30.0f, 0.0f, 20.0f});
    LoosePart(model, "ArmR", Shape::Box, {0.12f, 0.45f, 0.12f}, {0.46f, 0.85f, 0.1f}, kPineRind, {30.0f, 0.0f, -20.0f});
    GameObject* head = AddHead(model, {0.0f, 1.45f, 0.0f}, 0.3f, kPineSkin);
    // This must come after AddHead, which puts every head on the enemy layer. Here the head is one
    // of the pieces that come off, so it belongs with the debris.
    head->layer = kDebrisLayer;
    PaintedEyes(head, kWhite, 0.11f, 0.26f);
    for (int i = 0; i < 5; ++i) {
        // Five leaves a fifth of a turn apart, all from one point and leaning out by 22 degrees,
        // make the crown.
        const float yaw = 72.0f * static_cast<float>(i);
        LoosePart(model, "Leaf" + std::to_string(i), Shape::Cone, {0.14f, 0.55f, 0.14f}, {0.0f, 1.85f, 0.0f}, kPineLeaf,
                  {22.0f, yaw, 0.0f});
    }

    const Fighting f{3.4f, 1.6f, 5, 1.5f};
    // The head's centre at 1.45 less its radius of 0.3. AddAgent first centres the collider at
    // 0.575; lowering it by 0.61 gives -0.035, so around the floating root it runs from -0.61 to
    // 0.54, which is from the ground to 1.15.
    constexpr float kUnderPineHead = 1.15f;
    // Its handler has no attack sounds.
    LevelEnemyAgent* agent = AddAgent(root, root, 1.0f, kUnderPineHead, kOrdinaryHealth, "", f);
    // Its body collider stands on the ground like every other monster's.
    root->GetComponent<engine::CapsuleCollider>()->center.y -= kPineappleOffset;
    agent->fallOverOnDeath = false;  // it falls apart instead
    agent->keepColliders.emplace_back(head->GetComponent<engine::SphereCollider>());
    AddMarker(root, "skull", kGold, 2.3f);

    auto* handler = root->AddComponent<PineAppleHandler>();
    // The handler gets the whole model, whose children are the pieces with the switched-off
    // colliders.
    handler->enemy = model;
    handler->killedPrefab = KillEffect();
    handler->EnemyHead = head;
    handler->Cam = AddKillCamera(root, 1.0f);
    // The bar follows the floating root, so the offset is taken off: 2.1 - 0.61 = 1.49 above the
    // root is 2.1 above the ground.
    HealthWidgets health = AddHealthDisplay(root, root, 2.1f - kPineappleOffset, kEnemyBar, 64.0f);
    handler->healthBar = health.bar;
    handler->healthPercentage = health.text;
    return root;
}

// ================================================================ bosses

struct BossKind {
    // One row of kBosses, filled by position like MonsterKind. It has no field for the shape,
    // because BuildBoss picks the model from the row's index.
    const char* name;
    Color skin;
    Color detail;
    float scale;
    // Must be a method of BossHandler, the handler BuildBoss adds, because the attack clip calls
    // it by name.
    void (BossHandler::*attackSound)();  // the sound its attack clip plays
    Fighting fighting;
};

// The order is part of the meaning: BuildBoss gives index 0 the fish model, the others the Grimace
// model, and index 2 the crown. Moving a row without changing those tests would put a name and its
// colours on the wrong body.
const std::array<BossKind, 3> kBosses = {{
    {"FishBoss",
     Color::FromBytes(60, 130, 200),
     Color::FromBytes(240, 150, 60),
     2.0f,
     &BossHandler::PlaySoundPunch,
     {3.0f, 3.2f, 14, 1.8f}},
    {"GrimaceBoss",
     Color::FromBytes(120, 50, 170),
     Color::FromBytes(250, 250, 250),
     2.3f,
     &BossHandler::PlayGrimaceBossAttackSound,
     {3.0f, 3.5f, 16, 1.8f}},
    {"GrimaceKing",
     Color::FromBytes(90, 20, 120),
     Color::FromBytes(250, 200, 40),
     2.7f,
     &BossHandler::PlayGrimaceBossAttackSound,
     {3.2f, 4.0f, 18, 1.7f}},
}};

void BuildFishModel(GameObject* model, const BossKind& b) {
    Part(model, "LegL", Shape::Capsule, {0.24f, 0.8f, 0.24f}, {-0.2f, 0.4f, 0.0f}, b.skin);
    Part(model, "LegR", Shape::Capsule, {0.24f, 0.8f, 0.24f}, {0.2f, 0.4f, 0.0f}, b.skin);
    Part(model, "Body", Shape::Sphere, {0.8f, 1.1f, 1.3f}, {0.0f, 1.3f, 0.05f}, b.skin);
    Part(model, "Belly", Shape::Sphere, {0.6f, 0.8f, 0.9f}, {0.0f, 1.2f, 0.25f}, b.detail);
    Part(model, "Tail", Shape::Cone, {0.6f, 0.5f, 0.1f}, {0.0f, 1.3f, -0.85f}, b.detail, {-90.0f, 0.0f, 0.0f});
    Part(model, "Fin", Shape::Cone, {0.1f, 0.45f, 0.5f}, {0.0f, 1.95f, -0.1f}, b.detail);
    Part(model, "Mouth", Shape::Box, {0.5f, 0.08f, 0.08f}, {0.0f, 1.35f, 0.68f}, kDark);
    // Eyes needs an object to hang on and this model has no head object, so an empty "Face" stands
    // in for it. The face is already at the front, so the eyes need no further depth.
    Eyes(Placed("Face", model, {0.0f, 1.5f, 0.6f}), kWhite, 0.22f, 0.0f);
    Part(model, "ArmL", Shape::Capsule, {0.2f, 0.7f, 0.2f}, {-0.5f, 1.2f, 0.2f}, b.skin, {50.0f, 0.0f, 20.0f});
    Part(model, "ArmR", Shape::Capsule, {0.2f, 0.7f, 0.2f}, {0.5f, 1.2f, 0.2f}, b.skin, {50.0f, 0.0f, -20.0f});
}

// Serves two bosses; the king is the same body with a crown added. There is no head object and no
// head collider, so nothing on the model carries the head shot tag.
void BuildGrimaceModel(GameObject* model, const BossKind& b, bool king) {
    Part(model, "LegL", Shape::Capsule, {0.26f, 0.7f, 0.26f}, {-0.22f, 0.35f, 0.0f}, b.skin);
    Part(model, "LegR", Shape::Capsule, {0.26f, 0.7f, 0.26f}, {0.22f, 0.35f, 0.0f}, b.skin);
    Part(model, "Blob", Shape::Sphere, {1.0f, 1.2f, 0.9f}, {0.0f, 1.25f, 0.0f}, b.skin);
    // The grin that gives it its name.
    Part(model, "Grin", Shape::Box, {0.62f, 0.12f, 0.06f}, {0.0f, 1.25f, 0.44f}, kDark);
    // The teeth run from -0.24 to 0.24 in steps of 0.12, with gaps of 0.05 between them. The
    // grin's front face is at 0.47 and the teeth reach 0.49, so they show in front of it.
    for (int i = 0; i < 5; ++i)
        Part(model, "Tooth" + std::to_string(i), Shape::Box, {0.07f, 0.07f, 0.04f},
             {-0.24f + 0.12f * static_cast<float>(i), 1.29f, 0.47f}, kWhite);
    Eyes(Placed("Face", model, {0.0f, 1.55f, 0.4f}), b.detail, 0.2f, 0.0f);
    Part(model, "ArmL", Shape::Capsule, {0.22f, 0.8f, 0.22f}, {-0.6f, 1.2f, 0.1f}, b.skin, {20.0f, 0.0f, 35.0f});
    Part(model, "ArmR", Shape::Capsule, {0.22f, 0.8f, 0.22f}, {0.6f, 1.2f, 0.1f}, b.skin, {20.0f, 0.0f, -35.0f});
    if (king) {
        GameObject* crown = Placed("Crown", model, {0.0f, 1.9f, 0.0f});
        Mesh(crown, Shape::Cylinder, {0.5f, 0.16f, 0.5f}, b.detail);
        for (int i = 0; i < 5; ++i) {
            // The points stand every 72 degrees on a circle of radius 0.2, just inside the crown's
            // own 0.25, and the first one faces forward because the angle is measured from +z.
            const float a = glm::radians(72.0f * static_cast<float>(i));
            Part(crown, "Point" + std::to_string(i), Shape::Cone, {0.1f, 0.2f, 0.1f},
                 {0.2f * std::sin(a), 0.16f, 0.2f * std::cos(a)}, b.detail);
        }
    }
}

// The boss's body (tagged "Enemy", with its health over it) is a child of the root, so when
// the boss's death hides every monster the kill camera on the root stays on.
GameObject* BuildBoss(int index) {
    // The index is not checked here; BossTemplate has already brought it into the table's range.
    const BossKind& b = kBosses[static_cast<size_t>(index)];
    GameObject* root = NewObject(b.name);
    // The root gets the enemy layer but not the "Enemy" tag. The tag goes on the body alone, so a
    // search by tag finds the body and leaves the root, with its kill camera, untouched.
    root->layer = kEnemyLayer;
    GameObject* body = NewObject("Body", root);
    body->tag = "Enemy";
    body->layer = kEnemyLayer;
    GameObject* model = NewObject("Model", body);
    model->transform.localScale = Vec3(b.scale);
    if (index == 0)
        BuildFishModel(model, b);
    else
        BuildGrimaceModel(model, b, index == 2);

    // Bosses take no head shots: their fight is the body's 1000 points.
    LevelEnemyAgent* agent = AddAgent(root, body, b.scale, kBodyHeight, kBossHealth, OpName<BossHandler>(b.attackSound),
                                      b.fighting);
    // The agent sits on the root and its collider on the body, but what it treats as its body is
    // the scaled model below both.
    agent->body = model;
    root->GetComponent<engine::NavMeshAgent>()->updateRotation = false;  // the handler keeps it facing the player
    AddMarker(root, "boss", kBossBar, 2.4f * b.scale);

    auto* handler = root->AddComponent<BossHandler>();
    handler->killedPrefab = KillEffect();
    // The camera goes on the root, unlike the health display below, which goes on the body and so
    // disappears together with it.
    handler->Cam = AddKillCamera(root, b.scale);
    HealthWidgets health = AddHealthDisplay(body, root, 2.3f * b.scale, kBossBar, 120.0f);
    handler->healthBar = health.bar;
    handler->healthPercentage = health.text;
    return root;
}

// ================================================================ the player

constexpr float kPlayerSpeed = 5.0f;

// One gun in the hand per ammunition kind, in the catalogue's order of kinds; skins equip
// their kind's gun.
using catalogue::AmmoKind;

engine::Template Rocket() {
    return {"Rocket", [] {
                GameObject* o = NewObject("Rocket");
                Mesh(o, Shape::Box, {0.12f, 0.12f, 0.45f}, kRed);
                auto* p = o->AddComponent<engine::ShooterProjectile>();
                // At this speed the five-second life ends a rocket that hits nothing after about
                // 175 units.
                p->speed = 35.0f;
                p->explosionRadius = 4.0f;
                p->ragdollForce = 300.0f;
                p->lifeSeconds = 5.0f;
                return o;
            }};
}

// Turns one row of the ammunition catalogue into a gun under the hand. The object is named after
// the catalogue item, and BuildPlayer lists the same item name in the inventory next to this
// object.
engine::ShooterWeapon* BuildGun(GameObject* hand, const AmmoKind& g) {
    GameObject* gun = NewObject(g.item, hand);
    // Moving the mesh forward by half its length puts its back end at the hand. A gun 1.0 long
    // reaches from 0 to 1.0, and the muzzle, placed at the full length, is right at its front end.
    Mesh(gun, Shape::Box, g.handSize, g.handColor)->offset = Vec3(0.0f, 0.0f, g.handSize.z / 2.0f);
    GameObject* muzzle = Placed("Muzzle", gun, {0.0f, 0.0f, g.handSize.z});
    auto* weapon = gun->AddComponent<engine::ShooterWeapon>();
    weapon->ammoName = g.ammoName;
    weapon->ammoId = g.ammoId;
    weapon->damage = g.damage;
    weapon->fireRate = g.fireRate;
    weapon->clipSize = g.clip;
    weapon->pellets = g.pellets;
    weapon->spreadDegrees = g.spread;
    weapon->range = g.range;
    weapon->reloadTime = g.reloadTime;
    weapon->shotSound = g.shotSound;
    weapon->muzzle = muzzle;
    // Kinds without rockets keep the weapon's default projectile setting. The rocket is passed as
    // a template, so none exists until one is fired.
    if (g.rockets) weapon->projectileTemplate = Rocket();
    gun->SetActive(false);  // the weapon manager takes one in hand
    return weapon;
}

void BuildSoldier(GameObject* player) {
    const int character = engine::PlayerPrefs::GetInt(keys::selectedPlayer);
    // A stored number the catalogue doesn't know falls back to character 0, so an odd saved value
    // still gives a soldier.
    const int c = catalogue::IsCharacter(character) ? character : 0;
    // Each character shifts the suit from blue towards red: 0 is (60, 120, 220) and 3 is (132,
    // 120, 160). Red stays within a byte up to character 8, so a longer list would need another
    // formula.
    const Color suit = Color::FromBytes(60 + 24 * c, 120, 220 - 20 * c);
    // BuildPlayerHud looks this child up by the name "Model" for the death view, so the name must
    // stay and the soldier must be built before the HUD.
    GameObject* model = NewObject("Model", player);
    Part(model, "LegL", Shape::Capsule, {0.22f, 0.85f, 0.22f}, {-0.14f, 0.43f, 0.0f}, kDark);
    Part(model, "LegR", Shape::Capsule, {0.22f, 0.85f, 0.22f}, {0.14f, 0.43f, 0.0f}, kDark);
    Part(model, "Torso", Shape::Box, {0.55f, 0.65f, 0.32f}, {0.0f, 1.18f, 0.0f}, suit);
    Part(model, "Head", Shape::Sphere, Vec3(0.36f), {0.0f, 1.66f, 0.0f}, Color::FromBytes(230, 190, 160));
    Part(model, "Helmet", Shape::Sphere, {0.4f, 0.22f, 0.4f}, {0.0f, 1.78f, 0.0f}, suit);
    Part(model, "ArmR", Shape::Capsule, {0.14f, 0.6f, 0.14f}, {0.32f, 1.3f, 0.2f}, suit, {80.0f, 0.0f, 0.0f});
}

// The widgets BuildPlayer still has to connect once the HUD stands, because the components they
// work with are on the player or the camera. They belong to the canvas; these are plain
// references.
struct PlayerHud {
    engine::ShooterFireButton* fire = nullptr;
    GameObject* lootReward = nullptr;
    engine::Button* lootButton = nullptr;
    engine::Button* getBullets = nullptr;
};

// Ticks round the crosshair when a shot lands: four white ones for the body, larger red ones
// for the head.
void BuildHitMarker(GameObject* group) {
    auto* marker = group->AddComponent<engine::HitMarker>();
    // The middle of the layout. The crosshair is 24 wide and starts at (628, 348), so it has the
    // same centre; move one and the other must follow.
    const Vec2 centre{640.0f, 360.0f};
    auto ticks = [&](const std::string& name, float reach, Vec2 size, Color color) {
        // The panel is a square twice the reach wide around the centre, so inside it the middle is
        // at (reach, reach).
        GameObject* mark = AddPanel(group, {.name = name, .place = TopLeft(centre - Vec2(reach), Vec2(2.0f * reach))});
        for (int i = 0; i < 4; ++i) {
            const float deg = 45.0f + 90.0f * static_cast<float>(i);
            const float a = glm::radians(deg);
            // Puts the tick's outer end at the reach. For the body mark, reach 22 less half of 14
            // gives 15; at 45 degrees the tick's middle is at about (32.6, 11.4) and its corner at
            // (25.6, 9.9). The sine is negated because y grows downwards in this layout.
            const Vec2 at = Vec2(reach) + (reach - size.x * 0.5f) * Vec2(std::cos(a), -std::sin(a)) - size * 0.5f;
            GameObject* tick = AddPanel(
                mark, {.name = "Tick" + std::to_string(i), .place = TopLeft(at, size), .color = color});
            // The pivot must move to the middle before the turn. Turning about another point would
            // swing the tick away from the spot just worked out.
            tick->GetComponent<engine::RectTransform>()->SetPivotInPlace({0.5f, 0.5f});
            tick->transform.SetLocalEulerAngles({0.0f, 0.0f, deg});
        }
        // Each set is hidden as a whole once its ticks are in place, and the marker component on
        // the group holds both.
        mark->SetActive(false);
        return mark;
    };
    marker->bodyMark = ticks("HitMark", 22.0f, {14.0f, 3.0f}, kWhite);
    marker->headMark = ticks("HeadMark", 30.0f, {20.0f, 5.0f}, Color::FromBytes(255, 60, 50));
}

// The boss's health across the top, while it lives.
void BuildBossBar(GameObject* group) {
    // Under the objective line, between the player's health and the monsters left.
    GameObject* bar = AddPanel(group, {.name = "BossBar", .place = TopLeft({390.0f, 70.0f}, {500.0f, 46.0f})});
    // The component sits on the group, which stays active, and not on the bar, which is switched
    // off below and could not be relied on to bring itself back.
    auto* boss = group->AddComponent<BossHealthBar>();
    boss->bar = bar;
    AddLabel(bar, {.name = "Name",
                   .place = TopLeft({0.0f, 0.0f}, {500.0f, 20.0f}),
                   .text = "BOSS",
                   .fontSize = 16,
                   .color = kGold,
                   .bold = true});
    GameObject* back = AddPanel(bar,
                                {.name = "Back", .place = TopLeft({0.0f, 22.0f}, {500.0f, 20.0f}), .color = kHudBack});
    // The fill is 494 by 14 inside a back of 500 by 20, which leaves an even border of 3.
    boss->fill = AddPicture(back, {.name = "Fill", .place = TopLeft({3.0f, 3.0f}, {494.0f, 14.0f}), .color = kBossBar});
    boss->fill->fillMethod = engine::FillMethod::Horizontal;
    boss->healthText = AddLabel(back, {.name = "HealthText", .text = "1000", .fontSize = 14, .bold = true});
    bar->SetActive(false);
}

// Needs a player that already has its ThirdPersonController and its "Model" child, since both are
// looked up here. The order of the widgets matters too: the hurt edge is made first so it lies
// under the controls, and the death dim comes last so it covers them.
PlayerHud BuildPlayerHud(GameObject* canvas, GameObject* player, engine::ShooterInput* input,
                         engine::ShooterInventory* inventory) {
    PlayerHud hud;
    GameObject* group = FullWidget(canvas, "PlayerHud");

    // Hurt: the screen's edge glows red, under every control.
    GameObject* edge = FullWidget(group, "DamageEdge");
    // On the group because the edge picture itself starts switched off. The picture also starts
    // fully transparent, so showing it does not flash before a strength is set.
    auto* damageEdge = group->AddComponent<engine::DamageEdge>();
    damageEdge->player = player->GetComponent<engine::ThirdPersonController>();
    damageEdge->edge = Picture(edge, "damage_edge", Color{1.0f, 1.0f, 1.0f, 0.0f});
    edge->SetActive(false);

    // Health under the clock.
    GameObject* healthBack = AddPanel(
        group, {.name = "PlayerHealth", .place = TopLeft({100.0f, 80.0f}, {240.0f, 22.0f}), .color = kHudBack});
    engine::Image* healthFill = Picture(FullWidget(healthBack, "Fill"), "", Color::FromBytes(80, 200, 90));
    healthFill->fillMethod = engine::FillMethod::Horizontal;
    engine::Text* healthText = AddLabel(healthBack,
                                        {.name = "HealthText", .text = "100", .fontSize = 16, .bold = true});

    GameObject* crosshair = AddPanel(group, {.name = "Crosshair",
                                             .place = TopLeft({628.0f, 348.0f}, {24.0f, 24.0f}),
                                             .sprite = "crosshair",
                                             .color = kWhite});
    BuildHitMarker(group);
    BuildBossBar(group);

    // The gun in hand and its rounds, over the fire button.
    GameObject* slot = AddPanel(
        group, {.name = "WeaponSlot", .place = TopLeft({1020.0f, 300.0f}, {240.0f, 84.0f}), .color = kHudBack});
    // The gun picture and the empty texts are starting values; the display has the inventory to
    // fill them from.
    auto* display = slot->AddComponent<engine::WeaponSlotDisplay>();
    display->inventory = inventory;
    display->icon = AddPicture(
        slot, {.name = "Icon", .place = TopLeft({8.0f, 6.0f}, {120.0f, 72.0f}), .sprite = catalogue::GunPicture(0)});
    display->roundsText = Label(Widget(slot, "Rounds", {132.0f, 8.0f}, {100.0f, 40.0f}), "", 26, kGold, true);
    display->nameText = Label(Widget(slot, "Name", {132.0f, 48.0f}, {100.0f, 28.0f}), "", 16, kWhite, true);

    // More bullets for a video.
    GameObject* bullets = AddPanel(group, {.name = "GetBulletsBtn",
                                           .place = TopLeft({1150.0f, 396.0f}, {100.0f, 100.0f}),
                                           .sprite = "button",
                                           .color = Color{0.1f, 0.1f, 0.15f, 0.8f},
                                           .takesHits = true});
    // The press is bound in BuildPlayer, where the ammunition manager is at hand. The panel takes
    // the hits itself; the icon and the captions on it are decoration.
    hud.getBullets = bullets->AddComponent<engine::Button>();
    AddPicture(bullets,
               {.name = "Icon", .place = TopLeft({22.0f, 10.0f}, {56.0f, 56.0f}), .sprite = "ammo", .color = kGold});
    Label(Widget(bullets, "Caption", {0.0f, 68.0f}, {100.0f, 26.0f}), "AMMO", 16, kWhite, true);
    AddPicture(bullets,
               {.name = "Video", .place = TopLeft({74.0f, 4.0f}, {22.0f, 22.0f}), .sprite = "video", .color = kGold});

    GameObject* fire = AddPanel(group, {.name = "FireButton",
                                        .place = TopLeft({1090.0f, 516.0f}, {160.0f, 160.0f}),
                                        .sprite = "circle",
                                        .color = Color{0.9f, 0.2f, 0.15f, 0.55f},
                                        .takesHits = true});
    AddPicture(fire, {.name = "Icon", .place = TopLeft({40.0f, 40.0f}, {80.0f, 80.0f}), .sprite = "crosshair"});
    hud.fire = fire->AddComponent<engine::ShooterFireButton>();
    // The button passes its presses to the same input component that auto-fire is given, so shots
    // by hand and automatic shots reach the weapons by one route.
    hud.fire->input = input;

    // Shown while the player stands at a loot box's lid.
    GameObject* loot = AddPanel(group, {.name = "LootBoxRewardBtn",
                                        .place = TopLeft({520.0f, 540.0f}, {240.0f, 84.0f}),
                                        .sprite = "button",
                                        .color = kGold,
                                        .takesHits = true});
    // Bound in BuildPlayer to PlayerTriggerHandler, which also receives the panel as RewardBtn so
    // that it can show it. It is hidden below, after its contents are made.
    hud.lootButton = loot->AddComponent<engine::Button>();
    AddPicture(loot, {.name = "Icon", .place = TopLeft({10.0f, 12.0f}, {60.0f, 60.0f}), .sprite = "lootbox"});
    Label(Widget(loot, "Caption", {74.0f, 8.0f}, {160.0f, 40.0f}), "TAKE GUN", 24, kDark, true);
    AddPicture(loot,
               {.name = "Video", .place = TopLeft({130.0f, 50.0f}, {26.0f, 26.0f}), .sprite = "video", .color = kDark});
    loot->SetActive(false);
    hud.lootReward = loot;

    // Dead: the character falls and the whole view dims until the fail panel opens.
    GameObject* dim = FullWidget(group, "DeathDim");
    auto* death = group->AddComponent<engine::DeathView>();
    death->player = player->GetComponent<engine::ThirdPersonController>();
    // Just the model is handed over to fall, so the player object with its components stays
    // upright.
    death->model = player->Find("Model");
    death->dim = Picture(dim, "", Color{0.0f, 0.0f, 0.0f, 0.0f});
    dim->SetActive(false);

    // Comes last because it ties together pieces made above: the health bar and its text, the
    // weapon slot and the crosshair.
    auto* shooterHud = group->AddComponent<engine::ShooterHud>();
    shooterHud->player = player->GetComponent<engine::ThirdPersonController>();
    shooterHud->healthBar = healthFill;
    shooterHud->healthText = healthText;
    shooterHud->weaponSlot = display;
    shooterHud->crosshair = crosshair;
    return hud;
}

}  // namespace

// ================================================================ templates

int OrdinaryEnemyKinds() { return static_cast<int>(kKinds.size()); }

// Any number gives a monster, because the kind wraps round the table. The remainder of a negative
// number is negative in C++, so n is added before the second remainder: with four kinds, 5 gives 1
// (Ghoul) and -1 gives 3 (Imp).
engine::Template EnemyTemplate(int kind) {
    const int n = OrdinaryEnemyKinds();
    const MonsterKind& k = kKinds[static_cast<size_t>(((kind % n) + n) % n)];
    // Capturing by reference is fine here because k refers to a row of the static table and not to
    // a local copy, so the template may outlive this call.
    return {k.name, [&k] { return BuildOrdinary(k); }};
}

engine::Template PineappleTemplate() {
    return {"Pineapple", [] { return BuildPineapple(); }};
}

// Unlike ordinary kinds, a boss number does not wrap: anything outside the table, below or above,
// gives the last boss. Both -1 and 7 become 2, the king. The checked index is copied into the
// builder.
engine::Template BossTemplate(int index) {
    const int i = index >= 0 && index < static_cast<int>(kBosses.size()) ? index : static_cast<int>(kBosses.size()) - 1;
    return {kBosses[static_cast<size_t>(i)].name, [i] { return BuildBoss(i); }};
}

// Builds the player, the guns, the camera and the HUD, then connects them. The order matters: the
// HUD looks up the controller and the soldier's model, and the last components take widgets from
// the finished HUD. With no canvas given, it makes one of its own.
engine::GameObject* BuildPlayer(engine::GameObject* parent, engine::GameObject* hudCanvas) {
    ShooterChanges::Install();
    engine::World& world = engine::World::Current();
    // The monsters' shared systems exist before the first monster: the mission start spawns
    // them from inside a physics step, which must not be the moment the world's systems grow.
    engine::EnemyAIDirector::Of(world);
    engine::HudMarkerSystem::Of(world);
    // Held until the function returns, so everything created below is built within one scope.
    engine::World::BuildScope scope(world);

    GameObject* player = NewObject("Player", parent);
    player->tag = "Player";
    auto* controller = player->AddComponent<engine::ThirdPersonController>();
    controller->moveSpeed = kPlayerSpeed;
    auto* input = player->AddComponent<engine::ShooterInput>();
    auto* inventory = player->AddComponent<engine::ShooterInventory>();
    auto* ammo = player->AddComponent<LevelAmmoManager>();
    auto* manager = player->AddComponent<engine::ShooterManager>();
    player->AddComponent<engine::ShooterFootsteps>();
    BuildSoldier(player);

    GameObject* hand = Placed("Hand", player, {0.32f, 1.3f, 0.35f});
    inventory->hand = hand;
    // The inventory's items end up in the catalogue's order of kinds, each pointing at its gun
    // object. The guns are still inactive at this point.
    for (const AmmoKind& g : catalogue::AmmoKinds()) {
        engine::ShooterWeapon* weapon = BuildGun(hand, g);
        inventory->items.push_back(
            {g.item, catalogue::GunPicture(catalogue::BaseGunOf(g)), kWhite, weapon->gameObject()});
    }

    // The camera is made without a parent, so it does not turn or fall with the player; it gets
    // the player as a target to follow instead.
    GameObject* eye = NewObject("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    auto* follow = eye->AddComponent<engine::ThirdPersonCamera>();
    follow->target = player;

    // Connected only now, when all the parts exist. Camera and controller refer to each other: the
    // camera follows the player, and the controller holds the camera.
    manager->inventory = inventory;
    manager->ammo = ammo;
    manager->input = input;
    manager->controller = controller;
    manager->aimCamera = follow;
    controller->camera = follow;

    GameObject* canvas = hudCanvas;
    if (!canvas) {
        canvas = NewObject("PlayerCanvas");
        canvas->AddComponent<engine::Canvas>();
    }
    PlayerHud hud = BuildPlayerHud(canvas, player, input, inventory);
    Bind(hud.getBullets, ammo, &LevelAmmoManager::onPress_GetBullets);

    player->AddComponent<VardenWeaponManager>()->itemManager = inventory;
    // Auto-fire looks the way the camera looks: "in front" is in front of the view, so a
    // monster the player turns the camera to is shot whichever way the character faces.
    auto* aim = eye->AddComponent<AutoFire>();
    aim->shooterScript = input;
    // The fire button comes out of the HUD, so auto-fire has to be set up after BuildPlayerHud.
    aim->btn = hud.fire;
    auto* loot = player->AddComponent<PlayerTriggerHandler>();
    loot->RewardBtn = hud.lootReward;
    Bind(hud.lootButton, loot, &PlayerTriggerHandler::OnPress_ChangeGun);
    return player;
}

engine::Template LootBoxTemplate(int gunIndex) {
    // Indexes 3 and 4 have their own boxes and every other number gives the shotgun, shown as gun
    // 2. An index of 0 or 7 therefore builds "LootBox_ShotGun". The tag and the shown gun are
    // chosen separately, so a new gun must be added to both lines and to the label's text below.
    const char* tag = gunIndex == 3 ? "SniperGun" : gunIndex == 4 ? "RPGGun" : "ShotGun";
    const int shown = gunIndex == 3 || gunIndex == 4 ? gunIndex : 2;
    // Both values are copied into the builder. The tag is a pointer to a string literal, which
    // lasts for the whole program, so it is still good when the box is built later.
    return {std::string("LootBox_") + tag, [tag, shown] {
                // Box, lid and gun all use this one volume, 2.6 wide and deep and reaching from
                // the ground to 2.0. Whoever is inside one is inside all three, and the tags tell
                // them apart.
                const Vec3 reach{2.6f, 2.0f, 2.6f};
                const Vec3 centre{0.0f, 1.0f, 0.0f};
                GameObject* box = NewObject("LootBox");
                box->tag = "LootBox";
                box->AddComponent<LootBox>();
                Box(box, reach, centre, true);
                Mesh(Placed("Crate", box, {0.0f, 0.35f, 0.0f}), Shape::Box, {1.4f, 0.7f, 0.9f}, kWood);
                // The band is 0.04 larger than the crate in width and depth, so it stands out by
                // 0.02 on each side instead of lying in the same plane as the wood.
                Mesh(Placed("Band", box, {0.0f, 0.35f, 0.0f}), Shape::Box, {1.44f, 0.12f, 0.94f}, kGold);

                // The lid stands open over the back edge.
                GameObject* lid = Placed("Lid", box, {0.0f, 0.0f, 0.0f});
                // The lid object stays at the box's origin so that its volume matches the others;
                // the tilt and the shift to the back are on the board below it.
                lid->tag = "Lid";
                lid->AddComponent<BoxLootLid>();
                Box(lid, reach, centre, true);
                Mesh(Placed("LidBoard", lid, {0.0f, 0.95f, -0.5f}, {-70.0f, 0.0f, 0.0f}), Shape::Box,
                     {1.44f, 0.9f, 0.08f}, kWood);

                GameObject* gun = Placed("Gun", box, Vec3(0.0f));
                gun->tag = tag;
                Box(gun, reach, centre, true);
                // The result is used without a check, so the catalogue must have an ammunition
                // kind for guns 2, 3 and 4.
                const AmmoKind& g = *catalogue::AmmoOf(shown);
                Mesh(Placed("GunModel", gun, {0.0f, 1.05f, 0.0f}, {0.0f, 90.0f, 15.0f}), Shape::Box, g.handSize,
                     g.handColor);
                auto* label = Placed("Label", box, {0.0f, 1.9f, 0.0f})->AddComponent<engine::WorldText>();
                label->text = shown == 2 ? "SHOTGUN" : shown == 3 ? "SNIPER" : "RPG";
                label->color = kGold;
                label->size = 0.45f;
                return box;
            }};
}

}  // namespace scenes
