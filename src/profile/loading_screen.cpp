/*
 * Turns load progress into a bar fill and a caption, and refreshes both once a frame until the
 * operation is done.
 */
#include "profile/loading_screen.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

LoadingView LoadingViewFor(float progress) {
    // Progress 0.45 gives a fill of 0.5 and "50%"; the clamp holds anything above 0.9 at 100%.
    float fraction = std::clamp(progress / 0.9f, 0.0f, 1.0f);
    int percent = static_cast<int>(fraction * 100.0f);  // truncated toward zero
    return {fraction, "LOADING... " + std::to_string(percent) + "%"};
}

engine::Routine LoadingRoutine(std::string sceneName, engine::Handle<engine::Image> loadingBar,
                               engine::Handle<engine::Text> loadingText,
                               std::shared_ptr<engine::AsyncOperation>& operation) {
    operation = engine::SceneManager::LoadSceneAsync(sceneName);
    // The loop waits on this copy, so the owner may replace its field without disturbing it.
    std::shared_ptr<engine::AsyncOperation> op = operation;
    if (!op) co_return;  // not a scene of this game: the scene manager has said so
    while (!op->isDone) {
        LoadingView view = LoadingViewFor(op->progress);
        if (loadingBar) loadingBar->fillAmount = view.fill;
        if (loadingText) loadingText->text = view.text;
        co_await engine::NextFrame{};
    }
}
