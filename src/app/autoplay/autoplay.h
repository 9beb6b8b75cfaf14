// `--autoplay N`: a bot plays N levels in a row from wherever the game stands (normally its
// launch), through the menu, each level and its rewards, and back to the menu. One progress
// line per level and a summary go to `progress` (standard output in the executable); the
// developer log stays where it is (standard error).
//
//     level=1 kind=kill result=won kills=5 coins=350 seconds=41.2 rss_mb=27.9 peak_mb=28.3
//     summary levels=2 won=2 lost=0 stuck=0 kills=11 coins=900 seconds=95.0 peak_mb=28.6
//
// `kind` is kill, boss or letter; `result` is won, lost (the player died and gave the level
// up) or stuck (the watchdog gave up on it). `coins` is the player's coin total after the
// level, `seconds` the unscaled play time it took, `rss_mb` the process's resident memory when
// it ended and `peak_mb` the most it has held so far (MiB; "unknown" where the system cannot
// tell), so a long run shows whether memory grows; new fields go at the end, after these. The
// run never waits for ever: a level gets `levelSeconds`, the way between two levels
// `menuSeconds`, and a stuck level that cannot be left ends the run; a run that ends early
// says why on a "stopped: ..." line just before its summary. Headless runs go as fast as the
// machine allows (the same seed and frame time play the same game); in a window the frames
// keep to the clock on the wall.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/autoplay/bot.h"
#include "app/autoplay/memory_use.h"
#include "app/window/window_options.h"
#include "platform/core/world.h"

namespace autoplay {

struct AutoplayOptions {
    int levels = 1;
    float frameSeconds = 1.0f / 60.0f;  // every frame advances unscaled time by this
    double levelSeconds = 180.0;        // unscaled seconds before a level counts as stuck
    double menuSeconds = 60.0;          // from the end of a level (or the launch) to the next level
    double leaveSeconds = 30.0;         // for a stuck level to be left before the run ends
    std::ostream* progress = nullptr;   // the progress lines and the summary; null: none
    bool window = false;                // play in a real window (opened here), else headless
    app::WindowOptions windowOptions;
    // Checked every frame: true ends the run early (a signal, a closed window).
    std::function<bool()> stopRequested;
    BotSettings bot;
};

struct LevelReport {
    int level = 0;       // the level number the game shows (the stored index + 1)
    std::string kind;    // kill, boss, letter
    std::string result;  // won, lost, stuck
    int kills = 0;
    int coins = 0;  // after the level
    double seconds = 0.0;
    MemoryUse memory;  // when the level ended
};

struct Summary {
    std::vector<LevelReport> levels;
    int won = 0, lost = 0, stuck = 0;
    int kills = 0;
    int coins = 0;
    double seconds = 0.0;    // unscaled time of the whole run
    bool finished = false;   // every level was played and the menu came back
    std::string stopReason;  // why the run ended early, when it did
    MemoryUse memory;        // when the run ended
};

std::string FormatLevel(const LevelReport& level);
std::string FormatSummary(const Summary& summary);

// Plays on `world` (the launched game, no frame run or some) through `frame`, which runs one
// frame of the game. Prints as it goes when options.progress is set.
Summary RunAutoplay(engine::World& world, const std::function<void(float dt)>& frame, const AutoplayOptions& options);

// The exit status for a run: 0 when every level was played and none was stuck, else 1.
int ExitStatus(const Summary& summary);

}  // namespace autoplay
