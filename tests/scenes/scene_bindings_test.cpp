/*
 * Checks that the game's buttons are bound to operations that can really run. The first tests try
 * the binding helper on a small component, with bindings that work and bindings that must be
 * refused. The large test then builds every listed scene in one world, instantiates its templates
 * and looks up each binding in the reflection registry. Refused bindings are collected in the list
 * behind scenes::BindingFaults(), which is shared between tests and so is cleared before each use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ads/iron_source_ads_manager.h"
#include "level_ui/ui_manager.h"
#include "menu/menu_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "profile/constant.h"
#include "scenes/level_templates.h"
#include "scenes/scene_build.h"
#include "scenes/scenes.h"
#include "support/test_world.h"

namespace {

// ---- the binding helper on a small component of its own

class Horn : public engine::Component {
    COMPONENT(Horn)
public:
    int honks = 0;
    void Honk() { ++honks; }
    void HonkTimes(int32_t n) { honks += n; }
    // Deliberately absent from the registration below, to give the tests an operation that cannot
    // be bound.
    void Unlisted() {}
};

REFLECT(Horn) {
    // The name differs from the member's, so a test can tell whether a binding carries the
    // registered name or the C++ one.
    r.Op("Beep", &Horn::Honk);  // registered under a name of its own
    r.Op("HonkTimes", &Horn::HonkTimes);
}

class BindingTest : public ::testing::Test {
protected:
    // Faults left by an earlier test would break the checks for an empty list or for exactly one
    // entry.
    BindingTest() { scenes::BindingFaults().clear(); }
    engine::Button* NewButton(const std::string& name) { return w.CreateObject(name)->AddComponent<engine::Button>(); }
    testing_support::TestWorld w;
    // Must stay below w: members are initialised in the order they are declared, and this one
    // creates its object in that world.
    Horn* horn = w.CreateObject("Horn")->AddComponent<Horn>();
};

// The caller passes a member pointer and the button ends up with a name. The single press runs
// both bindings: 1 + 3 = 4 honks.
TEST_F(BindingTest, AButtonCarriesTheRegisteredNameOfTheMemberItIsBoundTo) {
    engine::Button* button = NewButton("HornBtn");
    scenes::Bind(button, horn, &Horn::Honk);
    scenes::Bind(button, horn, &Horn::HonkTimes, engine::Value(int32_t{3}));
    ASSERT_EQ(button->onClick.bindings().size(), 2u);
    EXPECT_EQ(button->onClick.bindings()[0].op, "Beep");
    EXPECT_EQ(button->onClick.bindings()[1].op, "HonkTimes");
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(horn->honks, 4);
    EXPECT_TRUE(scenes::BindingFaults().empty());
}

// Each row makes one kind of mistake. The helper must add nothing to the button, record exactly
// one fault and write the same text to the log.
TEST_F(BindingTest, ABindingThatCouldNotRunIsLeftOutWithAFaultNamingTheButtonAndTheType) {
    struct Case {
        const char* button;
        std::function<void(engine::Button*)> bind;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"Unlisted", [&](engine::Button* b) { scenes::Bind(b, horn, &Horn::Unlisted); },
         "'Unlisted' is bound to an operation of Horn that is not registered"},
        {"NoTarget", [&](engine::Button* b) { scenes::Bind(b, static_cast<Horn*>(nullptr), &Horn::Honk); },
         "'NoTarget' is bound to an operation of no component"},
        {"NoArgument", [&](engine::Button* b) { scenes::Bind(b, horn, &Horn::HonkTimes); },
         "'NoArgument' binds Horn.HonkTimes without its argument"},
        {"ExtraArgument", [&](engine::Button* b) { scenes::Bind(b, horn, &Horn::Honk, engine::Value(int32_t{1})); },
         "'ExtraArgument' binds Horn.Beep with an argument it does not take"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that the count of one below belongs to this row alone.
        scenes::BindingFaults().clear();
        engine::Button* button = NewButton(c.button);
        c.bind(button);
        EXPECT_TRUE(button->onClick.bindings().empty()) << c.button;
        ASSERT_EQ(scenes::BindingFaults().size(), 1u) << c.button;
        // Looks for the text within the fault, so the message may hold more around it.
        EXPECT_NE(scenes::BindingFaults()[0].find(c.fault), std::string::npos) << scenes::BindingFaults()[0];
        EXPECT_TRUE(w.log.Contains(c.fault)) << c.button;
    }
}

// ---- every scene the game registers, and the templates with buttons that they hold

class EverySceneTest : public ::testing::Test {
protected:
    // The order matters: the in-memory store is in place before the launch state is reset and the
    // systems are installed, so none of these steps works with another store. Faults are cleared
    // before the scenes are registered, so any raised from then on are kept for the test.
    EverySceneTest() {
        engine::PlayerPrefs::SetStore(store.get());
        Constant::ResetForLaunch();
        IronSourceAdsManager::ResetForLaunch();
        scenes::BindingFaults().clear();
        // The process id keeps test processes that run at the same time out of each other's files.
        folder = std::filesystem::temp_directory_path() / ("scene-bindings-" + std::to_string(::getpid()));
        scenes::InstallSystems(w, {folder, true});
        scenes::RegisterAll(w);
    }
    ~EverySceneTest() override {
        // This body runs before the members are destroyed, so the preferences let go of the store
        // while it still exists.
        engine::PlayerPrefs::SetStore(nullptr);
        std::error_code ec;
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not end the run from inside a destructor.
        std::filesystem::remove_all(folder, ec);
    }

    // Every button in the world (shown or not) and each of its bindings: the target is alive
    // and its type registers the named operation, with an argument exactly when it takes one.
    // Returns the number of bindings checked.
    int CheckEveryButton(const std::string& where) {
        int checked = 0;
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true)) {
            const std::string path = button->gameObject()->path();
            for (const engine::ButtonBinding& b : button->onClick.bindings()) {
                // Counted before the checks, so a broken binding still counts as one that was
                // looked at.
                ++checked;
                engine::Component* target = b.target.get();
                if (!target) {
                    ADD_FAILURE() << where << ": " << path << " is bound to '" << b.op << "' of a gone target";
                    // Without a live target there is no type to look up, so go on to the next
                    // binding and still report the rest.
                    continue;
                }
                const engine::TypeInfo* type = engine::Reflection::Find(target->TypeName());
                // An unregistered type and an unregistered operation both end as a null op and
                // share one failure message.
                const engine::OpInfo* op = type ? type->op(b.op) : nullptr;
                if (!op) {
                    ADD_FAILURE() << where << ": " << path << " names " << target->TypeName() << "." << b.op
                                  << ", which is not registered";
                    continue;
                }
                EXPECT_EQ(op->takesArgument, !b.arg.isNull()) << where << ": " << path << " -> " << b.op;
            }
        }
        return checked;
    }

    // Declared before the world, so it is destroyed after it.
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    testing_support::TestWorld w;
    std::filesystem::path folder;
};

TEST_F(EverySceneTest, EveryButtonOfEverySceneAndTemplateIsBoundToARegisteredOperationOfALiveComponent) {
    struct Scene {
        const char* name;
        // A function, not a ready list: the managers it searches for are expected once the scene
        // has been activated.
        std::function<std::vector<engine::Template>()> templates;  // its templates with buttons
    };
    const std::vector<Scene> scenesToBuild = {
        {scenes::kStartupScene,
         [] {
             auto* ads = engine::FindObjectOfType<IronSourceAdsManager>(true);
             // If the manager is not found the list comes back empty, and the count check below
             // reports it instead of a null pointer being followed.
             return ads ? std::vector<engine::Template>{ads->noInternetPrompt} : std::vector<engine::Template>{};
         }},
        {scenes::kMenuScene,
         [] {
             auto* menu = engine::FindObjectOfType<Menu_Manager>(true);
             if (!menu) return std::vector<engine::Template>{};
             return std::vector<engine::Template>{menu->settingsPanel, menu->notEnoughCoins, menu->weaponUnlocked,
                                                  menu->characterUnlocked, menu->CoinsReceived};
         }},
        {scenes::kGameScene,
         [] {
             auto* ui = engine::FindObjectOfType<UI_Manager>(true);
             return ui ? std::vector<engine::Template>{ui->settingsPanel, ui->pausePanel}
                       : std::vector<engine::Template>{};
         }},
        {scenes::kNewGameScene,
         [] {
             // The monsters bind their deaths the same way.
             auto* ui = engine::FindObjectOfType<UI_Manager>(true);
             // These two do not depend on the UI manager, so without it the list has 2 entries
             // instead of the expected 4.
             std::vector<engine::Template> out = {scenes::EnemyTemplate(0), scenes::BossTemplate(0)};
             if (ui) out.insert(out.end(), {ui->settingsPanel, ui->pausePanel});
             return out;
         }},
        {scenes::kMergeScene, [] { return std::vector<engine::Template>{}; }},
    };
    // Matches scenesToBuild by position, so a scene added or moved there needs the same change
    // here.
    const std::vector<size_t> templateCounts = {1, 5, 2, 4, 0};
    for (const Scene& scene : scenesToBuild) {
        // Stops the whole test on failure, because the template functions and checks below need
        // the scene in place.
        ASSERT_TRUE(w.ActivateNow(scene.name)) << scene.name;
        const std::vector<engine::Template> templates = scene.templates();
        EXPECT_EQ(templates.size(), templateCounts[static_cast<size_t>(&scene - scenesToBuild.data())]) << scene.name;
        for (const engine::Template& t : templates) {
            EXPECT_TRUE(t) << scene.name << ": an empty template";
            // Buttons inside a template are searched for in the world, so a copy has to exist
            // before CheckEveryButton runs.
            if (t) engine::Instantiate(t);
        }
        const int checked = CheckEveryButton(scene.name);
        // With no bindings at all the loop would find nothing wrong, so a count of zero has to
        // fail too.
        EXPECT_GT(checked, 0) << scene.name << " has no bound buttons to check";
        // A refused binding is never added to its button, so CheckEveryButton cannot see it; the
        // fault list is where it shows up.
        EXPECT_TRUE(scenes::BindingFaults().empty())
            << scene.name << ": " << (scenes::BindingFaults().empty() ? "" : scenes::BindingFaults()[0]);
        // Keeps the faults of this scene from being reported again under the next one.
        scenes::BindingFaults().clear();
    }
}

}  // namespace
