// A bot's autoplay session killed with SIGKILL at random moments, from the first milliseconds of
// start-up to several seconds into play, and relaunched on the same profile each time. After
// every kill the profile passes SQLite's integrity check, the counters of progress have not gone
// back, and the analytics outbox holds whole event records; every launch after a kill starts and
// plays, and a last clean run counts one more session.
//
// GAME_CRASH_KILLS sets the number of kills (100), GAME_CRASH_SEED replays a run. Kill moments
// are time on the wall, so the run takes about as long under the sanitizers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

#include "crash_fixture.h"
#include "e2e/game_process.h"

namespace crash {
namespace {

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(v, &end, 10);
    return end && *end == '\0' ? n : fallback;
}

double Unit(std::mt19937_64& rng) { return static_cast<double>(rng() >> 11) * 0x1.0p-53; }

struct KillMoment {
    double seconds = 0;  // from the launch
    int inSave = 0;      // when not 0: then in this write or sync of the profile folder
};

// Two in five kills in the first half second, even over orders of magnitude so that the first
// milliseconds of start-up (the profile opened or created, the outbox opened) get their share;
// two in five even over the seconds of play after it, where levels end and progress is saved;
// one in five inside one of the next few writes of its profile or outbox, as a save takes
// microseconds and few moments picked blindly fall inside one.
KillMoment PickMoment(std::mt19937_64& rng) {
    const double kind = Unit(rng);
    if (kind < 0.4) return {0.001 * std::pow(500.0, Unit(rng))};
    if (kind < 0.8) return {0.5 + 3.0 * Unit(rng)};
    return {0.05 + 2.5 * Unit(rng), 1 + static_cast<int>(rng() % 8)};
}

// The profile store logs only when something is wrong with the file.
std::string StoreComplaint(const std::string& log) {
    const size_t at = log.find("PrefsStore: ");
    return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
}

// What a kill interrupted, as far as the outside can tell.
std::string Phase(const AutoplayRun& run) {
    if (run.playedAfter() < 0) return "start-up and menu";
    if (run.levelLines() == 0) return "first level";
    return "after a level ended";
}

std::string Counts(const std::map<std::string, int>& counts) {
    std::string out;
    for (const auto& [what, n] : counts) out += (out.empty() ? "" : ", ") + what + " " + std::to_string(n);
    return out;
}

std::string Values(const Snapshot& s) {
    std::string out;
    for (const auto& key : CountingKeys()) out += key + "=" + std::to_string(s.values.at(key)) + " ";
    return out + "outbox lines=" + std::to_string(s.outboxLines);
}

// Far beyond any launch's way to its first level, even under the sanitizers on a busy machine.
constexpr std::chrono::seconds kStartLimit{60};

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(CrashSafety, KilledAtRandomMomentsTheProfileStaysWholeAndProgressNeverGoesBack) {
    const uint64_t seed = EnvNumber("GAME_CRASH_SEED", std::random_device{}() | uint64_t{std::random_device{}()} << 32);
    const int kills = static_cast<int>(EnvNumber("GAME_CRASH_KILLS", 100));
    ASSERT_GT(kills, 0);
    std::mt19937_64 rng(seed);
    const fs::path root = e2e::FreshDir("crash");
    const fs::path profile = root / "profile";
    std::cout << "[ crash ] seed " << seed << " (GAME_CRASH_SEED replays it), " << kills << " kills, folder " << root
              << std::endl;
    const auto testStart = Clock::now();
    // Removed when all went well; kept, with the logs that show the fault, when not.
    struct Keeper {
        fs::path root;
        ~Keeper() {
            if (::testing::Test::HasFailure())
                std::cout << "[ crash ] kept the folder " << root << std::endl;
            else
                fs::remove_all(root);
        }
    } keeper{root};
    // The logs of the launch that failed and the one before it are kept beside the profile.
    std::string previousLog;
    auto keep = [&](const AutoplayRun& run, const std::string& what) {
        std::ofstream(root / "before.log") << previousLog;
        std::ofstream(root / (what + ".log")) << run.log() << "\n--- standard output ---\n" << run.out();
        return "\nend of its log:\n" + Tail(run.log());
    };

    // How long the game takes from launch to a level, on a folder of its own. A launch that has
    // not begun one many times later is given up to a minute to do so before it is killed: one
    // that cannot start fails, one only slowed down by a busy machine does not.
    double toLevel;
    {
        AutoplayRun calibration(root / "calibration", 1000, seed);
        calibration.ReadUntil(Clock::now() + kStartLimit, true);
        toLevel = calibration.playedAfter();
        ASSERT_GE(toLevel, 0) << "a fresh launch never began a level; exit status " << calibration.exitStatus()
                              << keep(calibration, "calibration");
        fs::remove_all(root / "calibration");
    }
    const double startBound = std::max(2.0, 5 * toLevel + 1.0);
    std::cout << "[ crash ] a fresh launch began a level after " << toLevel << " s; a launch not yet in one after "
              << startBound << " s is watched until it begins one" << std::endl;

    Snapshot last;
    Look(profile, last);
    std::map<std::string, int> phases, doing;
    int tornTails = 0, savesCut = 0;
    double alive = 0;  // the launches' time until their kill, all together
    for (int k = 1; k <= kills && !HasFailure(); ++k) {
        // The first launch, on an empty folder, is killed inside one of its first writes there:
        // while it creates the profile.
        const KillMoment pick = k == 1 ? KillMoment{0.0, 1 + static_cast<int>(rng() % 4)} : PickMoment(rng);
        AutoplayRun run(profile, 1000000, rng());
        const auto at = run.started() +
                        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pick.seconds));
        const std::string planned = "kill " + std::to_string(k) + " at " + std::to_string(pick.seconds) + " s" +
                                    (pick.inSave ? " (in a save)" : "") + ", seed " + std::to_string(seed);
        // Every launch after a kill starts and plays. One killed too early to tell leaves that to
        // the launches after it, the clean run at the end included.
        bool exited = run.ReadUntil(at);
        if (!exited && run.playedAfter() < 0 && pick.seconds >= startBound) {
            exited = run.ReadUntil(run.started() + kStartLimit, true);
            if (!exited && run.playedAfter() < 0) {
                ADD_FAILURE() << "launch " << k << " did not begin a level within " << kStartLimit.count()
                              << " s (a fresh launch took " << toLevel << " s); " << planned << keep(run, "failed");
                break;
            }
        }
        std::string state = "exited";
        if (!exited)
            state = pick.inSave ? run.KillInSave(profile, pick.inSave, at + std::chrono::seconds(1)) : run.Kill();
        if (state == "exited" || !run.killed()) {
            ADD_FAILURE() << "launch " << k << " ended on its own with status " << run.exitStatus() << " before "
                          << planned << keep(run, "failed");
            break;
        }
        alive += run.killedAfter();
        const std::string context = "kill " + std::to_string(k) + " at " + std::to_string(run.killedAfter()) +
                                    " s (seed " + std::to_string(seed) + ")";
        ++phases[Phase(run)];
        ++doing[state];

