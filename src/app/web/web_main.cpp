// The game as a web page. The page's address chooses the mode, as the desktop's flags do
// (page.js turns ?driver&seed=3 into --driver --seed 3):
//   (nothing)                    the game in the canvas, one frame per frame of the browser
//   ?driver                      window.gameDriver in charge; no frame runs by itself
//   ?autoplay=N&headless&seed=S  the bot plays N levels without drawing; its lines go to the console
//   ?headless                    the game runs without drawing
// The profile lives in IndexedDB (web_storage.h); window.gameDriver answers in every mode.
#include <emscripten.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "ads/ads_driver_commands.h"
#include "app/autoplay/autoplay.h"
#include "app/driver/player_commands.h"
#include "app/game_app.h"
#include "app/web/web_driver.h"
#include "app/web/web_storage.h"
#include "app/window/game_window.h"
#include "app/window/sdl_audio_backend.h"
#include "app/window_glue.h"
#include "platform/core/log.h"
#include "platform/device/application.h"

namespace {

struct Page {
    bool headless = false, driver = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    float dt = 1.0f / 60.0f;
    int autoplayLevels = 0;

    std::unique_ptr<app::GameApp> game;
    std::unique_ptr<app::GameWindow> window;
    app::WindowOptions windowOptions;
    double lastFrameAt = 0.0;
    bool firstFrameShown = false;
    // What the last frames cost on the page's thread, told to the page every kFramesPerReport.
    double busyMs = 0.0;
    int busyFrames = 0;
    bool over = false;
};

Page g_page;
constexpr int kFramesPerReport = 60;

// Tells the page (page.js) how things stand: the menu's first frame, the bot's end.
void Notify(const char* what, double value) {
    EM_ASM({ Module.gameNotify(UTF8ToString($0), $1); }, what, value);
}

void EndGame() {
    if (g_page.over) return;
    g_page.over = true;
    emscripten_cancel_main_loop();
    g_page.game->Shutdown();
    g_page.window.reset();
    app::web::SyncIfChanged();
    Notify("quit", 0);
}

// One turn of the browser's loop with the game in the canvas.
void PlayTurn() {
    Page& p = g_page;
    engine::World& world = p.game->world();
    if (!p.window->PumpEvents(world) || engine::Application::quitRequested() || world.quitRequested()) {
        EndGame();
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    if (p.window->minimised()) {
        p.lastFrameAt = now;  // the time away is not played
        return;
    }
    const double started = emscripten_get_now();
    double dt = p.firstFrameShown ? now - p.lastFrameAt : 1.0 / 60.0;
    p.lastFrameAt = now;
    dt = std::clamp(dt, 0.0, static_cast<double>(p.windowOptions.maxFrameSeconds));
    p.game->Frame(static_cast<float>(dt));
    if (engine::Application::quitRequested() || world.quitRequested()) {
        EndGame();
        return;
    }
    p.window->Present(world);
    app::web::SyncIfChanged();
    p.busyMs += emscripten_get_now() - started;
    if (++p.busyFrames == kFramesPerReport) {
        Notify("frameMs", p.busyMs / p.busyFrames);
        p.busyMs = 0.0;
        p.busyFrames = 0;
    }
    if (!p.firstFrameShown) {
        p.firstFrameShown = true;
        Notify("firstFrame", emscripten_get_now());
    }
}

void HeadlessTurn() {
    Page& p = g_page;
    p.game->Frame(p.dt);
    app::web::SyncIfChanged();
    if (p.game->world().quitRequested()) EndGame();
}

std::vector<std::function<void(driver::Driver&)>> DriverExtensions() {
    return {
        [](driver::Driver& d) { ads_driver::AddAdsCommands(d); },
        [](driver::Driver& d) { driver::AddPlayerCommands(d); },
        [](driver::Driver& d) { app::AddScreenshotCommand(d, &g_page.windowOptions.ads); },
    };
}

// The profile is in place: launch the game in the mode the address asked for.
void Start() {
    Page& p = g_page;
    app::LaunchOptions options;
    options.profileDir = app::web::ProfileDir();
    if (!p.seedGiven && !p.driver && p.autoplayLevels == 0)
        p.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    options.seed = p.seed;
    options.driver = p.driver;
    // The bot plays headless: a page cannot keep to the wall clock inside one turn of its loop.
    options.window = !p.headless && p.autoplayLevels == 0;
    if (options.window) options.audioDevice = [] { return app::MakeSdlAudioBackend(); };
    p.game = std::make_unique<app::GameApp>(options);
    p.game->Launch();
    p.windowOptions.ads = app::MakeAdOverlayHooks();
    engine::World& world = p.game->world();

    if (p.autoplayLevels > 0) {
        autoplay::AutoplayOptions a;
        a.levels = p.autoplayLevels;
        a.frameSeconds = p.dt;
        a.progress = &std::cout;
        const double started = emscripten_get_now();
        const autoplay::Summary summary = autoplay::RunAutoplay(
            world, [](float f) { g_page.game->Frame(f); }, a);
        std::cout.flush();
        p.game->Shutdown();
        app::web::SyncIfChanged();
        Notify("autoplaySeconds", (emscripten_get_now() - started) / 1000.0);
        Notify("autoplayStatus", autoplay::ExitStatus(summary));
        return;
    }

    if (options.window) {
        // Fill the page: the canvas's size comes from the page's style sheet.
        p.windowOptions.width = EM_ASM_INT({ return window.innerWidth; });
        p.windowOptions.height = EM_ASM_INT({ return window.innerHeight; });
        std::string error;
        p.window = app::GameWindow::Open(p.windowOptions, &error);
        if (!p.window) {
            engine::Log("The game cannot draw in this browser (" + error + ")");
            Notify("noWindow", 0);
        }
    }

    app::web::PageDriverOptions d;
    d.inCharge = p.driver;
    d.driver.frameSeconds = p.dt;
    d.driver.extensions = DriverExtensions();
    d.onQuit = [] { EndGame(); };
    if (p.driver && p.window) {
        d.driver.runFrame = [] {
            g_page.game->Frame(g_page.dt);
            g_page.window->PumpEvents(g_page.game->world());
            app::web::SyncIfChanged();
        };
        d.afterCommand = [] { g_page.window->Present(g_page.game->world()); };
    } else if (p.driver) {
        d.driver.runFrame = [] {
            g_page.game->Frame(g_page.dt);
            app::web::SyncIfChanged();
        };
    }
    app::web::StartPageDriver(world, std::move(d));
    Notify("ready", emscripten_get_now());
    if (p.driver) {
        // Time stands still until a command steps it; the launch's frame is on screen.
        if (p.window) p.window->Present(world);
        return;
    }
    if (p.window) {
        engine::Application::SetUrlOpener(engine::Application::SystemUrlOpener());
        emscripten_set_main_loop(PlayTurn, 0, 0);
    } else {
        emscripten_set_main_loop(HeadlessTurn, 0, 0);
    }
}

}  // namespace

// The tab is being hidden or closed: the window's hidden event pauses the game (which saves
// the profile in full) and the files go out now, not on a next frame that may never come.
extern "C" EMSCRIPTEN_KEEPALIVE void game_web_hidden() {
    Page& p = g_page;
    if (!p.game || p.over) return;
    if (p.window) p.window->PumpEvents(p.game->world());
    app::web::SyncIfChanged();
}

int main(int argc, char** argv) {
    Page& p = g_page;
    CLI::App cli{"Monster Ring in a web page"};
    cli.add_flag("--headless", p.headless, "no drawing and no sound");
    cli.add_flag("--driver", p.driver, "window.gameDriver alone moves time");
    cli.add_option("--seed", p.seed, "seed of the run's random generator")->each([](const std::string&) {
        g_page.seedGiven = true;
    });
    cli.add_option("--dt", p.dt, "frame time in seconds for headless and driver runs")
        ->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--autoplay", p.autoplayLevels, "a bot plays N levels")->check(CLI::Range(1, 1000000));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "The page's address asks for something the game does not know: %s\n", e.what());
        return 2;
    }
    app::web::Open([] { Start(); });
    return 0;
}
