// The menu's side panels as the menu scene builds them, on a test world with an in-memory
// profile and a clock fixed at a known moment, and a menu controller that offers the pop-up
// templates the panels create (the rest of the menu stays asleep).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu/menu_manager.h"
#include "menu/message_box.h"
#include "platform/core/world.h"
#include "platform/device/local_clock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "scenes/menu_side_panels.h"
#include "support/test_world.h"

namespace menu_meta {

// 2024-05-01 10:00:00 local time.
inline int64_t TenOClock() { return *engine::LocalClock::ToTicks({2024, 5, 1, 10, 0, 0, 0}); }

class MenuMetaTest : public ::testing::Test {
protected:
    MenuMetaTest() {
        engine::PlayerPrefs::SetStore(store.get());
        Constant::ResetForLaunch();
        engine::LocalClock::Set(TenOClock());
        canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panels = scenes::BuildMenuSidePanels(canvas);

        engine::GameObject* menuObject = w.CreateObject("Menu");
        menuObject->SetActive(false);  // asleep: only its templates and fields are used
        menu = menuObject->AddComponent<Menu_Manager>();
        menu->mainCanvas = canvas->GetComponent<engine::Canvas>();
        menu->CoinsReceived = engine::Template{
            "CoinsReceived", [] {
                engine::GameObject* root = engine::World::Current().CreateObject("CoinsReceived");
                auto* box = root->AddComponent<MessageBox>();
                box->Title = engine::World::Current().CreateObject("Title", root)->AddComponent<engine::Text>();
                box->Description =
                    engine::World::Current().CreateObject("Description", root)->AddComponent<engine::Text>();
                return root;
            }};
        menu->CoinsEffect = Named("CoinsEffect");
        menu->weaponUnlocked = Named("WeaponUnlocked");
        menu->characterUnlocked = Named("CharacterUnlocked");
        Menu_Manager::MenuManager = menu;
    }
    ~MenuMetaTest() override {
        Menu_Manager::MenuManager.reset();
        engine::LocalClock::ResetToSystemTime();
    }

    static engine::Template Named(const std::string& name) {
        return {name, [name] { return engine::World::Current().CreateObject(name); }};
    }

    // Presses a button as a player's tap would; false when it does not respond now.
    static bool Press(engine::GameObject* button) {
        auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
        return b && b->Press();
    }
    engine::GameObject* Find(const std::string& path) const { return w.FindAny(path); }
    // How many copies of a template are up on the canvas.
    int Copies(const std::string& name) const {
        int n = 0;
        for (engine::GameObject* o : canvas->children()) n += o->name == name && o->alive() ? 1 : 0;
        return n;
    }
    // The description of the newest coin message.
    std::string LastMessage() const {
        std::string text;
        for (engine::GameObject* o : canvas->children())
            if (o->name == "CoinsReceived")
                if (auto* box = o->GetComponent<MessageBox>()) text = box->Description->text;
        return text;
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    testing_support::TestWorld w;
    engine::GameObject* canvas = nullptr;
    scenes::MenuSidePanels panels;
    Menu_Manager* menu = nullptr;
};

}  // namespace menu_meta
