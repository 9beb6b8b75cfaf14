// The victory character shown after a win: plays the victory sound, picks one of two poses
// and, from then on, keeps the game at normal speed (the kill's slow motion ends here) except
// while a pop-up holds it frozen.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class EnableRandomPlayerAtVictory : public engine::Component {
    COMPONENT(EnableRandomPlayerAtVictory)
public:
    std::vector<engine::Handle<engine::GameObject>> objs;  // the victory poses, at least two

    void Start() override;
    void Update() override;
};
