// The loading screen routine, shared by the three owners that load scenes behind it (the
// start-up object, the main menu and the level panels): it starts an asynchronous load and,
// every frame until the load is done, shows its progress on a bar and as "LOADING... N%".
#pragma once

#include <memory>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

struct LoadingView {
    float fill;        // the bar's fill amount, 0..1
    std::string text;  // "LOADING... " + whole percent + "%"
};

// The platform reports 0 to 0.9 while loading; dividing by 0.9 makes the bar full and the
// number 100 once loading itself is complete.
LoadingView LoadingViewFor(float progress);

// `operation` is the owner's field: it keeps the handle of the last load started.
engine::Routine LoadingRoutine(std::string sceneName, engine::Handle<engine::Image> loadingBar,
                               engine::Handle<engine::Text> loadingText,
                               std::shared_ptr<engine::AsyncOperation>& operation);
