// A script through the driver: order of answers, failures that leave the game running,
// quitting, and commands added by other code.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "driver_fixture.h"

namespace driver_test {
namespace {

using driver::Json;

TEST_F(DriverTest, EveryCommandGetsOneAnswerLineInOrderAndOnlyStepsMoveTime) {
    const std::string script =
        "# a comment gets no answer\n"
        "\n"
        "frames 3\n"
        "get Gauge.count\n"
        "step 1\n"
        "   \n"
        "call Gauge.Increment\n"
        "get Gauge.count\n"
        "scene\n";
    auto answers = Run(script);
    // Nine lines go in and six answers come out: the comment, the empty line and the line of
    // spaces get none.
    ASSERT_EQ(answers.size(), 6u);
    for (const auto& a : answers) EXPECT_EQ(a["ok"], true) << a.dump();
    // Three frames of 1/60 s make 0.05 s, and game time equals real time at the normal time scale.
    EXPECT_EQ(answers[0], Json::parse(R"({"ok":true,"frames":3,"time":0.05,"realtime":0.05,"scene":"Start"})"));
    EXPECT_EQ(answers[1]["value"], 0);
    EXPECT_EQ(answers[2]["frames"], 63);  // 1 s at 1/60 s is 60 whole frames
    EXPECT_EQ(answers[2]["realtime"], 1.05);
    EXPECT_EQ(answers[4]["value"], 1);
    EXPECT_EQ(answers[5]["name"], "Start");
    EXPECT_EQ(w.time().frameCount, 63u);  // calls, gets and scene did not step
}

// The length of a step is measured in real time: 0.5 s still runs 30 frames with the time scale at
// 0, while game time stays at 0. Measured in game time, the step would never end.
TEST_F(DriverTest, GameTimeFollowsTheTimeScaleWhileRealTimeDoesNot) {
    engine::Time::SetTimeScale(0.0f);
    Json a = One("step 0.5");
    EXPECT_EQ(a["time"], 0.0);
    EXPECT_EQ(a["realtime"], 0.5);
    EXPECT_EQ(a["frames"], 30);
    // Restores the global time scale for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(DriverTest, BadLinesAreAnsweredWithAnErrorAndTheGameGoesOn) {
    // Covers broken quoting, numbers that are malformed, not finite or out of range, references
    // that resolve to nothing, values of the wrong kind, extra or missing arguments, and commands
    // this driver does not have. A new line here must fail without stepping a frame or changing
    // the gauge, or the checks at the end break.
    const char* bad[] = {
        "say \"unterminated",
        "dance",
        "step",
        "step abc",
        "step nan",
        "step inf",
        "step 1e400",
        "step -1",
        "step 100000",
        "frames 1.5",
        "frames 99999999999999999999999",
        "get NoSuchThing.count",
        "get Gauge",
        "get Gauge.",
        "get .count",
        "get Gauge#x.count",
        "get Gauge#99999999999.count",
        "get Gauge#7.count",
        "get Gauge.nothing",
        "set Gauge.count abc",
        "set Gauge.count 99999999999",
        "set Gauge.caption hello",
        "set Gauge.elapsed nan",
        "call Gauge.OnPress_Add",
        "call Gauge.Increment 3",
        "call Gauge.OnPress_Add many",
        "call Gauge.Nope",
        "count",
        "count Gauge all",
        "wait until Gauge.count ~ 3",
        "wait until Gauge.armed < 1",
        "wait until Gauge.count == three",
        "wait until Gauge.caption == hello",
        "wait until Gauge.count == 1 -5",
        "wait scene Start nan",
        "load Nowhere",
        "tap 1",
        "tap 1 x",
        "click Gauge",
        "object Nowhere/At/All",
        "tree a b",
        "prefs get double key",
        "prefs set int key 1.5",
        "device clock",
        "device clock sideways",
        "device clock set 2024-02-30T00:00:00",
        "device pause now",
        "log more",
        "player pos",
        "ads state",
        "analytics",
        "device network none",
        "screenshot out.png",
        "\xff\xfe \xc3",
    };
    std::string script;
    for (const char* line : bad) script += std::string(line) + "\n";
    // A valid command at the end shows that the driver is still reading after all the failures.
    script += "frames 1\n";
    auto answers = Run(script);
    ASSERT_EQ(answers.size(), std::size(bad) + 1);
    for (size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_EQ(answers[i]["ok"], false) << bad[i] << " -> " << answers[i].dump();
        EXPECT_TRUE(answers[i]["error"].is_string() && !answers[i]["error"].get<std::string>().empty()) << bad[i];
        // An error answer holds just "ok" and "error", with no partial result beside them.
        EXPECT_EQ(answers[i].size(), 2u) << bad[i];
    }
    EXPECT_EQ(answers.back()["ok"], true);
    // The total is 1, so none of the bad lines ran a frame, not even the waits.
    EXPECT_EQ(answers.back()["frames"], 1);
    EXPECT_EQ(gauge()->count, 0);
}

TEST_F(DriverTest, FailuresSayWhatWentWrong) {
    // The wording is part of the contract. PlayBtn is bound to Increment without an argument, so a
    // click that asks for argument 4 does not match it; Doubled is a registered operation, but no
    // button is bound to it.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"dance", "unknown command 'dance'"},
        {"wait for rain", "unknown command 'wait for'; there are: wait scene, wait until"},
        {"get Gauge#7.count", "no live Gauge#7 (3 live)"},
        {"get Gauge.nothing", "Gauge has no field nothing"},
        {"get Nobody.x", "unknown component Nobody"},
        {"click Gauge.Increment 4", "no visible button bound to Gauge.Increment with argument 4"},
        {"click Gauge.Doubled", "no visible button bound to Gauge.Doubled"},
    };
    for (const auto& c : cases) EXPECT_EQ(One(c.line)["error"], c.error) << c.line;
}

TEST_F(DriverTest, QuitAnswersThenStopsReadingAndTheEndRunsTheShutdown) {
    std::istringstream in("frames 1\nquit\nframes 5\n");
    std::ostringstream out;
    int shutdowns = 0;
    driver::DriverOptions options;
    options.frameSeconds = w.frameSeconds();
    options.onQuit = [&] { ++shutdowns; };
    // RunDriver runs a driver of its own on this world, so the fixture's one is removed first.
    d.reset();
    EXPECT_EQ(driver::RunDriver(w, in, out, options), 0);
    // Times are written with six decimals, so one frame of 1/60 s shows as 0.016667. The quit line
    // gets its own answer, and the "frames 5" after it is never read.
    EXPECT_EQ(out.str(),
              "{\"ok\":true,\"frames\":1,\"time\":0.016667,\"realtime\":0.016667,\"scene\":\"Start\"}\n"
              "{\"ok\":true}\n");
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(w.time().frameCount, 1u);

    // The world keeps its frame count between the two runs, so the total becomes 1 + 2 = 3, and
    // the shutdown callback runs once more.
    std::istringstream rest("frames 2\n");  // end of input ends it just the same
    std::ostringstream out2;
    EXPECT_EQ(driver::RunDriver(w, rest, out2, options), 0);
    EXPECT_EQ(shutdowns, 2);
    EXPECT_EQ(w.time().frameCount, 3u);
}

TEST_F(DriverTest, WhenTheGameQuitsItselfTheDriverStopsAfterThatAnswer) {
    d->AddCommand("exit game", [](driver::Driver& dr, const driver::Words&) {
        // The handler quits the world and still returns normally: its answer is written, and only
        // then does the driver stop, before "frames 1" is read.
        dr.world().Quit();
        return Json::object();
    });
    auto answers = Run("exit game\nframes 1\n");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(w.time().frameCount, 0u);
}

// Both words of the name are taken off before the handler sees its arguments, which is why "args"
// is 0. When only the first word is known, the error lists the commands that begin with it.
TEST_F(DriverTest, OtherCodeAddsCommandsAndTwoWordNamesComeFirst) {
    d->AddCommand("player pos", [](driver::Driver&, const driver::Words& args) {
        return Json{{"position", Json::array({1, 2, 3})}, {"args", args.size()}};
    });
    EXPECT_EQ(Raw("player pos"), R"({"ok":true,"position":[1,2,3],"args":0})");
    EXPECT_EQ(One("player fire on")["error"], "unknown command 'player fire'; there are: player pos");
    // An exception from a handler becomes an error answer and does not leave the driver.
    d->AddCommand("boom", [](driver::Driver&, const driver::Words&) -> Json { throw std::runtime_error("kaput"); });
    EXPECT_EQ(Raw("boom"), R"({"ok":false,"error":"internal error: kaput"})");
}

// Anything a script may send, thrown at the driver: each line gets one answer with "ok".
TEST_F(DriverTest, RandomLinesNeverBreakTheDriver) {
    // Mixes command names, references, operators, odd numbers, lone quotes and bytes that are not
    // valid UTF-8. Do not add "quit": it would stop the reading early, and the two counts at the
    // end would differ.
    const char* words[] = {"step",
                           "frames",
                           "wait",
                           "scene",
                           "until",
                           "load",
                           "get",
                           "set",
                           "count",
                           "call",
                           "buttons",
                           "click",
                           "tap",
                           "prefs",
                           "int",
                           "float",
                           "string",
                           "object",
                           "tree",
                           "log",
                           "device",
                           "clock",
                           "pause",
                           "resume",
                           "player",
                           "Gauge.count",
                           "Gauge#1.label",
                           "Gauge.caption",
                           "Gauge.OnPress_Add",
                           "Gauge.Increment",
                           "Limits.Max",
                           "Gauge#",
                           "#",
                           ".",
                           "==",
                           "<",
                           ">=",
                           "0.05",
                           "3",
                           "-1",
                           "1e400",
                           "nan",
                           "\"",
                           "\"a b\"",
                           "\\",
                           "\xc3\x28",
                           "Canvas/Panel",
                           "Other",
                           "Start",
                           "active",
                           "set",
                           "+2",
                           "-2",
                           "\t"};
    // The fixed seed repeats the same script on every run. The standard defines this generator's
    // output, and taking the remainder avoids the distribution classes, whose results may differ
    // between libraries.
    std::mt19937 rng(7);
    std::string script;
    int commands = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string line;
        // One to five words a line, so some commands lack arguments and others have too many.
        const int n = 1 + static_cast<int>(rng() % 5);
        for (int k = 0; k < n; ++k) line += std::string(k ? " " : "") + words[rng() % std::size(words)];
        // Follows the driver's rule for lines without an answer: blank ones and those starting
        // with #. A # further along, as in "Gauge#", still makes a command that must be answered.
        if (line.find('#') == 0 || line.find_first_not_of(" \t") == std::string::npos) continue;
        script += line + "\n";
        ++commands;
    }
    std::istringstream in(script);
    std::ostringstream out;
    d->Run(in, out);
    std::istringstream lines(out.str());
    std::string line;
    int answers = 0;
    while (std::getline(lines, line)) {
        ++answers;
        // Parsing throws on a malformed line, so broken output fails here and not only in the
        // final count.
        Json a = Json::parse(line);
        ASSERT_TRUE(a.is_object() && a.contains("ok")) << line;
    }
    EXPECT_EQ(answers, commands);
}

