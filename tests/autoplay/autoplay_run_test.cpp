// Short autoplay runs of the real game from a fresh profile: the bot gets from the launch
// through the menu into the levels and back, reports each level, and one seed plays one game.
// Each run is its own launch in a child process, as two starts of the executable would be.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/game_app.h"
#include "platform/device/local_clock.h"

namespace {

constexpr int kLevels = 2;
constexpr uint64_t kSeed = 5;
constexpr int kChildSeconds = 400;  // a run that has not ended by then is killed and fails

struct RunResult {
    std::string output;  // the progress lines and the summary
    int status = -1;
    std::string logTail;  // the end of the developer log, for failure messages
};

std::filesystem::path FreshDir(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() / ("autoplay-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct Play {
    int levels = kLevels;
    double levelSeconds = 180.0;
};

// Runs in the child: launch, play, print, exit with the run's status.
[[noreturn]] void PlayInChild(const std::filesystem::path& profile, int out, Play play) {
    ::alarm(kChildSeconds);
    engine::LocalClock::Set(*engine::LocalClock::ToTicks({2024, 5, 1, 10, 0, 0, 0}));
    app::LaunchOptions launch;
    launch.profileDir = profile;
    launch.seed = kSeed;
    app::GameApp game(launch);
    game.Launch();
    std::ostringstream progress;
    autoplay::AutoplayOptions o;
    o.levels = play.levels;
    o.levelSeconds = play.levelSeconds;
    o.frameSeconds = 1.0f / 30.0f;
    o.progress = &progress;
    const autoplay::Summary s = autoplay::RunAutoplay(
        game.world(), [&game](float dt) { game.Frame(dt); }, o);
    game.Shutdown();
    const std::string text = progress.str();
    (void)!::write(out, text.data(), text.size());
    ::_exit(autoplay::ExitStatus(s));
}

// Starts one run; Collect waits for it.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::filesystem::path dir;
};

Child Start(const std::string& tag, Play play = {}) {
    Child c;
    c.dir = FreshDir(tag);
    int fds[2];
    if (::pipe(fds) != 0) return c;
    const std::string log = (c.dir / "log.txt").string();
    c.pid = ::fork();
    if (c.pid == 0) {
        ::close(fds[0]);
        if (FILE* f = std::freopen(log.c_str(), "w", stderr)) (void)f;
        PlayInChild(c.dir / "profile", fds[1], play);
    }
    ::close(fds[1]);
    c.out = fds[0];
    return c;
}

RunResult Collect(Child& c) {
    RunResult r;
    char buf[4096];
    for (ssize_t n; (n = ::read(c.out, buf, sizeof buf)) > 0;) r.output.append(buf, static_cast<size_t>(n));
    ::close(c.out);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream log(c.dir / "log.txt");
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    r.logTail = all.size() > 3000 ? all.substr(all.size() - 3000) : all;
    std::filesystem::remove_all(c.dir);
    return r;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The memory fields at the end of each line: they differ between two runs of one game.
const std::string kMemory = R"( rss_mb=(\d+\.\d) peak_mb=(\d+\.\d))";
const std::string kPeak = R"( peak_mb=(\d+\.\d))";

std::string WithoutMemory(const std::string& text) {
    return std::regex_replace(text, std::regex(R"( (rss|peak)_mb=[^ \n]*)"), "");
}

class AutoplayRun : public ::testing::Test {
protected:
    // The runs play side by side; every test looks at the same ones. The third gives its
    // level far too little time, so the watchdog has to step in.
    static void SetUpTestSuite() {
        Child a = Start("a"), b = Start("b"), c = Start("c", Play{1, 4.0});
        first = new RunResult(Collect(a));
        second = new RunResult(Collect(b));
        hurried = new RunResult(Collect(c));
    }
    static void TearDownTestSuite() {
        delete first;
        delete second;
        delete hurried;
    }
    static RunResult* first;
    static RunResult* second;
    static RunResult* hurried;
};
RunResult* AutoplayRun::first = nullptr;
RunResult* AutoplayRun::second = nullptr;
RunResult* AutoplayRun::hurried = nullptr;

TEST_F(AutoplayRun, PlaysTheLevelsFromLaunchAndReportsEachAndASummary) {
    ASSERT_EQ(first->status, 0) << first->output << "\n--- log tail ---\n" << first->logTail;
    const auto lines = Lines(first->output);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLevels + 1)) << first->output;
    const std::regex level(
        R"(level=(\d+) kind=(kill|boss|letter) result=(won|lost|stuck) kills=(\d+) coins=(\d+) seconds=\d+\.\d)" +
        kMemory);
    std::smatch m;
    int won = 0;
    double peak = 0.0;
    for (int i = 0; i < kLevels; ++i) {
        ASSERT_TRUE(std::regex_match(lines[i], m, level)) << lines[i];
        if (m[3] == "won") ++won;
        EXPECT_NE(m[3], "stuck") << lines[i];
        // Resident now can never be more than the most ever resident, and that never falls.
        const double rss = std::stod(m[6]), linePeak = std::stod(m[7]);
        EXPECT_GT(rss, 1.0) << lines[i];
        EXPECT_GE(linePeak, rss) << lines[i];
        EXPECT_GE(linePeak, peak) << lines[i];
        peak = linePeak;
    }
    // A fresh profile starts on level 1, a kill-count level that a player wins.
    ASSERT_TRUE(std::regex_match(lines[0], m, level));
    EXPECT_EQ(m[1], "1");
    EXPECT_EQ(m[2], "kill");
    EXPECT_EQ(m[3], "won") << first->output << "\n--- log tail ---\n" << first->logTail;
    EXPECT_GT(std::stoi(m[4]), 0);
    EXPECT_GT(std::stoi(m[5]), 0) << "a win pays coins";
    const std::regex summary(
        R"(summary levels=(\d+) won=(\d+) lost=(\d+) stuck=0 kills=\d+ coins=\d+ seconds=\d+\.\d)" + kPeak);
    ASSERT_TRUE(std::regex_match(lines.back(), m, summary)) << lines.back();
    EXPECT_EQ(std::stoi(m[1]), kLevels);
    EXPECT_EQ(std::stoi(m[2]), won);
    EXPECT_GE(std::stod(m[4]), peak);
}

TEST_F(AutoplayRun, AStuckLevelIsLeftAndReportedAndTheRunSaysSo) {
    EXPECT_EQ(hurried->status, 1) << hurried->output << "\n--- log tail ---\n" << hurried->logTail;
    const auto lines = Lines(hurried->output);
    ASSERT_EQ(lines.size(), 2u) << hurried->output;
    EXPECT_TRUE(std::regex_match(
        lines[0], std::regex(R"(level=1 kind=kill result=stuck kills=\d+ coins=0 seconds=\d+\.\d)" + kMemory)))
        << lines[0];
    // Left through the level's Home button: back in the menu, so the run itself ended well.
    EXPECT_TRUE(std::regex_match(
        lines[1], std::regex(R"(summary levels=1 won=0 lost=0 stuck=1 kills=\d+ coins=0 seconds=\d+\.\d)" + kPeak)))
        << lines[1];
}

TEST_F(AutoplayRun, TheSameSeedPlaysTheSameGame) {
    ASSERT_EQ(second->status, 0) << second->output << "\n--- log tail ---\n" << second->logTail;
    EXPECT_EQ(WithoutMemory(first->output), WithoutMemory(second->output));
}

}  // namespace
