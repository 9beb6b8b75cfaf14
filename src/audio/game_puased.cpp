/*
 * Carries out the three ways of leaving the pause panel. Each sets the time scale back to 1, then
 * either destroys the panel or shows an ad and asks for a scene. The ad and scene links are tested
 * separately, so a missing ad manager does not block the scene change.
 */
#include "audio/game_puased.h"

#include "audio/pause_exits.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "profile/constant.h"

void GamePuased::Handle_CloseBtn() {
    engine::Time::SetTimeScale(1.0f);
    engine::Destroy(gameObject());
}

void GamePuased::GoToHome() {
    // These are static values that outlive the panel, so they are reset before the menu is
    // requested.
    Constant::GunSkinActive = false;
    engine::Time::SetTimeScale(1.0f);
    Constant::NextLevel = 0;
    if (auto* ads = InterstitialPlacement::ads.get()) ads->ShowInterstitial("Settings_Home");
    if (auto* panels = SceneLoading::panels.get()) panels->LoadSceneAsync("Menu");
}

void GamePuased::RestartGame() {
    engine::Time::SetTimeScale(1.0f);
    if (auto* ads = InterstitialPlacement::ads.get()) ads->ShowInterstitial("Settings_Restart");
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // Without an active scene the index is -1, which matches neither level below, so nothing is
    // loaded.
    const int index = active ? active->buildIndex() : -1;
    // Build index 3 is "NewGame", 2 is "Game"; anywhere else there is no level to restart.
    SceneLoading* panels = SceneLoading::panels.get();
    if (!panels) return;
    if (index == 3)
        panels->LoadSceneAsync("NewGame");
    else if (index == 2)
        panels->LoadSceneAsync("Game");
}

REFLECT(GamePuased) {
    r.Op("Handle_CloseBtn", &GamePuased::Handle_CloseBtn);
    r.Op("GoToHome", &GamePuased::GoToHome);
    r.Op("RestartGame", &GamePuased::RestartGame);
}
