// The character list's one-time preview: it scrolls from where it starts to one end, back to
// the other, and stops.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Scrollbar;
}

class CharacterSelectionListner : public engine::Component {
    COMPONENT(CharacterSelectionListner)
public:
    engine::Handle<engine::GameObject> ScrollBarVertical;  // carries the list's scroll bar
    float previewSpeed = 0.5f;                             // scroll-bar units per second
    engine::Handle<engine::Scrollbar> scrollBar;           // found on enabling
    bool stopPreviewMinus = false;
    bool stopPreviewPlus = false;
    int32_t valueindicator = 0;  // the turning point

    void OnEnable() override;
    void Update() override;
};
