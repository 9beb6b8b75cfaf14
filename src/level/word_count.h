// Counts the letters still missing on a letter level and wins it when none is left.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

class WordCount : public engine::Component {
    COMPONENT(WordCount)
public:
    int32_t totalWords = 0;  // letters to collect, set in the scene
    bool completed = false;

    void Update() override;
};
