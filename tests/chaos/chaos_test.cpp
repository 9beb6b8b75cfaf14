// The hostile player's tools: the rules the driver reports, the search for a short replay,
// and whole chaos launches of the real game whose sessions replay as driver scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/chaos/replay.h"
#include "e2e/game_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Keeps the driver's order, so a test that compares the result with a list checks the order as
// well as the names.
std::vector<std::string> Names(const json& violated) {
    std::vector<std::string> out;
    for (const json& v : violated) out.push_back(v["name"]);
    return out;
}

// A file that cannot be opened gives an empty list, not an error, so callers check for emptiness
// or size before they index.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Runs the game with these arguments (no shell); its exit status.
int RunGame(const std::vector<std::string>& args, const fs::path& output) {
    // std::system hands this text to a shell, so each argument goes in single quotes to stay one
    // word whatever spaces it has. An argument must not itself contain a single quote.
    std::string command = std::string("'") + GAME_BINARY + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + output.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    // A game killed by a signal comes out as 128 plus the signal number on both branches: the
    // shell may report it that way as its own exit status, or the signal may show here directly.
    // SIGKILL, number 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The answers of a driver script run on a copy of `profile`.
std::vector<json> Replay(const fs::path& profile, const std::vector<std::string>& script) {
    const fs::path dir = e2e::FreshDir("chaos-replay");
    // Working on a copy leaves `profile` as it was, so the same starting point can be replayed
    // again with another script.
    fs::copy(profile, dir / "profile", fs::copy_options::recursive);
    {
        // The block closes the stream, and so flushes the script, before the game reads it.
        std::ofstream out(dir / "script.txt");
        for (const auto& l : script) out << l << '\n';
    }
    const std::string command = std::string("'") + GAME_BINARY + "' --driver --profile '" + (dir / "profile").string() +
                                "' <'" + (dir / "script.txt").string() + "' >'" + (dir / "answers.txt").string() +
                                "' 2>/dev/null";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has one
    // to return.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::vector<json> answers;
    // The driver writes one JSON answer to a line, in script order. Tests rely on that when they
    // take the last answers for the last commands.
    for (const auto& line : ReadLines(dir / "answers.txt")) answers.push_back(json::parse(line));
    fs::remove_all(dir);
    return answers;
}

TEST(ChaosRules, TheDriverNamesEveryBrokenRuleAndOnlyThose) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> broken;
    };
    // Where a rule compares two values, a frame runs between the sets so that the change is a step
    // from one to the other: coins rise by 89900 from 100 to 90000, fall by 2000 from 5000 to
    // 3000, and Kills slips from 12 to 11. The cases with an empty last list are play that may
    // look like a breach but must not be reported.
    const std::vector<Case> cases = {
        {"a menu visit breaks nothing", {"step 4"}, {}},
        {"a negative balance", {"step 4", "prefs set int score -5", "frames 1"}, {"coins-never-negative"}},
        {"more coins at once than any reward pays",
         {"step 4", "prefs set int score 100", "frames 1", "prefs set int score 90000", "frames 1"},
         {"payout-within-largest-reward"}},
        {"coins gone for nothing",
         {"step 4", "prefs set int score 5000", "frames 1", "prefs set int score 3000", "frames 1"},
         {"nothing-owned-charged-again"}},
        {"a counter that goes back",
         {"step 4", "prefs set int Kills 12", "frames 1", "prefs set int Kills 11", "frames 1"},
         {"counters-never-go-back"}},
        {"a paid gun trial still holds when its failed level is played again",
         {"wait scene Menu 30", "step 3", "call Menu_Manager.Handler_RewardedBtnForGun 6", "step 4",
          "player damage 10000", "step 4", "click UI_Manager.Handler_Fail_NoThanks", "step 4"},
         {}},
        {"an interstitial that comes due under an app-open ad is let go",
         {"wait scene Menu 30", "step 5", "device pause", "device resume", "frames 2",
          "call IronSourceAdsManager.ShowInterstitial Timed_Ad", "step 1.2"},
         {}},
        {"a rewarded video asked for under an app-open ad is not shown over it",
         {"wait scene Menu 30", "step 5", "device pause", "device resume", "frames 2",
          "call Menu_Manager.Handler_RewardedBtnForGun 6", "frames 2"},
         {}},
        {"a level started with a gun nobody bought",
         {"step 4", "prefs set int selectedWeapon 4", "load Game"},
         {"level-with-owned-or-trial-gun-and-character"}},
    };
    // Each case gets its own game, so coins, counters and broken rules from one cannot show up in
    // the next.
    for (const Case& c : cases) {
        e2e::GameProcess g({});
        for (const auto& line : c.lines) ASSERT_TRUE(g.Send(line)["ok"]) << c.what << ": " << line;
        const json answer = g.Send("invariants");
        ASSERT_TRUE(answer["ok"]) << answer.dump();
        // The whole list is compared, so an extra rule reported beside the expected one fails the
        // case too.
        EXPECT_EQ(Names(answer["violated"]), c.broken) << c.what << ": " << answer.dump();
        // Each rule has to be reported as either held or violated; one missing from both lists
        // would make this sum too small.
        EXPECT_EQ(answer["held"].size() + answer["violated"].size(), chaos::Invariants::Names().size());
        g.Finish();
    }
}

