/*
 * Plays a short scroll preview by moving a scroll bar a little each frame, down to 0 and then up
 * to 1. The two stop flags and the turning point carry the progress from frame to frame; once both
 * flags are set, the bar is written back with the value just read.
 */
#include "menu/character_selection_listner.h"

#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/ui/scrollbar.h"

void CharacterSelectionListner::OnEnable() {
    if (auto* o = ScrollBarVertical.get()) scrollBar = o->GetComponent<engine::Scrollbar>();
}

void CharacterSelectionListner::Update() {
    auto* bar = scrollBar.get();
    if (!bar) return;
    const float step = previewSpeed * engine::Time::deltaTime();
    float v = bar->value();
    if (!stopPreviewMinus) v -= step;
    // Raising the turning point from 0 to 1 keeps this condition true all the way up, until a step
    // reaches 1 and sets the second flag.
    if (v <= static_cast<float>(valueindicator) && !stopPreviewPlus) {
        stopPreviewMinus = true;
        v += step;
        valueindicator = 1;
        if (v >= 1.0f) stopPreviewPlus = true;
    }
    bar->SetValue(v);
}

REFLECT(CharacterSelectionListner) {
    r.Field("ScrollBarVertical", &CharacterSelectionListner::ScrollBarVertical);
    r.Field("previewSpeed", &CharacterSelectionListner::previewSpeed);
    r.Field("scrollBar", &CharacterSelectionListner::scrollBar);
    r.Field("stopPreviewMinus", &CharacterSelectionListner::stopPreviewMinus);
    r.Field("stopPreviewPlus", &CharacterSelectionListner::stopPreviewPlus);
    r.Field("valueindicator", &CharacterSelectionListner::valueindicator);
}
