// `--autoplay N --chaos`: the bot plays as it always does, and between its moves a hostile
// player does, at random (seeded), everything a legal but odd player or phone can do: taps
// anywhere, presses any reachable button at any moment (twice, quickly), lets ads be skipped,
// fail or play to the end, takes huge damage, sends the app to the background and back, loses
// and regains the network, moves the clock by minutes to years both ways, and now and then
// kills the process outright (SIGKILL), for scripts/chaos.sh to relaunch on the same profile.
//
// Everything goes through the automation driver, the bot's taps, stick and camera drags
// included, and every line is recorded: a launch's session is a driver script. Each launch
// keeps, in its own folder under the chaos folder,
//
//     profile/        the profile as the launch found it
//     session.txt     every driver line it ran, in order
//     stats.json      launches, levels, actions and kills so far
//     violation-NAME.json, replay-NAME.txt and replay-NAME-profile/   when a rule broke
//
// and a replay is `./run --driver --profile COPY-OF-replay-NAME-profile < replay-NAME.txt`;
// its last answer (`invariants`) names the broken rule. The replay is the shortest part of
// the session found that still breaks the rule (dropping lines and re-running them on a copy
// of the launch's profile).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/driver/driver.h"
#include "app/game_app.h"

namespace chaos {

struct ChaosOptions {
    int levels = 1;     // levels to play in this launch before it quits by itself
    uint64_t seed = 0;  // the session: hostile moves, the bot's choices, the kill
    float frameSeconds = 1.0f / 60.0f;
    std::filesystem::path folder;      // the chaos folder (sessions, replays, the kill mark)
    std::filesystem::path executable;  // this program, for the replays
    std::ostream* progress = nullptr;  // level lines, violations and the summary
    std::function<bool()> stopRequested;
    double actionsPerSecond = 1.5;     // hostile moves per second of unscaled time, on average
    double killChancePerMinute = 0.5;  // SIGKILL of the whole process
    double reduceSeconds = 120.0;      // wall time the search for a short replay may take
};

// The profile the launch starts on, checked before the game opens it: a kill of the last
// launch must have left a whole database and whole outbox lines. Copies the profile into the
// launch's folder. Call before GameApp::Launch.
struct LaunchRecord {
    std::filesystem::path dir;                                  // this launch's folder
    int number = 0;                                             // launches of this chaos folder before this one
    std::vector<std::pair<std::string, std::string>> findings;  // rule, state
};
LaunchRecord BeginLaunch(const ChaosOptions& options, const std::filesystem::path& profileDir);

// Plays the launch on `game` through `driver` (whose commands and the invariants are added).
// The exit status: 0 when the levels were played with no rule broken, 3 when one broke.
int RunChaos(app::GameApp& game, driver::Driver& driver, const LaunchRecord& launch, const ChaosOptions& options);

// Adds the driver's `invariants` command and the world's checker.
void AddInvariantsCommand(driver::Driver& driver);

}  // namespace chaos
