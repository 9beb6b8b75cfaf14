// Every scene of the game, by name and build index, and the world-wide systems they need.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/core/world.h"

namespace scenes {

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kNewGameScene = "NewGame";
inline constexpr const char* kMergeScene = "Merge";

struct SceneContext {
    std::filesystem::path profileDir;  // the analytics outbox lives beside the profile
    bool headless = true;              // no window: sound goes to the null back end
    // The sound device of a window run; empty means the null back end.
    std::function<std::unique_ptr<engine::AudioBackend>()> audioDevice;
};

// Adds the systems every scene relies on (sound, physics, navigation, SDK pumps).
void InstallSystems(engine::World& world, const SceneContext& context);

// Registers every scene builder with its build index.
void RegisterAll(engine::World& world);

// Scene builders, one per scene.
void BuildStartup();
void BuildMenu();

}  // namespace scenes
