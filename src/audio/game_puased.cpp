#include "audio/game_puased.h"

#include "audio/scene_links.h"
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
    Constant::GunSkinActive = false;
    engine::Time::SetTimeScale(1.0f);
    Constant::NextLevel = 0;
    scene_links::CallOnShared("IronSourceAdsManager", "ShowInterstitial", "Settings_Home");
    scene_links::CallOnShared("UI_Manager", "LoadSceneAsync", "Menu");
}

void GamePuased::RestartGame() {
    engine::Time::SetTimeScale(1.0f);
    scene_links::CallOnShared("IronSourceAdsManager", "ShowInterstitial", "Settings_Restart");
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    const int index = active ? active->buildIndex() : -1;
    // Build index 3 is "NewGame", 2 is "Game"; anywhere else there is no level to restart.
    if (index == 3)
        scene_links::CallOnShared("UI_Manager", "LoadSceneAsync", "NewGame");
    else if (index == 2)
        scene_links::CallOnShared("UI_Manager", "LoadSceneAsync", "Game");
}

REFLECT(GamePuased) {
    r.Op("Handle_CloseBtn", &GamePuased::Handle_CloseBtn);
    r.Op("GoToHome", &GamePuased::GoToHome);
    r.Op("RestartGame", &GamePuased::RestartGame);
}
