// What the bot reads off the game: the scene on screen, whether an ad or a load is in the
// way, the player and the camera, and the monsters. It reads and changes nothing else: what
// it does, it does with taps, the stick and the camera, like a player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/shooter/third_person_camera.h"
#include "platform/shooter/third_person_controller.h"

namespace autoplay {

// Counts scene activations (a level reloaded into the same scene counts too).
class SceneWatch : public engine::System {
public:
    // The world's watch, added on first use.
    static SceneWatch& Of(engine::World& world);
    uint64_t activations() const { return activations_; }
    void OnSceneActivated(engine::Scene&) override { ++activations_; }

private:
    uint64_t activations_ = 0;
};

// The active scene's name, or "" while none is.
std::string SceneName(const engine::World& world);
bool IsLevelScene(std::string_view scene);

// A full-screen ad (mediation or app-open) is on screen now.
bool AdOnScreen();

engine::ThirdPersonController* Player(const engine::World& world);
engine::ThirdPersonCamera* PlayerCamera(const engine::World& world);

// A living monster as a player sees it: where its body and head are, and whether it is the
// level's boss (the one with the health bar).
struct Monster {
    engine::GameObject* root = nullptr;  // the object that takes its damage
    engine::Vec3 body{0.0f};
    std::optional<engine::Vec3> head;
    float distance = 0.0f;  // from the point asked about to the monster
    bool boss = false;
};
// Every living monster ("Enemy" bodies whose damage receiver is not dead), nearest first.
std::vector<Monster> LivingMonsters(const engine::World& world, const engine::Vec3& from);

// The objects active in the hierarchy that carry `tag`.
std::vector<engine::GameObject*> ActiveWithTag(const engine::World& world, std::string_view tag);

}  // namespace autoplay
