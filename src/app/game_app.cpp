/*
 * Builds one launch of the game, runs its frames and takes it down. Launch has to come before
 * Frame or world(), which use the world it makes. The profile store is opened first and shared by
 * the global PlayerPrefs and the flush system. Shutdown takes effect once, whether called or
 * reached through the destructor.
 */
#include "app/game_app.h"

#include <cstdlib>

#include "app/profile_flush_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "profile/constant.h"
#include "scenes/scenes.h"

namespace app {

GameApp::GameApp(LaunchOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() { Shutdown(); }

void GameApp::Launch() {
    Constant::ResetForLaunch();
    engine::Random::InitState(options_.seed);
    prefs_ = engine::PrefsStore::OpenFile(options_.profileDir / "profile.sqlite");
    engine::PlayerPrefs::SetStore(prefs_.get());
    world_ = std::make_unique<engine::World>();
    world_->AddSystem<ProfileFlushSystem>(*prefs_);
    scenes::SceneContext context;
    context.profileDir = options_.profileDir;
    context.headless = !options_.window;
    context.audioDevice = options_.audioDevice;
    scenes::InstallSystems(*world_, context);
    scenes::RegisterAll(*world_);
    // Comes last, so the start-up scene is built with the systems installed and the scenes
    // registered.
    world_->ActivateNow(scenes::kStartupScene);
}

void GameApp::Frame(float unscaledDt) { world_->Frame(unscaledDt); }

void GameApp::Shutdown() {
    if (shutDown_ || !world_) return;
    shutDown_ = true;
    world_->Quit();
    // The world goes before the flush and before the store is unhooked, so profile writes made
    // while it is torn down still reach the disk.
    world_.reset();
    if (prefs_) prefs_->Flush(engine::Durability::Full);
    engine::PlayerPrefs::SetStore(nullptr);
}

std::filesystem::path DefaultProfileDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "monster-ring";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local/share/monster-ring";
    return std::filesystem::current_path() / "monster-ring-profile";
}

}  // namespace app
