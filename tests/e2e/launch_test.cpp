// The launch seen from outside: first-run profile values, the launch counter, the loading
// screen, and a profile that survives kills and damaged files.
#include <gtest/gtest.h>

#include <signal.h>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "game_process.h"

using e2e::FreshDir;
using e2e::GameProcess;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A refused command has no "value", so this gives null and the caller's comparison fails.
json Prefs(GameProcess& g, const std::string& kind, const std::string& key) {
    return g.Send("prefs get " + kind + " " + key)["value"];
}

}  // namespace

// Two launches share one folder. Each runs in its own block, so the first process is gone before
// the second opens the profile.
TEST(Launch, FirstRunWritesTheDefaultsOnceAndCountsEveryLaunch) {
    auto dir = FreshDir("first-run");
    {
        GameProcess g({"--profile", dir.string()});
        EXPECT_EQ(g.Send("scene")["name"], "Startup") << "no frame has run at launch";
        json step = g.Send("step 3");
        ASSERT_TRUE(step["ok"]) << step.dump();
        EXPECT_EQ(step["scene"], "Menu");
        EXPECT_EQ(Prefs(g, "int", "FirstTimeInstallation"), 2) << "the menu's first opening moves 1 to 2";
        EXPECT_EQ(Prefs(g, "int", "_SessionCount"), 1);
        for (const char* key : {"musicValue", "soundValue", "sensitivityValue"})
            EXPECT_EQ(Prefs(g, "float", key), 1.0) << key;
        for (const char* key :
             {"ExtraAmmoPistol", "ExtraAmmoRifle", "ExtraAmmoShotgun", "ExtraAmmoSniper", "ExtraAmmoRPG"})
            EXPECT_GT(Prefs(g, "int", key).get<int>(), 0) << key;
        // A value the player changed must not be overwritten by a later launch.
        EXPECT_TRUE(g.Send("prefs set int ExtraAmmoRPG 777")["ok"]);
        // Zero is a real choice: a launch that took it for unset would bring back the default 1.0.
        EXPECT_TRUE(g.Send("prefs set float musicValue 0")["ok"]);
        EXPECT_EQ(g.Send("quit")["ok"], true);
        EXPECT_EQ(g.Finish(), 0);
    }
    {
        GameProcess g({"--profile", dir.string()});
        g.Send("step 3");
        EXPECT_EQ(Prefs(g, "int", "_SessionCount"), 2);
        EXPECT_EQ(Prefs(g, "int", "ExtraAmmoRPG"), 777);
        EXPECT_EQ(Prefs(g, "float", "musicValue"), 0.0);
        // No quit is sent here; Finish only closes the game's standard input.
        EXPECT_EQ(g.Finish(), 0) << "end of input exits cleanly";
    }
}

TEST(Launch, LoadingTextCountsUpToOneHundred) {
    auto dir = FreshDir("loading");
    GameProcess g({"--profile", dir.string()});
    // Stops shortly before the menu opens, which happens within 3 seconds of launch, so that the
    // loop below can watch the end of the count one frame at a time.
    ASSERT_TRUE(g.Send("step 2.45")["ok"]);
    std::vector<int> seen;
    for (int i = 0; i < 60; ++i) {
        json text = g.Send("get IronSourceAdsManager.loadingText");
        if (text["ok"] == true && text["value"].is_object()) {
            std::string t = text["value"]["text"];
            if (t.rfind("LOADING... ", 0) == 0) {
                // The prefix "LOADING... " is 11 characters long, so the number starts at index
                // 11; stoi stops at the first character after the digits.
                int pct = std::stoi(t.substr(11));
                // Only changes are recorded, so a number that stays up for several frames counts
                // once and the size check below measures real steps.
                if (seen.empty() || seen.back() != pct) seen.push_back(pct);
            }
        }
        if (g.Send("frames 1")["scene"] == "Menu") break;
    }
    ASSERT_GE(seen.size(), 3u) << "the text counts up over several frames";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);
}

TEST(Launch, AKilledGameKeepsWhatTheLastFrameWrote) {
    auto dir = FreshDir("kill");
    {
        GameProcess g({"--profile", dir.string()});
        g.Send("step 1");
        ASSERT_TRUE(g.Send("prefs set int score 4321")["ok"]);
        ASSERT_TRUE(g.Send("frames 1")["ok"]);  // the frame that writes it to disk
        // SIGKILL gives the game no chance to save on the way out, so the score read below can
        // come only from what was already stored.
        g.Kill(SIGKILL);
    }
    GameProcess g({"--profile", dir.string()});
    EXPECT_EQ(Prefs(g, "int", "score"), 4321);
    EXPECT_EQ(Prefs(g, "int", "_SessionCount"), 2);
}

