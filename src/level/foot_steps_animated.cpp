/*
 * Cycles through the child objects with a timer that renews itself: AnimateNow changes the
 * footprint and books its own next call. Disabling cancels the pending call and enabling books a
 * new one, while stepNum keeps the place. The started_ flag stops an enabling that comes before
 * Start from booking a call.
 */
#include "level/foot_steps_animated.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

// Ignores an index out of range, so callers need not check a stepNum set through reflection.
void FootStepsAnimated::Show(int32_t index, bool shown) {
    if (index < 0 || static_cast<size_t>(index) >= footsteps.size()) return;
    if (engine::GameObject* f = footsteps[static_cast<size_t>(index)].get()) f->SetActive(shown);
}

void FootStepsAnimated::Start() {
    footsteps.clear();
    for (engine::GameObject* child : gameObject()->children()) footsteps.emplace_back(child);
    Show(stepNum, true);
    started_ = true;
    Invoke(&FootStepsAnimated::AnimateNow, delay);
}

// The trail runs only while its object is shown, and carries on where it was when shown again.
void FootStepsAnimated::OnEnable() {
    // The check prevents a second pending call, which would make the trail run too fast.
    if (started_ && !IsInvoking(&FootStepsAnimated::AnimateNow)) Invoke(&FootStepsAnimated::AnimateNow, delay);
}

void FootStepsAnimated::OnDisable() { CancelInvoke(&FootStepsAnimated::AnimateNow); }

void FootStepsAnimated::AnimateNow() {
    if (footsteps.empty()) return;  // nothing to show, so nothing to time
    Show(stepNum, false);
    if (stepNum < static_cast<int32_t>(footsteps.size()) - 1) {
        stepNum += 1;
        Show(stepNum, true);
    } else {
        // With three children the next call hides index 0, which is already hidden, and shows
        // index 1.
        stepNum = 0;
    }
    Invoke(&FootStepsAnimated::AnimateNow, delay);
}

REFLECT(FootStepsAnimated) {
    r.Field("footsteps", &FootStepsAnimated::footsteps);
    r.Field("delay", &FootStepsAnimated::delay);
    r.Field("stepNum", &FootStepsAnimated::stepNum);
    r.Op("AnimateNow", &FootStepsAnimated::AnimateNow);
}
