// The real window under an X server (a virtual one started here when no display is there):
// the driver walks the game from launch to a won level, and the screenshots of the start-up,
// the menu, a level in play and the complete panel are checked for what a player must see.
// The pictures stay in the build folder (screenshots/) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "e2e/game_process.h"
#include "png_image.h"
#include "x_server.h"

namespace {

using nlohmann::json;
using window_test::Region;
using window_test::Rgb;

constexpr int kMaxAimRounds = 320;  // of 0.25 s each: the level is won well before that

// Colours the scenes use, in 0..255.
constexpr Rgb kStartupBackdrop{20, 23, 31};
constexpr Rgb kPlayGreen{64, 191, 77};
constexpr Rgb kGold{250, 204, 51};
constexpr Rgb kSkyAbove{160, 193, 238};       // the sky gradient a little above the horizon
constexpr Rgb kNewGameGround{176, 155, 110};  // the sand of "NewGame" in the sun
constexpr Rgb kPanelWindow{36, 31, 56};       // the level panels' window
constexpr Rgb kVideoGreen{51, 184, 82};       // buttons that play a rewarded video

std::filesystem::path ShotDir() { return SCREENSHOT_DIR; }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            std::string why;
            server_ = window_test::XServer::Start(&why);
            // The virtual display is one of the project's dependencies: without it this test
            // has not run, which is a failure, not a pass.
            if (!server_) FAIL() << "no X display and no virtual one could be started: " << why;
            ::setenv("DISPLAY", server_->display().c_str(), 1);
        }
        // The X server itself, not a fallback that needs no display.
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        std::filesystem::create_directories(ShotDir());
        profile_ = e2e::FreshDir("window");
        game_ = std::make_unique<e2e::GameProcess>(
            std::vector<std::string>{"--window", "--seed", "3", "--dt", "0.0333333", "--profile", profile_.string()},
            ShotDir() / "game_log.txt");
    }
    void TearDown() override {
        if (game_) game_->Finish();
        game_.reset();
        if (server_) ::unsetenv("DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        server_.reset();
        if (!profile_.empty()) std::filesystem::remove_all(profile_);
    }

    json Send(const std::string& line) {
        json a = Try(line);
        if (!gone_) {
            EXPECT_EQ(a.value("ok", false), true) << line << " -> " << a.dump();
        }
        return a;
    }
    // A command that may fail without failing the test (a pop-up that is not there).
    json Try(const std::string& line) {
        if (gone_) return json{{"eof", true}};
        json a = game_->Send(line);
        if (a.contains("eof")) {
            gone_ = true;
            ADD_FAILURE() << "the game ended at '" << line << "' (see " << (ShotDir() / "game_log.txt").string() << ")";
        }
        return a;
    }
    bool gone_ = false;

    window_test::Image Shot(const std::string& name) {
        const auto file = ShotDir() / name;
        std::filesystem::remove(file);
        json a = Send("screenshot " + file.string());
        window_test::Image image = window_test::ReadPng(file);
        EXPECT_TRUE(image.ok()) << name << ": " << image.error << " " << a.dump();
        if (image.ok()) {
            EXPECT_EQ(image.width, 1280) << name;
            EXPECT_EQ(image.height, 720) << name;
        }
        return image;
    }

    bool Shown(const std::string& path) {
        json a = Try("object " + path);
        return a.value("ok", false) && a.value("activeInHierarchy", false);
    }

    std::unique_ptr<window_test::XServer> server_;
    std::filesystem::path profile_;
    std::unique_ptr<e2e::GameProcess> game_;
};

TEST_F(WindowTest, StartUpMenuLevelAndCompletePanelShowWhatAPlayerMustSee) {
    Send("frames 1");
    // The game says on its standard error when the window did not open.
    std::ifstream log(ShotDir() / "game_log.txt");
    for (std::string line; std::getline(log, line);)
        if (line.find("No window for the driver") != std::string::npos)
            FAIL() << "no GL 3.3 window on the X display " << std::getenv("DISPLAY") << ": " << line;

    // ---- start-up: the loading screen on its dark backdrop, with the gold title.
    Send("step 0.5");
    auto startup = Shot("startup.png");
    ASSERT_TRUE(startup.ok());
    EXPECT_GT(window_test::ShareNear(startup, {}, kStartupBackdrop, 12), 0.5) << "the start-up backdrop";
    EXPECT_GT(window_test::ShareNear(startup, {}, kGold, 60), 0.002) << "the title";

    // ---- the menu: the big green Play button where a thumb expects it.
    Send("wait scene Menu 30");
    Send("step 1.5");
    auto menu = Shot("menu.png");
    ASSERT_TRUE(menu.ok());
    EXPECT_GT(window_test::DistinctColours(menu, {}), 50) << "the menu is more than a flat colour";
    // The banner ad covers the lower part of the button, so only its top is looked at.
    EXPECT_GT(window_test::ShareNear(menu, {560, 596, 220, 44}, kPlayGreen, 40), 0.4) << "the Play button";
    EXPECT_LT(window_test::ShareNear(menu, {0, 0, 400, 300}, kPlayGreen, 40), 0.2) << "green elsewhere";

    // ---- a level in play: the first Play of a fresh profile goes straight in.
    Send("click Menu_Manager.onPress_PlayMainMenu");
    Send("wait scene NewGame 60");
    Send("step 1");
    EXPECT_EQ(Send("player goto MissionStart 60").value("reached", false), true);
    Send("step 2");
    Send("player aim enemy");
    Send("step 0.3");
    ASSERT_FALSE(gone_);
    auto level = Shot("level.png");
    ASSERT_TRUE(level.ok());
    EXPECT_GT(window_test::DistinctColours(level, {}), 100) << "a lit world, not a flat picture";
    EXPECT_GT(window_test::ShareNear(level, {350, 110, 180, 60}, kSkyAbove, 30), 0.6) << "the sky";
    EXPECT_GT(window_test::ShareNear(level, {700, 480, 300, 120}, kNewGameGround, 35), 0.5) << "the ground";

    // ---- win it the way a player does: look at the monsters, a finger on the fire button so
    // the character turns with the camera, and auto-fire shoots.
    bool won = false;
    for (int i = 0; i < kMaxAimRounds && !won; ++i) {
        Try("click TrialpopUpHandler.onPress_NoThanks");
        Try("click SpecialOffer.onPress_NoThanks");
        Try("player aim head");
        Try("player fire on");
        Send("step 0.25");
        won = Try("get NPCSpawner.completed").value("value", false);
    }
    ASSERT_FALSE(gone_);
    ASSERT_TRUE(won) << "the level was not won by aiming within " << kMaxAimRounds / 4 << " s";
    bool complete = false;
    for (int i = 0; i < 120 && !complete; ++i) {
        Send("step 0.5");
        complete = Shown("CompletePanel");
    }
    ASSERT_TRUE(complete) << "the complete panel never opened";
    Try("player fire off");
    Send("step 1.5");
    auto done = Shot("complete.png");
    ASSERT_TRUE(done.ok());
    EXPECT_GT(window_test::ShareNear(done, {400, 35, 480, 55}, kGold, 50), 0.1) << "the gold LEVEL COMPLETE title";
    EXPECT_GT(window_test::ShareNear(done, {200, 100, 880, 500}, kPanelWindow, 12), 0.3) << "the panel's window";
    EXPECT_GT(window_test::ShareNear(done, {500, 385, 280, 50}, kVideoGreen, 30), 0.4) << "the MULTIPLY button";
    EXPECT_EQ(Send("quit").value("ok", false), true);
}

}  // namespace