TEST(ChaosRules, ASeedLineBeforeTheFirstFramePlaysAsTheSeedFlag) {
    // Ends by reading the player's position and the kill count, so a difference in how the level
    // played out shows in the answers.
    const std::vector<std::string> play = {
        "step 4",     "prefs set int selectedLevel 0", "load Game", "player goto MissionStart 40", "step 6",
        "player pos", "get NPCSpawner.killedEnemies"};
    auto answers = [&](std::vector<std::string> args, bool seedLine) {
        e2e::GameProcess g(args);
        std::vector<json> out;
        // The answer to the seed line is not kept, so both ways of seeding yield one answer for
        // each line of `play` and can be compared directly.
        if (seedLine) g.Send("random seed 4242");
        for (const auto& l : play) {
            json a = g.Send(l);
            // The realtime field is dropped before comparing, so that it cannot make two runs of
            // the same seed differ.
            a.erase("realtime");
            out.push_back(a);
        }
        g.Finish();
        return out;
    };
    const auto byFlag = answers({"--seed", "4242"}, false);
    EXPECT_EQ(answers({}, true), byFlag);
    EXPECT_NE(answers({"--seed", "7"}, false), byFlag) << "the seed must matter, or this test shows nothing";
}

TEST(ChaosReplay, ShortenKeepsOnlyWhatTheFailureNeeds) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::function<bool(const std::vector<std::string>&)> fails;
        std::vector<std::string> shortest;
    };
    auto has = [](const std::vector<std::string>& s, const std::string& l) {
        return std::find(s.begin(), s.end(), l) != s.end();
    };
    // Adds up the counts of all "frames N" lines; the prefix is 7 characters long, so the number
    // starts at index 7.
    auto framesIn = [](const std::vector<std::string>& s) {
        long long n = 0;
        for (const auto& l : s)
            if (l.rfind("frames ", 0) == 0) n += std::stoll(l.substr(7));
        return n;
    };
    const std::vector<std::string> session = {"tap 1 1",  "frames 5",  "ads watch skip", "frames 3", "tap 9 9",
                                              "frames 1", "click X.Y", "frames 2",       "tap 2 2",  "frames 4"};
    // The time case shows that counts are rewritten as well as lines dropped. The session holds 5
    // + 3 + 1 + 2 + 4 = 15 frames and no line "frames 6", yet the shortest script that keeps the
    // check true ends in exactly that.
    const std::vector<Case> cases = {
        {"one line", session, [&](const auto& s) { return has(s, "click X.Y"); }, {"click X.Y"}},
        {"two lines in order",
         session,
         [&](const auto& s) {
             // The second search starts where the first one ended, so "click X.Y" counts only when
             // it comes after the ads line.
             auto a = std::find(s.begin(), s.end(), "ads watch skip");
             return a != s.end() && std::find(a, s.end(), "click X.Y") != s.end();
         },
         {"ads watch skip", "click X.Y"}},
        {"enough time after a line",
         session,
         [&](const auto& s) { return has(s, "tap 9 9") && framesIn(s) >= 6; },
         {"tap 9 9", "frames 6"}},
        {"nothing shows it", session, [](const auto&) { return false; }, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> header = {"random seed 1"};
        // Wraps the case's own check so that every candidate the search tries is also tested for
        // its header.
        auto fails = [&](const std::vector<std::string>& all) {
            EXPECT_EQ(all.front(), "random seed 1") << c.what << ": the header stays in front";
            return c.fails(all);
        };
        auto shortest = chaos::Shorten(header, c.lines, fails, [] { return false; });
        // An empty `shortest` marks the case whose check is never true. The search must then give
        // back the session as it came, all ten lines, and not an empty script.
        if (c.shortest.empty())
            EXPECT_EQ(shortest, c.lines) << c.what << ": nothing dropped";
        else
            EXPECT_EQ(shortest, c.shortest) << c.what;
    }
}

