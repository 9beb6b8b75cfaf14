// What the merge scene's panel buttons are bound to: leaving for another scene by name (the
// menu, or the merge scene again for the next battle). Normal speed comes back first, as the
// battle's debug key may have stopped time.
#pragma once

#include <string>

#include "platform/core/component.h"

class MergeSceneLoader : public engine::Component {
    COMPONENT(MergeSceneLoader)
public:
    // A direct load at the end of the frame; an unknown name changes nothing (and is logged).
    void LoadScene(std::string sceneName);
};
