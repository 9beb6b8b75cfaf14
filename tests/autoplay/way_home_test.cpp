// From any scene the bot finds its way back to the menu by what it can tap, the merge board
// (whose only way out is its MENU button) included.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/autoplay/bot.h"
#include "app/autoplay/game_view.h"
#include "app/game_app.h"
#include "platform/prefs/player_prefs.h"

namespace {

TEST(Bot, LeavesTheMergeBoardForTheMenuByItsMenuButton) {
    const auto dir = std::filesystem::temp_directory_path() / ("way-home-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    app::LaunchOptions launch;
    launch.profileDir = dir;
    app::GameApp game(launch);
    game.Launch();
    engine::World& world = game.world();
    auto runUntil = [&](const char* scene, double seconds, autoplay::Bot* bot) {
        for (int i = 0; i < static_cast<int>(seconds * 30) && autoplay::SceneName(world) != scene; ++i) {
            if (bot) bot->Think(world);
            game.Frame(1.0f / 30.0f);
        }
        return autoplay::SceneName(world);
    };
    ASSERT_EQ(runUntil("Menu", 20, nullptr), "Menu");
    world.LoadScene("Merge");
    ASSERT_EQ(runUntil("Merge", 10, nullptr), "Merge");
    autoplay::Bot bot;
    EXPECT_EQ(runUntil("Menu", 30, &bot), "Menu");
    game.Shutdown();
    std::filesystem::remove_all(dir);
}

}  // namespace
