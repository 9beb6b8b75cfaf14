// The driver is no kinder than a finger, in the real scenes: what `buttons` lists and `click`
// presses is what a tap at the button's centre reaches now.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_process.h"

using e2e::FreshDir;
using e2e::GameProcess;
using nlohmann::json;

namespace {

std::set<std::string> Paths(GameProcess& g) {
    std::set<std::string> out;
    json a = g.Send("buttons");
    for (const json& b : a["buttons"]) out.insert(b["path"].get<std::string>());
    return out;
}

// Every listed button's centre lies inside its rect and a tap there would reach it, so it is
// never under the banner strip (480x75, centred on the bottom edge).
void ExpectTappable(GameProcess& g, const std::string& where) {
    json a = g.Send("buttons");
    ASSERT_TRUE(a["ok"]) << where;
    for (const json& b : a["buttons"]) {
        ASSERT_EQ(b["rect"].size(), 4u) << where << ": " << b.dump();
        const float cx = b["rect"][0].get<float>() + b["rect"][2].get<float>() / 2;
        const float cy = b["rect"][1].get<float>() + b["rect"][3].get<float>() / 2;
        EXPECT_FALSE(cx >= 400 && cx < 880 && cy >= 645) << where << ": under the banner: " << b.dump();
    }
}

}  // namespace

TEST(Finger, APanelOverTheLevelKeepsItsButtonsFromTheDriverAsFromAThumb) {
    auto dir = FreshDir("finger");
    GameProcess g({"--profile", dir.string(), "--seed", "3"});
    ASSERT_EQ(g.Send("wait scene Menu 30")["ok"], true);
    g.Send("step 2");  // the banner loads
    ExpectTappable(g, "menu");
    // The banner takes the taps over its strip; the game beneath never hears of them.
    EXPECT_EQ(g.Send("tap 640 690"), json::parse(R"({"ok":true,"hit":null,"ad":"banner"})"));

    ASSERT_EQ(g.Send("prefs set int SpecialOfferPanel 1")["ok"], true);  // the offer, not the trial
    ASSERT_EQ(g.Send("load Game")["scene"], "Game");
    const std::set<std::string> open = Paths(g);
    EXPECT_TRUE(open.count("Canvas/UI_Manager/PowerUps/SpeedBtn"));
    ExpectTappable(g, "level");

    // The special offer covers the whole screen: only its own two buttons are left.
    ASSERT_EQ(g.Send("call UI_Manager.ShowTrialpopUp")["ok"], true);
    g.Send("frames 1");
    EXPECT_EQ(Paths(g), (std::set<std::string>{"Canvas/UI_Manager/SpecialOfferPanel/Window/ClaimBtn",
                                               "Canvas/UI_Manager/SpecialOfferPanel/Window/NoThanksBtn"}));
    json refused = g.Send("click PowerUps.GainSpeed");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("reaches Canvas/UI_Manager/SpecialOfferPanel"),
              std::string::npos)
        << refused.dump();
    EXPECT_EQ(g.Send("tap 60 216")["hit"], "Canvas/UI_Manager/SpecialOfferPanel");
    EXPECT_EQ(g.Send("get PowerUps.speedText")["value"]["active"], false) << "no boost through the offer";
    // Declining plays the timed interstitial: while it is on, nothing at all can be pressed.
    ASSERT_EQ(g.Send("click SpecialOffer.onPress_NoThanks")["ok"], true);
    g.Send("step 1.5");
    ASSERT_EQ(g.Send("ads state")["showing"]["kind"], "interstitial");
    EXPECT_EQ(Paths(g), std::set<std::string>{});
    EXPECT_EQ(g.Send("tap 60 216")["ad"], "interstitial");
    g.Send("step 3");  // the ad ends, and its loading overlay goes a second later
    ASSERT_EQ(g.Send("ads state")["showing"], nullptr);
    EXPECT_EQ(Paths(g), open);

    // So does the fail panel.
    g.Send("player damage 10000");
    g.Send("step 3.5");
    EXPECT_EQ(Paths(g), (std::set<std::string>{"Canvas/UI_Manager/FailPanel/Window/ReviveBtn",
                                               "Canvas/UI_Manager/FailPanel/Window/NoThanksBtn"}));
    for (const char* covered : {"PowerUps.GainHealth", "NPCSpawner.Home", "UI_Manager.OpenSettings"})
        EXPECT_EQ(g.Send(std::string("click ") + covered)["ok"], false) << covered;
    EXPECT_EQ(g.Send("scene")["name"], "Game");
    EXPECT_EQ(g.Send("quit")["ok"], true);
}

// A misspelt type is an error for `count` as for `get`; every type the scenes place is known,
// whether or not an instance of it lives now.
TEST(Finger, CountKnowsEveryTypeTheScenesPlaceAndRefusesOthers) {
    auto dir = FreshDir("count");
    GameProcess g({"--profile", dir.string(), "--seed", "3"});
    ASSERT_EQ(g.Send("wait scene Menu 30")["ok"], true);
    std::set<std::string> types;
    for (const char* scene : {"Menu", "Game", "Merge"}) {
        ASSERT_EQ(g.Send(std::string("load ") + scene)["ok"], true) << scene;
        std::vector<json> nodes;
        const json tree = g.Send("tree")["tree"];
        for (const json& s : tree)
            for (const json& r : s["roots"]) nodes.push_back(r);
        while (!nodes.empty()) {
            json n = nodes.back();
            nodes.pop_back();
            for (const json& c : n["components"]) types.insert(c.get<std::string>());
            for (const json& c : n["children"]) nodes.push_back(c);
        }
    }
    ASSERT_GT(types.size(), 40u);
    for (const std::string& type : types) EXPECT_EQ(g.Send("count " + type)["ok"], true) << type;
    EXPECT_EQ(g.Send("count NoSuchType"), json::parse(R"({"ok":false,"error":"unknown component NoSuchType"})"));
    EXPECT_EQ(g.Send("count NPCSpawner")["count"], 0) << "a level type, in the merge scene";
    EXPECT_EQ(g.Send("quit")["ok"], true);
}
