// Moving between the menu's three screens, as the scene's buttons do it, and keeping the
// world showcase in step: the character models stand behind the home and character screens,
// the gun models behind the gun screen.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

class MenuNavigator : public engine::Component {
    COMPONENT(MenuNavigator)
public:
    engine::Handle<engine::GameObject> homeScreen;
    engine::Handle<engine::GameObject> characterScreen;
    engine::Handle<engine::GameObject> gunScreen;
    engine::Handle<engine::GameObject> quitPanel;
    engine::Handle<engine::GameObject> characterStage;  // world models of the characters
    engine::Handle<engine::GameObject> gunStage;        // world models of the guns
    // Where the character models stand: in the middle behind the home screen, beside the list
    // behind the character screen, so the list never covers the hero.
    engine::Vec3 homeSpot{0.0f};
    engine::Vec3 listSpot{0.0f};

    // "Home", "Characters" or "Guns"; any other name changes nothing.
    void OpenScreen(std::string name);
    void OpenQuitPanel();
    void CloseQuitPanel();
    void LateUpdate() override;
};
