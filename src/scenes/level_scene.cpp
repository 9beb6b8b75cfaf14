// The level scenes: the world (ground, obstacles, light, navigation), the level canvas with
// its HUD, the player, the level chooser with its two layouts, the mission start and its
// guide line, the letter missions, and the level's controllers wired to all of it.
#include "scenes/level_scene.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/alphabet_pick.h"
#include "level/directional_arrow.h"
#include "level/enable_random_player_at_victory.h"
#include "level/game_manager.h"
#include "level/level_spawner.h"
#include "level/mission_manager.h"
#include "level/navmesh_path_draw.h"
#include "level/npc_spawner.h"
#include "level/objective_manager.h"
#include "level/pickup_collider.h"
#include "level/spawn_player.h"
#include "level/time_manager.h"
#include "level/word_count.h"
#include "menu/player_selection_manager.h"
#include "menu/showcase_models.h"
#include "platform/core/camera.h"
#include "platform/core/renderers.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/input/stick_display.h"
#include "platform/input/touch_controls.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/shooter/shooter_fire_button.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/game_catalogue.h"
#include "scenes/level_panels.h"
#include "scenes/level_templates.h"
#include "scenes/level_world.h"
#include "scenes/scene_build.h"
#include "scenes/scenes.h"

namespace scenes {
namespace {

// ---- layers
constexpr int kGroundLayer = 8;  // what the guide line's ground probes hit
constexpr int kObstacleLayer = 9;

// ---- the ground: 120 m x 120 m, its top at y = 0
constexpr float kGroundSize = 120.0f;
constexpr float kGroundThickness = 1.0f;
constexpr float kBorderWallHeight = 3.0f;
constexpr float kBorderWallThickness = 1.0f;

// ---- where the level starts: the player walks about 22 m to the mission start
constexpr Vec3 kPlayerSpawn{0.0f, 0.0f, -22.0f};
constexpr Vec3 kMissionStart{0.0f, 0.0f, 0.0f};
constexpr Vec3 kPickupTriggerSize{2.5f, 2.0f, 2.5f};

// ---- the spawn ring around the player at the mission start (whole metres, upper bound
// exclusive). Obstacles keep off radii 10 to 30 of the mission start so that both the ring
// and the boss's wide ring (10 to 29) lie on open ground; a point that still misses the mesh
// is moved onto it by the level controller.
constexpr int32_t kMinSpawnRadius = 12;
constexpr int32_t kMaxSpawnRadius = 25;

// ---- enemy count per level index 0 to 9 (indices 2, 4 and 8 are the boss levels)
constexpr std::array<int32_t, 10> kEnemiesPerLevel = {5, 6, 6, 7, 7, 8, 8, 9, 9, 10};

// ---- the two word missions: five letters each
constexpr int32_t kLettersPerWord = 5;
constexpr std::array<const char*, 2> kWords = {"GHOST", "FANGS"};
static_assert(std::string_view(kWords[0]).size() == kLettersPerWord &&
              std::string_view(kWords[1]).size() == kLettersPerWord);
constexpr std::array<std::array<Vec3, kLettersPerWord>, 2> kLetterSpots = {{
    {{{7.0f, 1.0f, 5.0f}, {-8.0f, 1.0f, 3.0f}, {5.0f, 1.0f, -7.0f}, {-4.0f, 1.0f, 9.0f}, {1.0f, 1.0f, 34.0f}}},
    {{{-6.0f, 1.0f, -5.0f}, {8.0f, 1.0f, 8.0f}, {-9.0f, 1.0f, 7.0f}, {34.0f, 1.0f, 2.0f}, {-33.0f, 1.0f, -4.0f}}},
}};
constexpr Vec3 kLetterTriggerSize{1.6f, 2.0f, 1.6f};

// ---- loot boxes of the ordinary layout: the gun each offers and where it stands
struct LootSpot {
    int gun;  // 2 shotgun, 3 sniper rifle, 4 rocket launcher
    Vec3 at;
};
constexpr std::array<LootSpot, 3> kLootBoxes = {
    {{2, {7.0f, 0.0f, -6.0f}}, {3, {-7.0f, 0.0f, 6.0f}}, {4, {34.0f, 0.0f, 34.0f}}}};

// ---- obstacles: crates, walls and rocks (centre at half their height above the ground)
enum class Prop { Crate, Wall, Rock };
struct Obstacle {
    Prop kind;
    Vec3 center;
    Vec3 size;
    float yaw;  // degrees
};
// The crates across the way to the mission start make the guide line bend; they stand inside
// the inner ring.
constexpr std::array<Obstacle, 16> kGameObstacles = {{
    {Prop::Crate, {0.0f, 1.0f, -6.0f}, {6.0f, 2.0f, 2.0f}, 0.0f},
    {Prop::Crate, {-3.8f, 0.75f, -5.0f}, {1.5f, 1.5f, 1.5f}, 20.0f},
    {Prop::Crate, {36.0f, 1.0f, -8.0f}, {2.0f, 2.0f, 2.0f}, 15.0f},
    {Prop::Crate, {-35.0f, 1.0f, 18.0f}, {2.0f, 2.0f, 2.0f}, 40.0f},
    {Prop::Crate, {12.0f, 1.0f, 44.0f}, {3.0f, 2.0f, 2.0f}, 0.0f},
    {Prop::Crate, {-20.0f, 1.0f, -45.0f}, {2.0f, 2.0f, 2.0f}, 10.0f},
    {Prop::Wall, {45.0f, 1.5f, 25.0f}, {12.0f, 3.0f, 1.0f}, 30.0f},
    {Prop::Wall, {-45.0f, 1.5f, -25.0f}, {14.0f, 3.0f, 1.0f}, -20.0f},
    {Prop::Wall, {30.0f, 1.5f, -42.0f}, {1.0f, 3.0f, 12.0f}, 0.0f},
    {Prop::Wall, {-28.0f, 1.5f, 45.0f}, {16.0f, 3.0f, 1.0f}, 0.0f},
    {Prop::Rock, {40.0f, 1.2f, 5.0f}, {4.0f, 2.4f, 4.0f}, 0.0f},
    {Prop::Rock, {-42.0f, 1.0f, 5.0f}, {3.5f, 2.0f, 3.5f}, 0.0f},
    {Prop::Rock, {22.0f, 1.5f, 38.0f}, {5.0f, 3.0f, 5.0f}, 0.0f},
    {Prop::Rock, {-36.0f, 1.0f, -38.0f}, {3.0f, 2.0f, 3.0f}, 0.0f},
    {Prop::Rock, {48.0f, 1.0f, -48.0f}, {4.0f, 2.0f, 4.0f}, 0.0f},
    {Prop::Rock, {-50.0f, 1.2f, 50.0f}, {4.0f, 2.4f, 4.0f}, 0.0f},
}};
constexpr std::array<Obstacle, 16> kNewGameObstacles = {{
    {Prop::Crate, {0.5f, 1.0f, -6.5f}, {5.0f, 2.0f, 2.0f}, 10.0f},
    {Prop::Crate, {-3.8f, 0.75f, -5.0f}, {1.5f, 1.5f, 1.5f}, 35.0f},
    {Prop::Crate, {-38.0f, 1.0f, -6.0f}, {2.0f, 2.0f, 2.0f}, 25.0f},
    {Prop::Crate, {33.0f, 1.0f, 20.0f}, {2.0f, 2.0f, 2.0f}, 5.0f},
    {Prop::Crate, {-10.0f, 1.0f, 42.0f}, {2.0f, 2.0f, 3.0f}, 0.0f},
    {Prop::Crate, {25.0f, 1.0f, -40.0f}, {2.0f, 2.0f, 2.0f}, 45.0f},
    {Prop::Wall, {-42.0f, 1.5f, 30.0f}, {14.0f, 3.0f, 1.0f}, -35.0f},
    {Prop::Wall, {44.0f, 1.5f, -28.0f}, {12.0f, 3.0f, 1.0f}, 25.0f},
    {Prop::Wall, {0.0f, 1.5f, 48.0f}, {20.0f, 3.0f, 1.0f}, 0.0f},
    {Prop::Wall, {-34.0f, 1.5f, -44.0f}, {1.0f, 3.0f, 14.0f}, 0.0f},
    {Prop::Rock, {-40.0f, 1.2f, 8.0f}, {4.0f, 2.4f, 4.0f}, 0.0f},
    {Prop::Rock, {40.0f, 1.0f, 0.0f}, {3.5f, 2.0f, 3.5f}, 0.0f},
    {Prop::Rock, {-22.0f, 1.5f, 40.0f}, {5.0f, 3.0f, 5.0f}, 0.0f},
    {Prop::Rock, {38.0f, 1.0f, 38.0f}, {3.0f, 2.0f, 3.0f}, 0.0f},
    {Prop::Rock, {-48.0f, 1.0f, -50.0f}, {4.0f, 2.0f, 4.0f}, 0.0f},
    {Prop::Rock, {50.0f, 1.2f, -50.0f}, {4.0f, 2.4f, 4.0f}, 0.0f},
}};

// ---- the look of each scene
struct LevelLook {
    std::span<const Obstacle> obstacles;
    Color ground;
    Color light;
    Color crate;
};
constexpr Color kWallColor{0.55f, 0.53f, 0.5f, 1.0f};
constexpr Color kRockColor{0.45f, 0.44f, 0.42f, 1.0f};
const LevelLook kGameLook{
    kGameObstacles, {0.36f, 0.55f, 0.3f, 1.0f}, {1.0f, 0.96f, 0.88f, 1.0f}, {0.6f, 0.42f, 0.22f, 1.0f}};
const LevelLook kNewGameLook{
    kNewGameObstacles, {0.62f, 0.56f, 0.4f, 1.0f}, {1.0f, 0.86f, 0.7f, 1.0f}, {0.5f, 0.35f, 0.2f, 1.0f}};
const LevelLook& LookOf(const std::string& sceneName) { return sceneName == kNewGameScene ? kNewGameLook : kGameLook; }

// ---- the guide line
constexpr const char* kPathMaterialName = "material/path_mat";
constexpr Color kPathColor{0.2f, 0.85f, 1.0f, 0.8f};
constexpr float kPathWidth = 0.35f;

// ---- victory figures: in front of the player, facing it, each seen by a camera of its own
// that stands between the two, so the figure fills the view alone, the player behind the lens
constexpr Vec3 kVictorySpot{0.0f, 0.0f, 3.5f};
constexpr Vec3 kVictoryCameraSpot{0.0f, 1.35f, 2.5f};  // in front of the figure
constexpr float kVictoryLookHeight = 0.95f;
constexpr float kVictoryCameraDepth = 10.0f;  // over the kill camera that may still be on

// ---- HUD texts and looks
constexpr const char* kStartClock = "07:00 AM";
constexpr Color kDimLetter{1.0f, 1.0f, 1.0f, 0.3f};
constexpr Color kFoundLetter{0.25f, 0.8f, 0.35f, 1.0f};
constexpr Color kStickColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr float kStickKnob = 96.0f;  // across
constexpr Color kHomeColor{0.2f, 0.45f, 0.85f, 1.0f};

// ================================================================ the world

void AddObstacleGeometry(engine::NavGeometry& g, const Obstacle& o) { g.AddObstacle(o.center, o.size, o.yaw); }

GameObject* BuildGround(GameObject* environment, const LevelLook& look) {
    // The ground object sits at the surface: the guide line's probes take its own height.
    GameObject* ground = Placed("Ground", environment, Vec3(0.0f));
    ground->layer = kGroundLayer;
    const Vec3 size{kGroundSize, kGroundThickness, kGroundSize};
    const Vec3 below{0.0f, -kGroundThickness / 2.0f, 0.0f};
    Mesh(ground, engine::Shape::Box, size, look.ground, below)->castShadows = false;
    Box(ground, size, below);
    return ground;
}

void BuildObstacles(GameObject* environment, const LevelLook& look) {
    GameObject* props = NewObject("Obstacles", environment);
    int n = 0;
    for (const Obstacle& o : look.obstacles) {
        const char* kind = o.kind == Prop::Crate ? "Crate" : o.kind == Prop::Wall ? "Wall" : "Rock";
        GameObject* prop = Placed(std::string(kind) + std::to_string(n++), props, o.center, o.yaw);
        prop->layer = kObstacleLayer;
        if (o.kind == Prop::Rock)
            Mesh(prop, engine::Shape::Cylinder, o.size, kRockColor);
        else
            Mesh(prop, engine::Shape::Box, o.size, o.kind == Prop::Crate ? look.crate : kWallColor);
        Box(prop, o.size);
    }
    // The border keeps everyone on the ground.
    GameObject* border = NewObject("Border", environment);
    const float half = kGroundSize / 2.0f;
    const float h = kBorderWallHeight / 2.0f;
    const std::array<std::pair<Vec3, Vec3>, 4> sides = {{
        {{0.0f, h, half}, {kGroundSize, kBorderWallHeight, kBorderWallThickness}},
        {{0.0f, h, -half}, {kGroundSize, kBorderWallHeight, kBorderWallThickness}},
        {{half, h, 0.0f}, {kBorderWallThickness, kBorderWallHeight, kGroundSize}},
        {{-half, h, 0.0f}, {kBorderWallThickness, kBorderWallHeight, kGroundSize}},
    }};
    for (size_t i = 0; i < sides.size(); ++i) {
        GameObject* wall = Placed("BorderWall" + std::to_string(i), border, sides[i].first);
        wall->layer = kObstacleLayer;
        Mesh(wall, engine::Shape::Box, sides[i].second, kWallColor);
        Box(wall, sides[i].second);
    }
}

void BuildLight(const LevelLook& look) {
    GameObject* sun = NewObject("Directional Light");
    sun->transform.SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = look.light;
    light->intensity = 1.1f;
}

// ================================================================ the level canvas

struct Hud {
    GameObject* canvas;
    engine::Text* clock;
    engine::Text* objective;
    engine::Text* score;
    GameObject* killObjective;
    engine::Text* remainingBots;
    GameObject* wordMission;
    std::array<GameObject*, 2> words;
    GameObject* stick;
    engine::Button* home;
};

// A word display: child 0 the caption, child 1 the word's letters dimmed, child 2 one image
// per letter (in letter order) that lights up when the letter is picked up.
GameObject* BuildWordDisplay(GameObject* panel, int mission) {
    const std::string word = kWords[static_cast<size_t>(mission)];
    GameObject* display = FullWidget(panel, "Word" + std::to_string(mission));
    display->SetActive(false);
    AddLabel(display, {.name = "Caption",
                       .place = TopLeft({0, 0}, {400, 30}),
                       .text = "FIND THE LETTERS",
                       .fontSize = 20,
                       .color = kGold,
                       .bold = true});
    GameObject* dim = Widget(display, "Letters", {0, 32}, {400, 56});
    GameObject* found = Widget(display, "Found", {0, 32}, {400, 56});
    constexpr float kCell = 64.0f;
    const float left = (400.0f - kCell * static_cast<float>(word.size())) / 2.0f;
    for (size_t i = 0; i < word.size(); ++i) {
        const std::string letter(1, word[i]);
        const Vec2 at{left + kCell * static_cast<float>(i), 0.0f};
        AddLabel(dim, {.name = "Letter" + std::to_string(i),
                       .place = TopLeft(at, {kCell - 8, 56}),
                       .text = letter,
                       .fontSize = 40,
                       .color = kDimLetter,
                       .bold = true});
        GameObject* lit = AddPanel(found, {.name = "Letter" + std::to_string(i),
                                           .place = TopLeft(at, {kCell - 8, 56}),
                                           .sprite = "letter_tile",
                                           .color = kFoundLetter});
        AddLabel(lit, {.name = "Text", .text = letter, .fontSize = 40, .bold = true});
        lit->SetActive(false);
    }
    return display;
}

Hud BuildHud() {
    Hud hud{};
    hud.canvas = NewObject("Canvas");
    hud.canvas->AddComponent<engine::Canvas>();

    GameObject* homeBtn = AddPanel(hud.canvas, {.name = "HomeBtn",
                                                .place = TopLeft({20, 16}, {64, 64}),
                                                .sprite = "icon_home",
                                                .color = kHomeColor,
                                                .takesHits = true});
    hud.home = homeBtn->AddComponent<engine::Button>();

    GameObject* clockBack = AddPanel(hud.canvas,
                                     {.name = "Clock", .place = TopLeft({100, 24}, {170, 48}), .color = kHudBack});
    hud.clock = AddLabel(clockBack, {.name = "ClockText", .text = kStartClock, .fontSize = 28, .bold = true});

    hud.objective = AddLabel(
        hud.canvas, {.name = "ObjectiveText", .place = TopLeft({290, 24}, {700, 44}), .fontSize = 26, .bold = true});

    GameObject* scoreBack = AddPanel(hud.canvas,
                                     {.name = "Score", .place = TopLeft({1060, 16}, {200, 48}), .color = kHudBack});
    hud.score = AddLabel(scoreBack, {.name = "ScoreText", .text = "$0", .fontSize = 30, .color = kGold, .bold = true});

    hud.killObjective = Widget(hud.canvas, "KillObjective", {1060, 72}, {200, 48});
    Picture(hud.killObjective, "", kHudBack);
    AddLabel(hud.killObjective,
             {.name = "Caption", .place = TopLeft({8, 0}, {90, 48}), .text = "LEFT", .fontSize = 22, .bold = true});
    hud.remainingBots = AddLabel(hud.killObjective, {.name = "RemainingBots",
                                                     .place = TopLeft({100, 0}, {92, 48}),
                                                     .text = "0",
                                                     .fontSize = 30,
                                                     .color = kGold,
                                                     .bold = true});
    hud.killObjective->SetActive(false);

    hud.wordMission = Widget(hud.canvas, "WordMission", {440, 76}, {400, 92});
    for (int m = 0; m < 2; ++m) hud.words[static_cast<size_t>(m)] = BuildWordDisplay(hud.wordMission, m);
    hud.wordMission->SetActive(false);

    // The stick follows a finger anywhere on the left half; this is where it rests. It
    // takes no hits, so the press reaches the touch controls.
    hud.stick = Widget(hud.canvas, "Joystick", {60, 440}, {220, 220});
    constexpr float kReach = engine::TouchControls::kStickRadius;
    engine::Image* base = AddPicture(
        hud.stick,
        {.name = "Base", .place = Centred({0, 0}, Vec2(2 * kReach)), .sprite = "stick_ring", .color = kStickColor});
    engine::Image* knob = AddPicture(
        base->gameObject(),
        {.name = "Knob", .place = Centred({0, 0}, Vec2(kStickKnob)), .sprite = "stick_knob", .color = kStickColor});
    auto* display = hud.stick->AddComponent<engine::StickDisplay>();
    display->base = base->gameObject();
    display->knob = knob->gameObject();
    return hud;
}

// ================================================================ the level's pieces

// The selected character's model on the player, and every character's victory figure in
// front of it (shown by the level controller at a win), each picking one of its two poses and
// bringing its camera.
void AddPlayerSelection(GameObject* player) {
    GameObject* holder = NewObject("PlayerSelectionManager");
    auto* selection = holder->AddComponent<PlayerSelectionManager>();
    selection->rootObject = player;
    VictoryShowcase::figures.Connect(selection);  // the level controller shows the figure at a win
    // The character's own looks take the place of the template's stand-in body.
    if (GameObject* standIn = player->Find("Model")) standIn->SetActive(false);
    GameObject* victorySpot = Placed("VictoryCharacters", player, kVictorySpot, 180.0f);
    for (int c = 0; c < catalogue::CharacterCount(); ++c) {
        GameObject* model = showcase::BuildCharacterModel(c, holder);
        model->SetActive(false);
        selection->realPlayerObjects.push_back(model);

        GameObject* figure = NewObject("Victory" + std::to_string(c), victorySpot);
        auto* poses = figure->AddComponent<EnableRandomPlayerAtVictory>();
        GameObject* cheer = showcase::BuildVictoryFigure(c, figure);
        cheer->name = "Cheer";
        GameObject* stand = showcase::BuildCharacterModel(c, figure);
        stand->name = "Stand";
        for (GameObject* pose : {cheer, stand}) {
            pose->SetActive(false);
            poses->objs.push_back(pose);
        }
        GameObject* eye = Placed("VictoryCam", figure, kVictoryCameraSpot);
        eye->transform.LookAt(figure->transform.position() + Vec3(0.0f, kVictoryLookHeight, 0.0f));
        eye->AddComponent<engine::Camera>()->depth = kVictoryCameraDepth;
        figure->SetActive(false);
        selection->victoryObjects.push_back(figure);
    }
}

GameObject* BuildLetter(GameObject* parent, int mission, int index) {
    const char letter = kWords[static_cast<size_t>(mission)][index];
    GameObject* o = Placed(std::string("Letter_") + letter, parent,
                           kLetterSpots[static_cast<size_t>(mission)][static_cast<size_t>(index)]);
    o->tag = "Alphabet";
    Mesh(o, engine::Shape::Box, {1.0f, 1.0f, 0.25f}, kGold);
    auto* text = o->AddComponent<engine::WorldText>();
    text->text = std::string(1, letter);
    text->color = kWhite;
    text->size = 0.9f;
    Box(o, kLetterTriggerSize, Vec3(0.0f), true);
    o->AddComponent<AlphabetPick>()->alphabetNum = index;
    return o;
}

struct Layouts {
    GameObject* root;
    std::array<GameObject*, 2> letterSets;
};

// Child 0 the ordinary layout, child 1 the letter layout, and nothing else: the chooser draws
// from every child but the last, so with these two every even "levelPlayed" gets the ordinary
// layout and every odd one the letters. Both start hidden and the chooser shows one.
Layouts BuildLayouts() {
    Layouts out{};
    out.root = NewObject("Levels");
    auto* chooser = out.root->AddComponent<LevelSpawner>();
    chooser->numberOfEnemies.assign(kEnemiesPerLevel.begin(), kEnemiesPerLevel.end());

    GameObject* ordinary = NewObject("OrdinaryLayout", out.root);
    for (size_t i = 0; i < kLootBoxes.size(); ++i) {
        GameObject* box = engine::Instantiate(LootBoxTemplate(kLootBoxes[i].gun), kLootBoxes[i].at,
                                              engine::Quat(1, 0, 0, 0), ordinary);
        if (box) box->name = "LootBox" + std::to_string(i);
    }
    ordinary->SetActive(false);

    GameObject* letters = NewObject("LetterLayout", out.root);
    for (int m = 0; m < 2; ++m) {
        GameObject* set = NewObject("Word" + std::to_string(m) + "Letters", letters);
        for (int i = 0; i < kLettersPerWord; ++i) BuildLetter(set, m, i);
        set->SetActive(false);
        out.letterSets[static_cast<size_t>(m)] = set;
    }
    letters->SetActive(false);
    return out;
}

// The pick-up under its holder, which it hides when touched. Returns the pick-up.
GameObject* BuildMissionStart() {
    GameObject* holder = Placed("Mission", nullptr, kMissionStart);
    GameObject* pickup = NewObject("MissionStart", holder);
    Mesh(pickup, engine::Shape::Cylinder, {2.4f, 0.1f, 2.4f}, {0.2f, 0.85f, 1.0f, 0.7f}, {0.0f, 0.05f, 0.0f});
    Mesh(Placed("Beacon", pickup, {0.0f, 1.4f, 0.0f}, 45.0f), engine::Shape::Box, {0.5f, 0.5f, 0.5f}, kGold);
    Box(pickup, kPickupTriggerSize, {0.0f, kPickupTriggerSize.y / 2.0f, 0.0f}, true);
    return pickup;
}

// ================================================================ the scene

void BuildLevel(const std::string& sceneName) {
    const LevelLook& look = LookOf(sceneName);
    engine::World& world = engine::World::Current();
    engine::Resources::RegisterMaterial({kPathMaterialName, kPathColor, true, true});
    RegisterWorldEffects();

    // Navigation first: everything below may ask the mesh where to go.
    auto* surface = NewObject("Navigation")->AddComponent<engine::NavMeshSurface>();
    surface->key = sceneName;
    surface->geometry = LevelGeometry(sceneName);
    surface->settings = LevelBakeSettings();

    BuildLight(look);
    GameObject* environment = NewObject("Environment");
    BuildGround(environment, look);
    BuildObstacles(environment, look);

    Hud hud = BuildHud();

    // The level controller before the level chooser: the chooser writes into it on waking.
    GameObject* controllerObject = NewObject("NPCSpawner");
    auto* spawner = controllerObject->AddComponent<NPCSpawner>();
    auto* manager = NewObject("GameManager")->AddComponent<GameManager>();

    GameObject* player = BuildPlayer(nullptr, hud.canvas);
    // Built where the spawn marker will put it, so the first frame's guide line and camera
    // are already right.
    player->transform.localPosition = kPlayerSpawn;
    AddPlayerSelection(player);
    AddVehicle(environment, hud.canvas);
    // Over the HUD and the player's and the car's buttons.
    GameObject* panels = BuildLevelPanels(hud.canvas);

    Layouts layouts = BuildLayouts();
    AddCivilians(layouts.root->child(0), surface);
    AddCivilians(layouts.root->child(1), surface);
    GameObject* pickupObject = BuildMissionStart();
    AddTraffic(environment);
    AddLevelDressing(environment, player, kPlayerSpawn, kMissionStart);
    AddCameraHelpers();

    // The guide line rides along with the player; the mission start puts it away.
    GameObject* guide = NewObject("GuideLine", player);
    auto* line = guide->AddComponent<engine::LineRenderer>();
    line->width = kPathWidth;
    auto* path = guide->AddComponent<NavmeshPathDraw>();
    path->destination = pickupObject;
    path->groundLayers = 1 << kGroundLayer;

    GameObject* arrowPivot = Placed("DirectionalArrow", player, {0.0f, 2.6f, 0.0f});
    GameObject* arrow = Placed("Arrow", arrowPivot, {0.0f, 0.0f, 0.6f});
    arrow->transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Mesh(arrow, engine::Shape::Cone, {0.35f, 0.7f, 0.35f}, {1.0f, 0.3f, 0.2f, 1.0f});
    arrowPivot->AddComponent<DirectionalArrow>()->arrow = arrow;

    GameObject* markers = NewObject("SpawnPoints");
    GameObject* spawnMarker = Placed("PlayerSpawnPoint", markers, kPlayerSpawn);
    GameObject* missionMarker = Placed("MissionPoint", markers, kMissionStart);
    GameObject* startPad = Placed("StartPad", nullptr, Vec3(0.0f));
    Mesh(startPad, engine::Shape::Cylinder, {3.0f, 0.05f, 3.0f}, {1.0f, 1.0f, 1.0f, 0.35f});
    auto* placing = markers->AddComponent<SpawnPlayer>();
    placing->missionObject = startPad;
    placing->playerObject = player;
    placing->positionOfMissionPoint = missionMarker;
    placing->positionOfPlayer = spawnMarker;

    auto* missions = NewObject("Mission_Manager")->AddComponent<Mission_Manager>();
    for (GameObject* word : hud.words) missions->alphabetObjectiveTexts.push_back(word);
    for (GameObject* set : layouts.letterSets) missions->missions.push_back(set);
    missions->realObjective = hud.objective->gameObject();
    NewObject("WordCount")->AddComponent<WordCount>()->totalWords = kLettersPerWord;
    NewObject("Objective_Manager")->AddComponent<Objective_Manager>()->objectiveText = hud.objective;
    NewObject("Time_Manager")->AddComponent<Time_Manager>()->timerText = hud.clock;

    auto* pickup = pickupObject->AddComponent<PickupCollider>();
    pickup->objectToEnable = hud.killObjective;
    pickup->wordMission = hud.wordMission;
    pickup->mgr = missions;

    Bind(hud.home, spawner, &NPCSpawner::Home);

    // The level controller's scene references.
    for (int kind = 0; kind < OrdinaryEnemyKinds(); ++kind) spawner->npcPrefab.push_back(EnemyTemplate(kind));
    spawner->npcPrefab.push_back(PineappleTemplate());
    for (int boss = 0; boss < 3; ++boss) spawner->Bosses.push_back(BossTemplate(boss));
    // The stick first (it is hidden by scaling), then the player's fire and get-bullets buttons.
    spawner->controls.push_back(hud.stick);
    for (auto* fire : hud.canvas->GetComponentsInChildren<engine::ShooterFireButton>(true))
        spawner->controls.push_back(fire->gameObject());
    if (GameObject* bullets = hud.canvas->Find("PlayerHud/GetBulletsBtn")) spawner->controls.push_back(bullets);
    spawner->playerTransform = player;
    spawner->minSpawnRadius = kMinSpawnRadius;
    spawner->MaxSpawnRadius = kMaxSpawnRadius;
    if (GameObject* eye = world.FindWithTag("MainCamera")) spawner->generalCamera = eye->GetComponent<engine::Camera>();
    spawner->remainingBots = hud.remainingBots;
    spawner->scoreText = hud.score;
    manager->player = player;

    // The stick stops moving the character while the controls are hidden.
    auto* controller = player->GetComponent<engine::ThirdPersonController>();
    if (controller && !controller->controls) controller->controls = hud.stick;
    ConnectLevelPanels(panels, {spawner, controller, hud.wordMission});
    engine::AnchorToEdges(hud.canvas);
}

}  // namespace

engine::NavBakeSettings LevelBakeSettings() { return engine::NavBakeSettings{}; }

engine::NavGeometry LevelGeometry(const std::string& sceneName) {
    const LevelLook& look = LookOf(sceneName);
    engine::NavGeometry g;
    g.AddGround(Vec3(0.0f), kGroundSize, kGroundSize);
    for (const Obstacle& o : look.obstacles) AddObstacleGeometry(g, o);
    const float half = kGroundSize / 2.0f;
    g.AddWall({-half, 0.0f, half}, {half, 0.0f, half}, kBorderWallHeight, kBorderWallThickness);
    g.AddWall({-half, 0.0f, -half}, {half, 0.0f, -half}, kBorderWallHeight, kBorderWallThickness);
    g.AddWall({half, 0.0f, -half}, {half, 0.0f, half}, kBorderWallHeight, kBorderWallThickness);
    g.AddWall({-half, 0.0f, -half}, {-half, 0.0f, half}, kBorderWallHeight, kBorderWallThickness);
    return g;
}

void BuildGame() { BuildLevel(kGameScene); }
void BuildNewGame() { BuildLevel(kNewGameScene); }

void PrepareGame() {
    engine::NavMeshCache::Shared().GetOrBake(kGameScene, LevelGeometry(kGameScene), LevelBakeSettings());
}
void PrepareNewGame() {
    engine::NavMeshCache::Shared().GetOrBake(kNewGameScene, LevelGeometry(kNewGameScene), LevelBakeSettings());
}

}  // namespace scenes
