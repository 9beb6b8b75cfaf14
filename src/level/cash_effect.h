// A coin burst: it rings the coin sound when it appears (if sounds are on) and removes itself
// 1.2 s later.
#pragma once

#include "platform/core/component.h"

class CashEffect : public engine::Component {
    COMPONENT(CashEffect)
public:
    void OnEnable() override;
};
