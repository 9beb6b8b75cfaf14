/*
 * Screen switches only flip active flags; the per-frame pass then derives both world stages from
 * those flags, so no current-screen value is stored that could go stale.
 */
#include "menu/menu_navigator.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace {
void SetShown(const engine::Handle<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
// An empty handle counts as hidden, and so does a screen whose parent is inactive.
bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

void MenuNavigator::OpenScreen(std::string name) {
    // Must come before the switching: an unknown name would fail all three comparisons below and
    // hide every screen.
    if (name != "Home" && name != "Characters" && name != "Guns") {
        engine::Log("MenuNavigator: no screen named '" + name + "'");
        return;
    }
    SetShown(homeScreen, name == "Home");
    SetShown(characterScreen, name == "Characters");
    SetShown(gunScreen, name == "Guns");
}

void MenuNavigator::OpenQuitPanel() { SetShown(quitPanel, true); }
void MenuNavigator::CloseQuitPanel() { SetShown(quitPanel, false); }

void MenuNavigator::LateUpdate() {
    // The menu controller also switches screens itself (back from a won level, starting a
    // trial), so the showcase follows whatever screen is up.
    const bool guns = Shown(gunScreen);
    SetShown(gunStage, guns);
    // Guns take precedence: with gun and home screens both up, only the gun stage shows. With none
    // up, both stages hide.
    SetShown(characterStage, !guns && (Shown(homeScreen) || Shown(characterScreen)));
    // Rewritten every frame, so a position set elsewhere won't last.
    if (characterStage) characterStage->transform.localPosition = Shown(characterScreen) ? listSpot : homeSpot;
}

REFLECT(MenuNavigator) {
    r.Field("homeScreen", &MenuNavigator::homeScreen);
    r.Field("characterScreen", &MenuNavigator::characterScreen);
    r.Field("gunScreen", &MenuNavigator::gunScreen);
    r.Field("quitPanel", &MenuNavigator::quitPanel);
    r.Field("characterStage", &MenuNavigator::characterStage);
    r.Field("gunStage", &MenuNavigator::gunStage);
    r.Op("OpenScreen", &MenuNavigator::OpenScreen);
    r.Op("OpenQuitPanel", &MenuNavigator::OpenQuitPanel);
    r.Op("CloseQuitPanel", &MenuNavigator::CloseQuitPanel);
}
