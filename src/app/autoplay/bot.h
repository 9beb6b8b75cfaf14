// The bot that plays like a person. Before every frame it looks at the game as a player
// would (the scene on screen, the buttons it could tap, where the player, the monsters, the
// mission start and the letters are) and acts only through a player's input: taps on
// buttons, the movement stick and the camera look. It never calls the game's operations and
// never writes the profile.
//
// In the menu it taps its way to Play, closing pop-ups that open by themselves. In a level it
// walks to the mission start, turns the camera onto a monster (the nearest, or the boss once
// no monster is close) so that auto-fire shoots, now and then at its head, nudges the stick
// so the character faces what it aims at, backs away from claws, walks to the letters on
// letter levels and to monsters that stay away, and answers the level's panels: sometimes it
// takes an offer, a revive or a reward video, otherwise it declines and takes the rewards
// home. Its "sometimes" comes from the run's seeded random generator, so one seed plays one
// game.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/aim.h"
#include "app/autoplay/finger.h"
#include "app/autoplay/game_view.h"
#include "app/autoplay/hands.h"
#include "platform/core/handle.h"
#include "platform/core/world.h"
#include "platform/shooter/path_steering.h"
#include "platform/shooter/third_person_camera.h"
#include "platform/shooter/third_person_controller.h"

namespace autoplay {

struct BotSettings {
    float reactMin = 0.25f;  // seconds between seeing a button and tapping it
    float reactMax = 0.7f;
    float turnDegreesPerSecond = 360.0f;  // how fast the thumb turns the camera
    float headShotChance = 0.35f;         // per monster: aim at its head rather than its body
    float bossHeadShotChance = 0.7f;
    float offerChance = 0.3f;   // weapon trial, special offer, gun claim
    float reviveChance = 0.5f;  // watch the revive video when dead
    int maxRevivesPerLevel = 2;
    float multiplyChance = 0.25f;  // the complete panel's multiplier video
    float sliderChance = 0.15f;    // the complete panel's slider video
    float homeChance = 0.5f;       // otherwise Home, else No Thanks
    float engageDistance = 16.0f;  // walk towards monsters farther than this
    float retreatDistance = 4.0f;  // back away from monsters nearer than this
    float aimDistance = 60.0f;     // turn to monsters nearer than this
    // Its own generator, seeded here, instead of the run's: a recorded session then replays
    // without the bot, because the game's draws stay the game's.
    bool ownRandom = false;
    uint64_t randomSeed = 0;
};

class Bot {
public:
    explicit Bot(BotSettings settings = {}, Hands* hands = nullptr);

    // Looks and sets this frame's input; call it before each frame.
    void Think(engine::World& world);
    // Lets go of the stick (a look drag lasts one frame anyway).
    void ReleaseHands();
    // Stop trying to win the level on screen: leave it by whatever exit a player can tap.
    void GiveUp() { givingUp_ = true; }

private:
    // A group of buttons shown together (one pop-up) and the choice made when it appeared.
    struct Choice {
        std::string panel;
        std::string bind;
        engine::Value arg;
        double at = 0.0;  // unscaled time to tap
        int tries = 0;
    };

    void OnNewScene(engine::World& world, const std::string& scene);
    void Menu(engine::World& world, double now);
    void Level(engine::World& world, double now);
    void Elsewhere(engine::World& world, double now);
    // The level's pop-ups; true while one is shown (the bot then stands still).
    bool Panels(engine::World& world, double now);
    void Play(engine::World& world, double now);
    void WalkTo(const engine::ThirdPersonController& player, const engine::Vec3& goal, double now);
    // Holds the stick, stepping aside when it has pushed for a while and got nowhere.
    void Hold(const engine::ThirdPersonController& player, engine::Vec2 stick, double now);
    // The stick that walks the player along a world direction, seen from the camera.
    engine::Vec2 StickToward(const engine::ThirdPersonController& player, const engine::Vec3& direction) const;
    void Aim(engine::World& world, const engine::ThirdPersonController& player, const std::vector<Monster>& monsters,
             double now);
    bool TapNow(engine::World& world, const Tappable& t, double now);
    bool Leave(engine::World& world, const std::vector<Tappable>& buttons, double now);
    double Reaction() const;
    bool Chance(float p) const;
    float Value01() const;
    float Between(float lo, float hi) const;
    int Below(int n) const;

    BotSettings s_;
    Hands* hands_;
    mutable std::mt19937_64 rng_;
    std::string scene_;
    uint64_t sceneCount_ = 0;
    double nextTapAt_ = 0.0;
    bool givingUp_ = false;
    int revives_ = 0;  // in the level on screen
    std::optional<Choice> choice_;

    // walking
    engine::PathSteering steer_;
    bool walking_ = false;
    engine::Vec3 goal_{0.0f};
    double plannedAt_ = 0.0;
    engine::Vec3 lastSpot_{0.0f};
    double lastSpotAt_ = 0.0;
    double sidestepUntil_ = 0.0;
    engine::Vec2 sidestep_{0.0f};

    // what the bot keeps its eye on in the level on screen
    engine::Handle<engine::ThirdPersonController> player_;
    engine::Handle<engine::ThirdPersonCamera> camera_;
    engine::Handle<engine::GameObject> missionStart_;
    bool lookedForMissionStart_ = false;

    // aiming
    engine::Handle<engine::GameObject> target_;
    bool aimHead_ = false;
    double lastThought_ = -1.0;
};

}  // namespace autoplay
