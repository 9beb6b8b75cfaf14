/*
 * Checks the analytics SDK against a real outbox file: what LogEvent writes, what a later launch
 * mends, and when the dependency check calls back. The fixture gives a test its own folder, which
 * goes to an AnalyticsSdk, and OutboxLines reads the result back as one JSON record per line. The
 * list from events() is checked apart from the file, because it must also hold events that could
 * not or should not be written. The last two tests fork, so that a file size limit or a SIGKILL
 * hits a child process while the parent inspects what it left.
 */
#include "platform/sdk/analytics_sdk.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine::sdk {
namespace {

namespace fs = std::filesystem;

class AnalyticsSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep parallel runs apart. The folder is cleared but not
        // created, so creating it is left to the SDK.
        folder_ = fs::temp_directory_path() / ("analytics_sdk_test_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Reads in binary so the newline check sees the bytes as they lie on disk. A missing or empty
    // file gives no lines; "a\nb\n" gives two, as getline adds no empty line after the last
    // newline.
    std::vector<std::string> OutboxLines() const {
        std::ifstream in(folder_ / AnalyticsSdk::kOutboxFileName, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        EXPECT_TRUE(text.empty() || text.back() == '\n') << "the outbox ends in a half line";
        std::vector<std::string> lines;
        std::string line;
        std::istringstream split(text);
        while (std::getline(split, line)) lines.push_back(line);
        return lines;
    }

    // Updates until the check answers, as the game's frames would; fails after 5 s.
    static bool UpdateUntil(AnalyticsSdk& sdk, const bool& answered) {
        double now = 0.0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The flag is a reference to the one the callback sets inside Update, so the loop sees it
        // change. The limit follows the real clock, while the SDK's time moves 1/60 s per pass.
        while (!answered && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sdk.Update(now += 1.0 / 60);
        }
        return answered;
    }

    fs::path folder_;
};

TEST_F(AnalyticsSdkTest, DependencyCheckAnswersOnTheMainThreadInsideUpdate) {
    for (DependencyStatus configured : {DependencyStatus::Available, DependencyStatus::UnavailableOther}) {
        SCOPED_TRACE(std::string(DependencyStatusName(configured)));
        AnalyticsSdk sdk(folder_);
        sdk.SetDependencyCheckResult(configured);
        bool answered = false;
        bool inUpdate = false;
        bool outsideUpdate = false;
        std::thread::id answeredOn;
        std::optional<DependencyStatus> status;
        sdk.CheckAndFixDependencies([&](DependencyStatus s) {
            // Catches an answer that comes before the Update loop starts. From then on inUpdate
            // stays true, and the thread id has to expose a call from a worker.
            outsideUpdate = outsideUpdate || !inUpdate;
            answered = true;
            answeredOn = std::this_thread::get_id();
            status = s;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the check is long done
        EXPECT_FALSE(answered) << "answered without an Update";
        inUpdate = true;
        ASSERT_TRUE(UpdateUntil(sdk, answered));
        EXPECT_FALSE(outsideUpdate);
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
        EXPECT_EQ(status, configured);
    }
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
}

TEST_F(AnalyticsSdkTest, EventsGoOutAsWholeJsonLinesInOrder) {
    AnalyticsSdk sdk(folder_);
    EXPECT_TRUE(sdk.outboxError().empty());
    EXPECT_TRUE(sdk.LogEvent("lvl_1_start"));
    sdk.Update(1.5);
    // The line break has to be escaped in the JSON; written raw, it would split this record over
    // two lines and the count below would be 4.
    EXPECT_TRUE(sdk.LogEvent("odd \"name\"\nwith a break"));
    EXPECT_TRUE(sdk.LogEvent("gun_4_bought"));
    EXPECT_FALSE(sdk.LogEvent(""));

    const std::vector<std::string> names = {"lvl_1_start", "odd \"name\"\nwith a break", "gun_4_bought"};
    EXPECT_EQ(sdk.events(), names);
    const auto lines = OutboxLines();
    ASSERT_EQ(lines.size(), 3u);
    // An event carries the time of the latest Update: 0 before the first one, then 1.5 for both
    // later events.
    const double times[] = {0.0, 1.5, 1.5};
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto line = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(line.at("event"), names[i]);
        EXPECT_DOUBLE_EQ(line.at("t").get<double>(), times[i]);
    }
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // Parsing cannot show that "t" comes first, since the parsed object does not keep the order of
    // its keys.
    EXPECT_EQ(lines[0].rfind("{\"t\":", 0), 0u);
}

TEST_F(AnalyticsSdkTest, ASecondLaunchAppendsAfterMendingTheLastLine) {
    struct Case {
        const char* name;
        const char* tail;  // what an earlier run left after its last newline
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"cut mid-write", "{\"t\":3,\"ev", {"first_launch", "second_launch"}},
        {"whole record without newline", "{\"t\":3,\"event\":\"kept\"}", {"first_launch", "kept", "second_launch"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        {
            AnalyticsSdk first(folder_);
            first.LogEvent("first_launch");
        }
        // The temporary stream closes at the end of this statement, so the tail is on disk before
        // the second launch opens the file.
        std::ofstream(folder_ / AnalyticsSdk::kOutboxFileName, std::ios::app) << c.tail;
        AnalyticsSdk second(folder_);
        second.LogEvent("second_launch");
        std::vector<std::string> logged;
        for (const auto& line : OutboxLines()) {
            logged.push_back(nlohmann::json::parse(line).at("event"));
        }
        EXPECT_EQ(logged, c.events);
        EXPECT_EQ(second.events(), (std::vector<std::string>{"second_launch"}));
    }
}

TEST_F(AnalyticsSdkTest, WithCollectionOffEventsStayInMemoryOnly) {
    AnalyticsSdk sdk(folder_);
    sdk.SetCollectionEnabled(false);
    sdk.LogEvent("before");
    sdk.SetCollectionEnabled(true);
    sdk.LogEvent("after");
    EXPECT_EQ(sdk.events(), (std::vector<std::string>{"before", "after"}));
    const auto lines = OutboxLines();
    // Turning collection on again does not write out what was logged while it was off.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("event"), "after");
}

TEST_F(AnalyticsSdkTest, AnUnusableFolderKeepsEventsAndFailsTheCheck) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "not_a_folder") << "x";
    // A regular file stands where a parent folder is needed, so this path cannot be created.
    AnalyticsSdk sdk(folder_ / "not_a_folder" / "profile");
    EXPECT_FALSE(sdk.outboxError().empty());
    EXPECT_TRUE(sdk.LogEvent("lvl_1_start"));
    EXPECT_EQ(sdk.events(), (std::vector<std::string>{"lvl_1_start"}));

    bool answered = false;
    DependencyStatus status = DependencyStatus::Available;
    sdk.CheckAndFixDependencies([&](DependencyStatus s) {
        answered = true;
        status = s;
    });
    ASSERT_TRUE(UpdateUntil(sdk, answered));
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
}

// A disk that fills up mid-line (here: a file size limit) must not leave the part that went
// out: the outbox keeps whole lines, and later events still reach memory.
TEST_F(AnalyticsSdkTest, AWriteCutShortIsTakenBack) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Limits set here would bind the whole process, hence the child. Ignoring SIGXFSZ makes an
    // oversized write fail with an error instead of killing it. It leaves through _exit, so it
    // does not reach TearDown, which would delete the folder the parent still has to read.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit is in bytes. If a record is {"t":0,"event":"event_0"} plus a newline, 26
        // bytes, three take 78 and the fourth is cut at 100.
        const rlimit limit{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        AnalyticsSdk sdk(folder_);
        // Exit codes tell the parent what went wrong: 3 the limit was not set, 2 no outbox error
        // was reported, 4 events are missing from memory.
        for (int i = 0; i < 10; ++i) sdk.LogEvent("event_" + std::to_string(i));
        ::_exit(sdk.outboxError().empty() ? 2 : sdk.events().size() == 10 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const auto lines = OutboxLines();
    // Without this, an empty outbox would pass the loop below unchecked.
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(nlohmann::json::parse(lines[i]).at("event"), "event_" + std::to_string(i));
    }
}

// A child process logs frame after frame and reports each finished frame through a pipe; it
// is killed outright mid-stream. Every event of every reported frame must be in the outbox as
// a whole line. Only the line being written at the kill may be cut, and the next launch
// drops it.
TEST_F(AnalyticsSdkTest, TheOutboxSurvivesAKilledProcess) {
    constexpr int kEventsPerFrame = 3;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        AnalyticsSdk sdk(folder_);
        for (int frame = 0;; ++frame) {
            for (int i = 0; i < kEventsPerFrame; ++i) {
                sdk.LogEvent("event_" + std::to_string(frame * kEventsPerFrame + i));
            }
            sdk.Update(frame / 60.0);
            // Reported only after the frame's events are logged, so a number in the pipe vouches
            // for them. SIGKILL runs no destructors and flushes no buffers, so those events must
            // already have left the process by then.
            if (::write(pipeFds[1], &frame, sizeof frame) != sizeof frame) ::_exit(1);
        }
    }
    ::close(pipeFds[1]);
    // With the parent's write end closed, read returns 0 if the child dies early, instead of
    // blocking forever.
    int lastFrame = -1;
    int frame = 0;
    while (lastFrame < 200 && ::read(pipeFds[0], &frame, sizeof frame) == sizeof frame) {
        lastFrame = frame;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(lastFrame, 200);
    // Frames count from 0: a last frame of 200 means 201 * 3 = 603 events, event_0 to event_602.
    // The child may have got further before the kill, so this is a lower bound.
    const size_t finished = static_cast<size_t>(lastFrame + 1) * kEventsPerFrame;

    // Read directly, because OutboxLines would report a cut last line as a failure.
    std::ifstream in(folder_ / AnalyticsSdk::kOutboxFileName, std::ios::binary);
    std::stringstream raw;
    raw << in.rdbuf();
    std::string text = raw.str();
    // With no newline at all, rfind gives npos, and npos + 1 wraps to 0, which erases everything.
    text.erase(text.rfind('\n') + 1);  // a cut line of the unfinished frame, if any
    std::istringstream split(text);
    size_t count = 0;
    for (std::string line; std::getline(split, line); ++count) {
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "line " << count << ": " << line;
        ASSERT_EQ(parsed.at("event"), "event_" + std::to_string(count));
    }
    EXPECT_GE(count, finished);

    AnalyticsSdk nextLaunch(folder_);
    EXPECT_EQ(OutboxLines().size(), count);  // whole lines only, nothing of ours lost
}

}  // namespace
}  // namespace engine::sdk
