// One launch of the game: the world, the player's profile, the systems, the scenes. The
// window, headless and driver loops all run the game through this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"

namespace app {

struct LaunchOptions {
    std::filesystem::path profileDir;  // the profile store and the analytics outbox
    uint64_t seed = 0;
    bool window = false;  // a real window and sound device
    bool driver = false;  // the automation protocol is in charge
    // The sound device when a window is open; empty means silence.
    std::function<std::unique_ptr<engine::AudioBackend>()> audioDevice;
};

class GameApp {
public:
    explicit GameApp(LaunchOptions options);
    ~GameApp();

    // Opens the profile, registers the scenes and builds the start-up scene; no frame runs.
    void Launch();
    void Frame(float unscaledDt);
    // Flushes the profile; the object can then be destroyed.
    void Shutdown();

    engine::World& world() { return *world_; }
    engine::PrefsStore& prefs() { return *prefs_; }
    const LaunchOptions& options() const { return options_; }

private:
    LaunchOptions options_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    std::unique_ptr<engine::World> world_;
    bool shutDown_ = false;
};

// The player's own data folder: $XDG_DATA_HOME/monster-ring, else ~/.local/share/monster-ring.
std::filesystem::path DefaultProfileDir();

}  // namespace app