        if (std::string c = StoreComplaint(run.log()); !c.empty()) {
            ADD_FAILURE() << "launch " << k << ": the profile store reported: " << c << "; " << context
                          << keep(run, "failed");
            break;
        }

        Snapshot now;
        std::string problem = Look(profile, now);
        problem += Compare(last, now);
        if (!problem.empty()) {
            ADD_FAILURE() << "after " << context << " (during " << Phase(run) << ", in " << state << "): " << problem
                          << "\nbefore: " << Values(last) << "\nnow:    " << Values(now) << keep(run, "failed");
            break;
        }
        tornTails += now.tornTail;
        savesCut += SaveCutShort(profile);
        last = std::move(now);
        previousLog = run.log();
    }
    if (HasFailure()) return;
    // Progress was saved during the kills at all: otherwise no kill could have caught a save.
    EXPECT_GT(last.values["Kills"], 0) << Values(last);

    // A clean run after all that: it plays a level, quits by itself and counts its session.
    const auto cleanStart = Clock::now();
    {
        AutoplayRun run(profile, 1, rng());
        const bool exited = run.ReadUntil(Clock::now() + std::chrono::seconds(240));
        EXPECT_TRUE(exited) << "the clean run did not end within 240 s" << keep(run, "clean");
        EXPECT_EQ(run.exitStatus(), 0) << keep(run, "clean");
        EXPECT_EQ(run.levelLines(), 1) << run.out();
        EXPECT_TRUE(run.printedSummary()) << run.out();
        EXPECT_EQ(StoreComplaint(run.log()), "");
        Snapshot now;
        const std::string problem = Look(profile, now);
        EXPECT_EQ(problem + Compare(last, now), "") << "\nbefore: " << Values(last) << "\nnow:    " << Values(now);
        EXPECT_FALSE(now.tornTail) << "a clean run leaves whole lines only";
        EXPECT_EQ(now.values["_SessionCount"], last.values["_SessionCount"] + 1);
        std::cout << "[ crash ] " << kills << " kills in " << SecondsSince(testStart) << " s (alive " << alive
                  << " s, the clean run " << SecondsSince(cleanStart) << " s)\n[ crash ] interrupted " << Counts(phases)
                  << "\n[ crash ] the game was " << Counts(doing) << "; saves cut short " << savesCut
                  << ", torn outbox tails " << tornTails << "\n[ crash ] at the end: " << Values(now) << std::endl;
    }
}

}  // namespace
}  // namespace crash