// One chaos launch of the real game: its session replayed through the driver on the profile
// it started from ends where the launch ended, and a rule broken in it becomes a short script.
TEST(ChaosLaunch, ASessionReplaysAsADriverScriptAndABrokenRuleBecomesAShortOne) {
    const fs::path dir = e2e::FreshDir("chaos-launch");
    const int status = RunGame({"--headless", "--autoplay", "1", "--chaos", "--seed", "11", "--chaos-kills", "0",
                                "--chaos-dir", (dir / "chaos").string(), "--profile", (dir / "profile").string()},
                               dir / "out.txt");
    // Both statuses let the test go on; a death by signal would arrive as 128 or more and stop it
    // here.
    ASSERT_TRUE(status == 0 || status == 3) << status;
    const fs::path launch = dir / "chaos" / "launch-0";
    std::vector<std::string> session = ReadLines(launch / "session.txt");
    ASSERT_GT(session.size(), 20u);
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the seed command.
    EXPECT_EQ(session[0].rfind("random seed ", 0), 0u);

    // The replay ends with the coins, levels and kills the launch ended with.
    std::vector<std::string> script = session;
    // Added last and in this order, so their answers are the final three and can be indexed from
    // the end.
    for (const char* key : {"score", "levelPlayed", "Kills"}) script.push_back(std::string("prefs get int ") + key);
    const auto answers = Replay(launch / "profile", script);
    // Guards the unsigned subtraction below: with fewer than three answers, size() - 3 would wrap
    // round to a huge index.
    ASSERT_GE(answers.size(), 3u);
    // The launch's own profile after it quit holds the same values.
    e2e::GameProcess after({"--profile", (dir / "profile").string()});
    for (size_t i = 0; i < 3; ++i) {
        const char* key = std::array{"score", "levelPlayed", "Kills"}[i];
        EXPECT_EQ(answers[answers.size() - 3 + i]["value"], after.Send(std::string("prefs get int ") + key)["value"])
            << key;
    }
    after.Finish();

    // A rule broken in the middle of the session: the search keeps what shows it.
    std::vector<std::string> broken(session.begin(), session.begin() + static_cast<std::ptrdiff_t>(session.size() / 2));
    // The bad line goes in at half the session's length: with 21 lines, 10 come before it and 11
    // after. The search therefore has lines to drop on both sides.
    broken.push_back("prefs set int score -1");
    broken.insert(broken.end(), session.begin() + static_cast<std::ptrdiff_t>(session.size() / 2), session.end());
    chaos::ChaosOptions o;
    o.executable = GAME_BINARY;
    o.reduceSeconds = 60;
    const chaos::ReplayResult r = chaos::WriteReplay(launch, broken, {"coins-never-negative", 0, "score -1"}, o);
    EXPECT_TRUE(r.reproduced);
    EXPECT_LE(r.lines, 6u) << "the seed, the clock, the bad line, a frame and the check";
    // Runs the written script once more from the profile saved with it, so the result rests on the
    // files themselves and not only on what WriteReplay reports.
    const auto replayed = Replay(r.profile, ReadLines(r.script));
    ASSERT_FALSE(replayed.empty());
    // The last answer must carry the violated list, so the script has to end with the rule check.
    EXPECT_EQ(Names(replayed.back()["violated"]), std::vector<std::string>{"coins-never-negative"});
    fs::remove_all(dir);
}

