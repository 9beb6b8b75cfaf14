/*
 * Requests a scene by name and sets the time scale to 1 only if the request succeeds.
 */
#include "merge/merge_scene_loader.h"

#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

void MergeSceneLoader::LoadScene(std::string sceneName) {
    if (engine::SceneManager::LoadScene(sceneName)) engine::Time::SetTimeScale(1.0f);
}

REFLECT(MergeSceneLoader) { r.Op("LoadScene", &MergeSceneLoader::LoadScene); }
