/*
 * Pauses, covers and quits the application, offers it web addresses and changes the network state,
 * then checks what components, the opener and the log get to see. A pause has two causes, the
 * background and a cover, and components are told only when the two together change the answer.
 * Application keeps its state outside any object, so the fixture resets it around each test. The
 * last part starts a real child process to see which arguments a handler receives.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/device/application.h"
#include "platform/device/url_opener.h"
#include "support/test_world.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class PauseRecorder : public Component {
    COMPONENT(PauseRecorder)
public:
    // One entry for each notice, true for a pause and false for a resume, so a repeated notice
    // shows up as an extra entry.
    std::vector<bool> notices;
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

struct ApplicationTest : testing::Test {
    // The body runs after w has been built, and the destructor's body runs before w is torn down,
    // so both resets happen while the world exists.
    ApplicationTest() { Application::Reset(); }
    ~ApplicationTest() override { Application::Reset(); }
    TestWorld w;
};

}  // namespace

TEST_F(ApplicationTest, PauseAndResumeReachComponentsOncePerChange) {
    auto* r = w.CreateObject("listener")->AddComponent<PauseRecorder>();
    Application::Pause();
    // The second call of each pair changes nothing and must send no notice.
    Application::Pause();
    EXPECT_TRUE(Application::isPaused());
    Application::Resume();
    Application::Resume();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(r->notices, (std::vector<bool>{true, false}));
}

// A full-screen view of another party (an ad) pauses the game like the background does; trips
// to the background and back behind it, or its end while the device is away, tell nothing.
TEST_F(ApplicationTest, ACoverPausesLikeTheBackgroundAndTripsBehindItTellNothing) {
    auto* r = w.CreateObject("listener")->AddComponent<PauseRecorder>();
    Application::SetCovered(true);
    Application::Pause();
    Application::Resume();
    // The device is back in front, but the cover is still there and keeps the game paused.
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isInBackground());
    Application::SetCovered(false);
    EXPECT_FALSE(Application::isPaused());

    // The other way round: the cover comes and goes while the device is away, and only Resume ends
    // the pause.
    Application::Pause();
    Application::SetCovered(true);
    Application::SetCovered(false);
    EXPECT_TRUE(Application::isPaused());
    Application::Resume();
    EXPECT_FALSE(Application::isPaused());
    // Eight calls make four notices, one for each time the combined state changed.
    EXPECT_EQ(r->notices, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ApplicationTest, QuitIsARequestTheMainLoopReads) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_TRUE(w.quitRequested());
}

TEST_F(ApplicationTest, OpenUrlHandsOnlyWebAddressesToTheOpener) {
    std::vector<std::string> handed;
    // Collects addresses in place of opening them, so handed shows exactly what got past the
    // check.
    Application::SetUrlOpener([&](const std::string& url) { handed.push_back(url); });
    // These fail in different ways: another scheme, no host, a missing slash, or a space or
    // control character in the text.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "",
        "http://",
        "https:///path",
        "ftp://host/x",
        "mailto:a@b.c",
        " http://host",
        "http://x; rm -rf /",
        "http://host/a\nForged log line",
        "http://host/\x7f",
        "http:/host",
        "httpx://host",
    };
    for (const std::string& url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(w.log.Contains("OpenURL refused"));
    // One refused address contains a line break, which must not turn one log entry into two lines.
    for (const std::string& line : w.log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    const std::string accepted[] = {
        "https://play.example.com/store/apps/details?id=com.example.game", "HTTP://Example.com",
        "http://x;rm${IFS}-rf${IFS}/",  // passed on whole, as one argument
    };
    // The scheme may be in capitals, and the addresses reach the opener unchanged and in order.
    for (const std::string& url : accepted) EXPECT_TRUE(Application::OpenURL(url)) << url;
    EXPECT_EQ(handed, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
}

TEST_F(ApplicationTest, DefaultOpenerRecordsInsteadOfStartingAnything) {
    EXPECT_TRUE(Application::OpenURL("https://example.com/privacy"));
    // With no opener set, an accepted address is only added to this list, which Reset empties.
    EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"https://example.com/privacy"});
    Application::Reset();
    EXPECT_TRUE(Application::openedUrls().empty());
}

TEST(UrlHandler, AddressGoesAsOneArgumentWithNoShell) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("url_handler_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path probe = dir / "probe.sh", out = dir / "args", marker = dir / "ran";
    {
        // The block closes the file before it is started; Linux can refuse to run a file that is
        // still open for writing.
        std::ofstream f(probe);
        // The script writes down how many arguments it got and then the first one, each on its own
        // line.
        f << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    fs::permissions(probe, fs::perms::owner_all);

    // A shell would split this at the semicolon and run touch, which would create marker. Passed
    // as one argument, it stays plain text.
    const std::string url = "http://x; touch '" + marker.string() + "' #$(touch '" + marker.string() + "')";
    pid_t pid = SpawnUrlHandler(probe.string(), url);
    ASSERT_GT(pid, 0);
    int status = 0;
    // The output is complete only once the child has ended, so it must be waited for before the
    // file is read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(marker)) << "the address was run by a shell";
    fs::remove_all(dir);

    testing_support::TestWorld w;
    // A program that can't be found gives -1 to the caller, along with a line in the log.
    EXPECT_EQ(SpawnUrlHandler("no-such-url-handler-program", "https://example.com"), -1);
    EXPECT_TRUE(w.log.Contains("Could not start no-such-url-handler-program"));
}

TEST(Reachability, StartsOnTheLocalNetworkAndCanBePulledAway) {
    EXPECT_EQ(Reachability::Get(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Reachability::Set(NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::IsReachable());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Reachability::IsReachable());
    // The state outlives this test, so the starting value is put back for whatever runs next.
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
}