// Each script here is a replay the hostile player wrote for a fault that is mended now: on a
// fresh profile it must run through with every rule held.
TEST(ChaosReplay, EveryReplayOfAMendedFaultNowHoldsEveryRule) {
    const fs::path folder = fs::path(CHAOS_REPLAYS);
    int scripts = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Other files may lie in the folder; only the .txt ones are run and counted.
        if (entry.path().extension() != ".txt") continue;
        ++scripts;
        SCOPED_TRACE(entry.path().filename().string());
        const fs::path empty = e2e::FreshDir("chaos-fresh");
        const auto answers = Replay(empty, ReadLines(entry.path()));
        ASSERT_FALSE(answers.empty());
        for (const json& a : answers) EXPECT_TRUE(a["ok"]) << a.dump();
        // Reads the rules from the last answer, so a script added to the folder must end with
        // "invariants". A script ending in another command would have no empty list to show here.
        EXPECT_EQ(answers.back()["violated"], json::array()) << answers.back().dump();
        fs::remove_all(empty);
    }
    // Without this a folder with no scripts in it would pass, since the loop would check nothing.
    EXPECT_GE(scripts, 2);
}

TEST(ChaosLaunch, AKilledLaunchIsRelaunchedOnAWholeProfileThatLostNothing) {
    const fs::path dir = e2e::FreshDir("chaos-kill");
    // The launches inherit this through the environment, so it is set before the first of them and
    // removed at the end for the sake of later tests.
    setenv("GAME_CHAOS_REDUCE_SECONDS", "2", 1);  // other rules may break; this test looks at kills only
    // The list ends with the bare --seed flag; the loop adds its value, 100 to 104, to a copy for
    // each launch.
    const std::vector<std::string> args = {"--headless",
                                           "--autoplay",
                                           "2",
                                           "--chaos",
                                           "--chaos-kills",
                                           "3",
                                           "--chaos-dir",
                                           (dir / "chaos").string(),
                                           "--profile",
                                           (dir / "profile").string(),
                                           "--seed"};
    int killed = 0;
    // All five launches share one profile and one chaos folder, so each starts from whatever the
    // one before it left, killed or not.
    for (int launch = 0; launch < 5; ++launch) {
        auto a = args;
        a.push_back(std::to_string(100 + launch));
        const int status = RunGame(a, dir / "out.txt");
        ASSERT_TRUE(status == 0 || status == 3 || status == 137) << status;
        // The comparison adds 1 for a launch ended by SIGKILL (128 + 9 = 137) and 0 for the
        // others.
        killed += status == 137;
    }
    EXPECT_GE(killed, 1) << "three kills a minute should have killed one of five launches";
    const int status = RunGame({"--chaos-report", (dir / "chaos").string()}, dir / "report.txt");
    const auto report = ReadLines(dir / "report.txt");
    std::string all;
    for (const auto& l : report) all += l + "\n";
    // The space after the name makes sure the whole rule name is matched and not the start of a
    // longer one. Being listed shows that the report covers the rule; whether it held is a
    // separate matter.
    for (const char* rule :
         {"profile-whole-after-kill", "outbox-whole-lines-after-kill", "kill-loses-at-most-last-frame"})
        EXPECT_NE(all.find(std::string(rule) + " "), std::string::npos) << all;
    // The run of spaces is part of the match: name and gap together fill 47 characters in both
    // strings, so they must change along with the report's column width.
    EXPECT_EQ(all.find("kill-loses-at-most-last-frame                  VIOLATED"), std::string::npos) << all;
    EXPECT_EQ(all.find("profile-whole-after-kill                       VIOLATED"), std::string::npos) << all;
    EXPECT_NE(all.find("5 launches"), std::string::npos) << all;
    (void)status;
    unsetenv("GAME_CHAOS_REDUCE_SECONDS");
    fs::remove_all(dir);
}

}  // namespace