// The executable's game object: frames and the end go through it.
struct FakeGame {
    // Borrows the fixture's world, which must outlive this object.
    explicit FakeGame(engine::World& w) : w_(w) {}
    engine::World& world() { return w_; }
    // Counts the frame and passes the driver's time step on, so the test can see both that the
    // driver came this way and that the world advanced.
    void Frame(float dt) {
        ++frames;
        w_.Frame(dt);
    }
    // Only counts the call; the world itself is left to the fixture.
    void Shutdown() { ++shutdowns; }
    engine::World& w_;
    int frames = 0, shutdowns = 0;
};

TEST_F(DriverTest, AGameRunsItsOwnFramesAndShutdownUnderTheDriver) {
    d.reset();
    FakeGame game(w);
    std::istringstream in("step 0.1\n");
    std::ostringstream out;
    driver::DriverOptions options;
    // A longer frame than the fixture's makes the numbers easy to follow: 0.1 s at 0.05 s a frame
    // is two frames.
    options.frameSeconds = 0.05f;
    EXPECT_EQ(driver::RunDriver(game, in, out, options), 0);
    EXPECT_EQ(game.frames, 2);
    // No onQuit is set here; the end of the input alone must lead to the game's Shutdown, and just
    // once.
    EXPECT_EQ(game.shutdowns, 1);
    EXPECT_EQ(out.str(), "{\"ok\":true,\"frames\":2,\"time\":0.1,\"realtime\":0.1,\"scene\":\"Start\"}\n");
}

TEST_F(DriverTest, TextThatIsNotUtf8IsStillAnsweredAsValidJson) {
    // The error for an unknown field repeats its name, as in "Gauge has no field nothing", so this
    // byte could reach the answer. 0xff never occurs in valid UTF-8, and the line must parse all
    // the same.
    std::string raw = Raw("get Gauge.\xff");
    EXPECT_NO_THROW(Json::parse(raw)) << raw;
}

}  // namespace
}  // namespace driver_test
