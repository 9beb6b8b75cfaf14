// Every frame: paints its first sprite red, renames the marked reference object and drifts
// backwards. Also a timed routine of log steps and two list queries.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

class Q2Script : public engine::Component {
    COMPONENT(Q2Script)
public:
    void Update() override;
    // Five log steps over 6 s of game time; start it with StartCoroutine.
    engine::Routine RunOverTime();
    // Logs the "0-" entries of a small list, then its last two entries.
    void DataQueries();
};
