// The character grid's unlock look for the first entries, refreshed whenever the grid opens.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class CharacterSelection : public engine::Component {
    COMPONENT(CharacterSelection)
public:
    std::vector<engine::Handle<engine::GameObject>> LockedCharacters;  // by character index
    std::vector<engine::Handle<engine::GameObject>> UnlockedCharacters;

    void OnEnable() override;
};
