// The game's executable: a window for players, a headless loop for bots and soak runs, and the
// automation driver for tests and scripts.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "ads/ads_driver_commands.h"
#include "app/autoplay/autoplay.h"
#include "app/chaos/chaos_run.h"
#include "app/chaos/report.h"
#include "app/driver/driver.h"
#include "app/driver/player_commands.h"
#include "app/game_app.h"
#include "app/window/game_window.h"
#include "app/window/run_window.h"
#include "app/window/screenshot.h"
#include "app/window/sdl_audio_backend.h"
#include "app/window_glue.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"

namespace {

// Set by the signal handler and polled by the headless, autoplay and chaos runs. It is atomic
// because a signal can arrive at any point in a loop.
std::atomic<bool> g_stop{false};

// Does nothing but set the flag. The loops then end in the ordinary way, so Shutdown gets to flush
// the profile, which a signal's default action would skip.
void OnSignal(int) { g_stop = true; }

// Returns a folder that this call itself created, or an empty path after 100 failed tries.
std::filesystem::path FreshTempProfile() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto dir = std::filesystem::temp_directory_path() /
                   ("monster-ring-" + std::to_string(rd()) + std::to_string(attempt));
        std::error_code ec;
        // create_directory answers false for a folder that already exists, so another run's folder
        // is not taken over; the loop draws a new name instead.
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    return {};
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

// Runs frames of a fixed length with no pause between them, until a signal, a quit request or the
// time limit. A limit of 0 means none.
int RunHeadless(app::GameApp& game, float dt, double seconds) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    auto& world = game.world();
    while (!g_stop && !world.quitRequested()) {
        // Tested before each frame against the world's unscaled time, so the run ends at the first
        // frame boundary at or past the limit: with dt 0.25 and a limit of 1, after four frames.
        if (seconds > 0.0 && world.time().unscaledTime >= seconds) break;
        game.Frame(dt);
    }
    game.Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Monster Ring: a landscape monster shooter"};
    bool headless = false, driver = false, window = false;
    std::string profile;
    uint64_t seed = 0;
    bool seedGiven = false;
    float dt = 1.0f / 60.0f;
    double seconds = 0.0;
    int autoplayLevels = 0;
    std::string size;
    bool chaosMode = false;
    std::string chaosDir;
    cli.add_flag("--headless", headless, "no window and no sound; the game runs with a fixed frame time");
    // The flag is kept so that --autoplay can exclude it below; a bot and a command script cannot
    // both be in charge.
    auto* driverFlag = cli.add_flag("--driver", driver,
                                    "read automation commands on standard input, answer on standard output");
    cli.add_flag("--window", window, "with --driver: drive the game in a real window");
    cli.add_option("--profile", profile, "folder of the player's profile and analytics outbox");
    // The callback records that a seed was given, which the value cannot show: --seed 0 and no
    // seed both leave 0.
    cli.add_option("--seed", seed, "seed of the run's random generator")->each([&](const std::string&) {
        seedGiven = true;
    });
    cli.add_option("--dt", dt, "frame time in seconds for headless and driver runs")->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--seconds", seconds, "headless: stop after this many seconds of play")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--autoplay", autoplayLevels, "a bot plays N levels like a player; one line per level and a summary")
        ->check(CLI::Range(1, 1000000))
        ->excludes(driverFlag);
    cli.add_option("--size", size,
                   "WxH: the window's size, and the off-screen frame's for headless screenshots (default 1280x720)")
        ->check([](const std::string& s) {
            // CLI11 takes an empty string as a pass and any other text as the error. A bad size
            // thus ends the run at parsing, and the later calls find no size just when the option
            // was left out.
            return app::ParseWindowSize(s)
                       ? std::string()
                       : "expected WxH, " + std::to_string(app::kMinWindowWidth) + "x" +
                             std::to_string(app::kMinWindowHeight) + " to 7680x4320, such as 1600x720";
        });
    cli.add_flag("--chaos", chaosMode,
                 "with --autoplay: a hostile player plays along, the rules of the game are checked every frame, "
                 "and every broken rule is written as a replayable driver script");
    cli.add_option("--chaos-dir", chaosDir, "with --chaos: the folder of the sessions, replays and reports");
    // The negative start value means not given. The check refuses negative input, so the two
    // cannot be confused, and 0 stays a rate one may ask for.
    double chaosKills = -1.0;
    cli.add_option("--chaos-kills", chaosKills,
                   "with --chaos: SIGKILLs of the process per minute of play, on average (0.5)")
        ->check(CLI::NonNegativeNumber);
    std::string chaosReport;
    cli.add_option("--chaos-report", chaosReport,
                   "print the table of a chaos run's folder (scripts/chaos.sh) and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A call for help also arrives here as an exception, and CLI11 then prints the help and
        // gives a status of 0.
        return cli.exit(e, std::cerr, std::cerr);  // nothing but driver answers on standard output
    }

    // Handled before a profile is chosen or a game is made, so printing a report starts nothing.
    if (!chaosReport.empty()) return chaos::PrintReport(chaosReport, std::cout);
    if (chaosMode && autoplayLevels == 0) {
        std::fprintf(stderr, "--chaos goes with --autoplay N\n");
        return 2;
    }
    if (chaosMode) headless = true;  // the hostile player needs no screen
    // Driver runs are let through even with --window, because they carry on without a window when
    // it cannot open.
    if (!headless && !driver && !HasDisplay()) {
        std::fprintf(stderr,
                     "No display found, so no window can open. Play without one with\n"
                     "  ./run --headless        (the game runs on its own, progress on standard error)\n"
                     "  ./run --driver          (automation commands on standard input)\n");
        return 2;
    }

    // A bot's own profile folder goes when the run ends. Declared before the game, so the game
    // has closed its files by then.
    struct TempProfile {
        std::filesystem::path dir;
        ~TempProfile() {
            std::error_code ec;
            // The error code overload keeps a failed removal from throwing out of the destructor.
            // dir is set just for a folder made by FreshTempProfile, so a --profile folder or the
            // shared fallback is not deleted.
            if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        }
    } tempProfile;
    app::LaunchOptions options;
    // An explicit folder wins in every mode, bots and driver included.
    if (!profile.empty()) {
        options.profileDir = profile;
    } else if (driver || autoplayLevels > 0) {
        // A bot plays on a profile of its own, never the player's.
        tempProfile.dir = FreshTempProfile();
        // No folder of its own could be made: a shared one, which stays.
        options.profileDir = tempProfile.dir.empty() ? std::filesystem::temp_directory_path() / "monster-ring-profile"
                                                     : tempProfile.dir;
    } else {
        options.profileDir = app::DefaultProfileDir();
    }
    // A person's game gets a new seed from the clock at each start. Driver and autoplay runs keep
    // the default of 0, so that repeating a command line repeats its seed.
    if (!seedGiven && !driver && autoplayLevels == 0)
        seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // A hostile session drives the game through the driver, so that it replays as a driver
    // script; the game's own draws are then seeded by the session's first line.
    options.seed = chaosMode ? 0 : seed;
    options.driver = driver || chaosMode;
    // In driver mode a window has to be asked for; in the others it opens unless --headless is
    // set, so --autoplay 5 plays in a window while --chaos, which set headless above, does not.
    options.window = driver ? window : !headless;

    if (options.window) options.audioDevice = [] { return app::MakeSdlAudioBackend(); };
    chaos::ChaosOptions chaosOptions;
    chaos::LaunchRecord chaosLaunch;
    if (chaosMode) {
        chaosOptions.levels = autoplayLevels;
        chaosOptions.seed = seed;
        chaosOptions.frameSeconds = dt;
        // The default folder carries the seed in its name, so runs with the same seed share a
        // folder and other seeds stay apart.
        chaosOptions.folder = chaosDir.empty() ? std::filesystem::temp_directory_path() /
                                                     ("monster-ring-chaos-" + std::to_string(seed))
                                               : std::filesystem::path(chaosDir);
        std::error_code ec;
        // On Linux this link leads to the running program, however it was started. If it cannot be
        // read, argv[0] is made absolute against the current folder.
        chaosOptions.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) chaosOptions.executable = std::filesystem::absolute(argv[0], ec);
        chaosOptions.progress = &std::cout;
        // Without the option, the default rate in ChaosOptions stays in force.
        if (chaosKills >= 0.0) chaosOptions.killChancePerMinute = chaosKills;
        chaosOptions.stopRequested = [] { return g_stop.load(); };
        if (const char* s = std::getenv("GAME_CHAOS_REDUCE_SECONDS")) chaosOptions.reduceSeconds = std::atof(s);
        // Called before the game is made from options, while this process does not yet have the
        // profile open.
        chaosLaunch = chaos::BeginLaunch(chaosOptions, options.profileDir);
        engine::Log("Chaos: session " + std::to_string(seed) + " in " + chaosLaunch.dir.string());
    }
    app::GameApp game(options);
    // Done before Launch, so the start-up scene is built with the screen already at the requested
    // size.
    if (auto wh = app::ParseWindowSize(size)) engine::Screen::FitTo(engine::Vec2(wh->first, wh->second));
    game.Launch();
    app::WindowOptions windowOptions;
    windowOptions.ads = app::MakeAdOverlayHooks();
    if (auto wh = app::ParseWindowSize(size)) {
        windowOptions.width = wh->first;
        windowOptions.height = wh->second;
    }
    // Headless frames are drawn at the same size; a window refits the screen to itself each frame.
    app::SetOffscreenFrameSize(windowOptions.width, windowOptions.height);
    // One list serves both the chaos run and the plain driver, so a replay script written by the
    // first finds the same commands in the second. It refers to windowOptions, which must outlive
    // the drivers; as an earlier local of main, it does.
    auto driverExtensions = [&windowOptions] {
        std::vector<std::function<void(driver::Driver&)>> e;
        e.push_back([](driver::Driver& drv) { ads_driver::AddAdsCommands(drv); });
        e.push_back([](driver::Driver& drv) { driver::AddPlayerCommands(drv); });
        e.push_back([&windowOptions](driver::Driver& drv) { app::AddScreenshotCommand(drv, &windowOptions.ads); });
        e.push_back([](driver::Driver& drv) { chaos::AddInvariantsCommand(drv); });
        return e;
    };

    if (chaosMode) {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        driver::DriverOptions d;
        d.frameSeconds = dt;
        d.runFrame = [&game, dt] { game.Frame(dt); };
        driver::Driver drv(game.world(), d);
        // This driver is made directly rather than by RunDriver, so the extra commands are added
        // by hand.
        for (const auto& extend : driverExtensions()) extend(drv);
        // The status is held while the game shuts down and the off-screen renderer is released, in
        // that order.
        const int rc = chaos::RunChaos(game, drv, chaosLaunch, chaosOptions);
        game.Shutdown();
        app::ReleaseOffscreenRenderer();
        return rc;
    }

    if (autoplayLevels > 0) {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        autoplay::AutoplayOptions a;
        a.levels = autoplayLevels;
        a.frameSeconds = dt;
        a.progress = &std::cout;
        a.window = options.window;
        a.windowOptions = windowOptions;
        a.stopRequested = [] { return g_stop.load(); };
        // The bot advances the game through this callback, so its frames take the same path as
        // those of the other modes.
        const autoplay::Summary summary = autoplay::RunAutoplay(
            game.world(), [&game](float f) { game.Frame(f); }, a);
        game.Shutdown();
        return autoplay::ExitStatus(summary);
    }
    if (driver) {
        std::unique_ptr<app::GameWindow> win;
        if (window) {
            std::string error;
            win = app::GameWindow::Open(windowOptions, &error);
            // A window that cannot open is logged and not fatal: win stays empty and runFrame is
            // left at its default, so the commands still work.
            if (!win) engine::Log("No window for the driver (" + error + "); driving without one.");
        }
        driver::DriverOptions d;
        d.frameSeconds = dt;
        if (win) {
            // The game moves first, then input is collected, then the result is shown, so events
            // pumped here act on the frame after. win is held by reference and has to stay open
            // until RunDriver returns.
            d.runFrame = [&game, &win, dt] {
                game.Frame(dt);
                win->PumpEvents(game.world());
                win->Present(game.world());
            };
        }
        d.extensions = driverExtensions();
        int rc = driver::RunDriver(game, std::cin, std::cout, d);
        // The window is closed before the off-screen renderer is released, and both are gone
        // before main ends and the game and any temporary profile are destroyed.
        win.reset();
        app::ReleaseOffscreenRenderer();
        return rc;
    }
    if (options.window) {
        int rc = app::RunWindow(
            game.world(), [&game](float frame) { game.Frame(frame); }, windowOptions);
        game.Shutdown();
        // Status 1 is read as a window that failed to open, and the player is told of the way to
        // play without one.
        if (rc == 1) std::fprintf(stderr, "The window could not open. Play without one with ./run --headless\n");
        return rc;
    }
    // Reached with --headless alone, since the chaos, autoplay, driver and window modes have each
    // returned above.
    return RunHeadless(game, dt, seconds);
}