// Without --profile the driver plays on a folder of its own, made under TMPDIR; it goes when
// the game exits, so scripts that never pass --profile do not fill the temporary folder.
TEST(Launch, ADriversOwnProfileFolderGoesWhenTheGameExits) {
    const auto tmp = FreshDir("own-profile");
    // Opens the folder anew on each call, so it counts what is there at that moment.
    auto entries = [&] { return std::distance(fs::directory_iterator(tmp), fs::directory_iterator()); };
    const char* was = std::getenv("TMPDIR");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = was ? was : "";
    // The child takes its copy of the environment at the fork inside the constructor. TMPDIR can
    // therefore be put back right after it, and later tests are unaffected.
    setenv("TMPDIR", tmp.c_str(), 1);
    GameProcess g({});
    if (was)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");

    // Waiting for these two answers makes sure the game is up and has run a frame before its
    // folder is counted.
    ASSERT_TRUE(g.Send("prefs set int score 1")["ok"]);
    ASSERT_TRUE(g.Send("frames 1")["ok"]);
    EXPECT_EQ(entries(), 1) << "the run's profile folder";
    EXPECT_EQ(g.Finish(), 0);
    EXPECT_EQ(entries(), 0);
    fs::remove_all(tmp);
}

// Each case makes a good profile, damages it while no game is running, then launches again on the
// same folder.
TEST(Launch, ADamagedProfileStartsAfreshAndIsKeptAside) {
    // The function gets the path of the profile file and spoils it in place; the name labels
    // failures and the folder.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage", [](const auto& f) { std::ofstream(f) << std::string(5000, 'x') << "not a profile"; }},
        {"empty", [](const auto& f) { std::ofstream(f).flush(); }},
        {"truncated", [](const auto& f) { std::filesystem::resize_file(f, 700); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = FreshDir(std::string("damaged-") + c.name);
        {
            GameProcess g({"--profile", dir.string()});
            g.Send("step 3");
            g.Send("prefs set int score 99");
            // The game must have exited before its files are touched, or it could still write to
            // them.
            g.Finish();
        }
        auto file = dir / "profile.sqlite";
        ASSERT_TRUE(std::filesystem::exists(file));
        // SQLite could bring back pages from a leftover write-ahead log, so both side files go and
        // the damaged main file alone decides what the next launch finds.
        std::filesystem::remove(dir / "profile.sqlite-wal");
        std::filesystem::remove(dir / "profile.sqlite-shm");
        c.damage(file);
        // The log lies in the profile folder too, but its name lacks the prefix counted below, so
        // it is not taken for a kept file.
        auto log = dir / "stderr.txt";
        GameProcess g({"--profile", dir.string()}, log);
        json step = g.Send("step 3");
        EXPECT_EQ(step["scene"], "Menu") << "play goes on";
        // A profile that had been carried over would show 2 here, the second launch on this
        // folder.
        EXPECT_EQ(Prefs(g, "int", "_SessionCount"), 1) << "a fresh profile";
        EXPECT_EQ(Prefs(g, "int", "FirstTimeInstallation"), 2);
        g.Finish();
        int kept = 0;
        // Finding the text at position 0 means that the name starts with it; a number or other
        // ending may follow.
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().find("profile.sqlite.bad-") == 0) ++kept;
        EXPECT_GE(kept, 1) << "the bad file is kept aside";
        std::ifstream in(log);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(all.find("profile.sqlite.bad-"), std::string::npos) << "a log line says where it went";
    }
}

// The lines cover unknown commands, missing arguments, numbers out of range, unknown names, an
// open quote and an overlong line. Each must get one answer of its own, since Send takes the next
// line as the reply to its command.
TEST(Driver, MalformedLinesAreRefusedAndTheGameGoesOn) {
    GameProcess g({});
    const std::vector<std::string> bad = {
        "fly me to the moon",
        "step",
        "step -1",
        "step nan",
        "frames 1e99",
        "get",
        "get Nope.field",
        "set Constant.Ammo lots",
        "prefs get int",
        "prefs bool x 1",
        "call \"unterminated",
        "tap 1",
        "load Nowhere",
        "wait until Constant.Ammo ~ 3",
        "device clock set 2026-13-45T99:99:99",
        std::string(5000, 'z'),
    };
    for (const auto& line : bad) {
        json a = g.Send(line);
        EXPECT_EQ(a["ok"], false) << line.substr(0, 60);
        EXPECT_TRUE(a.contains("error")) << line.substr(0, 60);
    }
    // If either silent line were answered, the next Send would read that answer instead of its own
    // and the checks below would be one reply behind.
    g.SendSilent("");
    g.SendSilent("# a comment gets no answer");
    json ok = g.Send("step 0.5");
    EXPECT_EQ(ok["ok"], true);
    EXPECT_EQ(g.Send("get Constant.Ammo")["value"], 100);
    EXPECT_EQ(g.Send("quit")["ok"], true);
    EXPECT_EQ(g.Finish(), 0);
}
