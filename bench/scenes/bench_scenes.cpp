// Loading each scene the game registers, through the game's own registry and systems.
// - SceneLoad: the load a player waits for: LoadSceneAsync with its preparation on the loading
//   thread (a cold navigation cache, as on the first visit), activation, and the first frame.
// - SceneActivate: building the scene and its first frame, the preparation already cached.
// - ScenePrepare cold / warm: the preparation alone (the navigation bake), with an empty cache
//   and with the scene's mesh kept from an earlier load.
// The loading screen's minimum time is switched off, so only the work is timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "profile/constant.h"
#include "scenes/scenes.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

fs::path ScratchDir() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("bench-scenes-" + std::to_string(std::random_device{}()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// A game as GameApp sets it up, with the profile in memory. Launched, it has built the
// start-up scene and played on until that scene opened the menu, so later loads start from
// the menu with the objects that survive loads in place, as in play.
struct Game {
    std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::InMemory();
    std::unique_ptr<engine::World> world;

    explicit Game(bool launch = true) {
        Constant::ResetForLaunch();
        engine::Random::InitState(1);
        engine::PlayerPrefs::SetStore(prefs.get());
        world = std::make_unique<engine::World>();
        world->minimumLoadSeconds = 0.0f;
        scenes::SceneContext context;
        context.profileDir = ScratchDir();
        scenes::InstallSystems(*world, context);
        scenes::RegisterAll(*world);
        if (!launch) return;
        world->ActivateNow(scenes::kStartupScene);
        for (int frame = 0; frame < 60 * 30 && !InMenu(); ++frame) world->Frame(kFrame);
    }
    ~Game() {
        world.reset();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    bool InMenu() const {
        return world->activeScene() && world->activeScene()->name() == scenes::kMenuScene && !world->loading();
    }
};

// Loads `name` as the menu's Play does and runs its first frame.
bool LoadAndStart(engine::World& world, const std::string& name) {
    auto op = world.LoadSceneAsync(name);
    if (!op) return false;
    while (!op->isDone) world.Frame(kFrame);
    world.Frame(kFrame);
    return true;
}

void SceneLoad(benchmark::State& state, const std::string& name) {
    // The start-up scene is only ever loaded at launch, into a fresh world.
    const bool atLaunch = name == scenes::kStartupScene;
    auto game = std::make_unique<Game>(!atLaunch);
    if (!atLaunch && !game->InMenu()) return state.SkipWithError("the start-up scene did not open the menu");
    for (auto _ : state) {
        state.PauseTiming();
        engine::NavMeshCache::Shared().Clear();
        if (atLaunch) {
            game.reset();
            game = std::make_unique<Game>(false);
        }
        state.ResumeTiming();
        if (!LoadAndStart(*game->world, name)) {
            state.SkipWithError("the scene did not start loading");
            return;
        }
    }
    state.counters["objects"] = static_cast<double>(game->world->Objects().size());
}

void SceneActivate(benchmark::State& state, const std::string& name) {
    const bool atLaunch = name == scenes::kStartupScene;
    auto game = std::make_unique<Game>(!atLaunch);
    if (!atLaunch && !game->InMenu()) return state.SkipWithError("the start-up scene did not open the menu");
    if (const auto* def = game->world->FindScene(name); def->prepare) def->prepare();
    for (auto _ : state) {
        if (atLaunch) {
            state.PauseTiming();
            game.reset();
            game = std::make_unique<Game>(false);
            state.ResumeTiming();
        }
        game->world->ActivateNow(name);
        game->world->Frame(kFrame);
    }
    state.counters["objects"] = static_cast<double>(game->world->Objects().size());
}

void ScenePrepare(benchmark::State& state, const std::string& name, bool cold) {
    Game game(false);
    const engine::SceneDef* def = game.world->FindScene(name);
    def->prepare();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            engine::NavMeshCache::Shared().Clear();
            state.ResumeTiming();
        }
        def->prepare();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The scenes' own log lines (ads starting, sounds) would drown the table.
    engine::SetLogSink([](std::string_view) {});

    {
        Game probe(false);
        for (const char* name : {scenes::kStartupScene, scenes::kMenuScene, scenes::kGameScene, scenes::kNewGameScene,
                                 scenes::kMergeScene}) {
            const engine::SceneDef* def = probe.world->FindScene(name);
            if (!def) continue;
            const bool prepares = static_cast<bool>(def->prepare);
            const std::string n = name;
            benchmark::RegisterBenchmark(("SceneLoad/" + n).c_str(), SceneLoad, n)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("SceneActivate/" + n).c_str(), SceneActivate, n)
                ->Unit(benchmark::kMillisecond);
            if (prepares) {
                benchmark::RegisterBenchmark(("ScenePrepare/" + n + "/cold").c_str(), ScenePrepare, n, true)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(("ScenePrepare/" + n + "/warm").c_str(), ScenePrepare, n, false)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(ScratchDir(), ec);
    return 0;
}
