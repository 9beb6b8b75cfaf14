// Into the merge scene from the menu and back, through the buttons' bindings.
#include <gtest/gtest.h>

#include "ads/ads_services.h"
#include "merge_fixture.h"
#include "platform/ui/event_system.h"

using namespace merge_test;
using engine::Value;

namespace {

// A button's single binding in comparable form: the target's type name and the operation joined by
// a dot, and the argument passed.
struct Bound {
    std::string bind;
    Value arg;
};
// Gives an empty Bound when the object, its button or the target is absent, or when there is not
// exactly one binding, so a broken link fails the comparison instead of crashing the test.
Bound BindingOf(MergeWorld& w, const std::string& path) {
    GameObject* o = w.FindAny(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!b || b->onClick.bindings().size() != 1) return {};
    const auto& binding = b->onClick.bindings()[0];
    if (!binding.target) return {};
    return {std::string(binding.target->TypeName()) + "." + binding.op, binding.arg};
}
// False also when the path or its button does not exist, so callers must assert the result.
bool Press(MergeWorld& w, const std::string& path) {
    GameObject* o = w.FindAny(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->Press();
}
std::string Active(const MergeWorld& w) { return w.activeScene() ? w.activeScene()->name() : ""; }

}  // namespace

TEST(MergeLinks, TheMergePanelsLeadBackToTheMenuAndOnToTheNextBattle) {
    const struct {
        const char* path;
        const char* scene;
    } cases[] = {
        {"MergeCanvas/TopBar/HomeBtn", "Menu"},
        {"MergeCanvas/FailPanel/Box/MenuBtn", "Menu"},
        {"MergeCanvas/FailPanel/Box/AgainBtn", "Merge"},
        {"MergeCanvas/CompletePanel/Box/MenuBtn", "Menu"},
        {"MergeCanvas/CompletePanel/Box/AgainBtn", "Merge"},
    };
    MergeWorld w;
    w.OpenMerge();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Bound b = BindingOf(w, c.path);
        EXPECT_EQ(b.bind, "MergeSceneLoader.LoadScene");
        EXPECT_EQ(b.arg, Value(c.scene));
    }
    EXPECT_EQ(BindingOf(w, "MergeCanvas/BuyHeroBtn").bind, "MergerManager.BuyHero");
    EXPECT_EQ(BindingOf(w, "MergeCanvas/FightBtn").bind, "MergerManager.FightBattle");

    engine::Time::SetTimeScale(0.0f);  // the battle's debug key stops time
    // The scene opens with a single hero, so taking its health to 0 loses the battle. The panel
    // has to appear although game time stands still.
    w.heroes()[0]->currentHP = 0;
    w.RunFrames(2);
    ASSERT_TRUE(w.Shown("MergeCanvas/FailPanel"));
    ASSERT_TRUE(Press(w, "MergeCanvas/FailPanel/Box/MenuBtn"));
    w.RunFrames(1);
    EXPECT_EQ(Active(w), "Menu");
    // Leaving must undo the freeze, or the menu would start with its game time stopped.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(MergerManager::instance);
}

TEST(MergeLinks, TheMenusMergeButtonLoadsTheMergeScene) {
    MergeWorld w(false);
    AdsServices::Install(w, std::filesystem::temp_directory_path() / "merge-links-test");
    w.RegisterScene({scenes::kMenuScene, 1, scenes::BuildMenu, {}});
    ASSERT_TRUE(w.ActivateNow(scenes::kMenuScene));
    w.RunFrames(1);
    bool pressable = false;
    for (const auto& b : engine::EventSystem::PressableBindings(w))
        if (b.bind == "Menu_Manager.LoadSceneAsync" && b.arg == Value("Merge")) pressable = true;
    EXPECT_TRUE(pressable) << "a player can press it on the home screen";

    ASSERT_TRUE(Press(w, "MenuCanvas/MenuPanel/MergeBtn"));
    // The menu's button loads asynchronously, so both the scene's name and the end of loading are
    // awaited.
    ASSERT_TRUE(w.RunUntil(10.0, [&] { return Active(w) == "Merge" && !w.loading(); }));
    w.RunFrames(1);
    ASSERT_NE(w.manager(), nullptr);
    EXPECT_EQ(w.heroes().size(), 1u);
    EXPECT_EQ(w.enemies().size(), 2u);
}
