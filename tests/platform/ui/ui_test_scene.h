// Small widget trees for the UI tests.
#pragma once

#include <string>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ui_test {

inline engine::GameObject* MakeCanvas(engine::World& w, const std::string& name, int order = 0) {
    engine::GameObject* o = w.CreateObject(name);
    o->AddComponent<engine::Canvas>()->sortingOrder = order;
    return o;
}

// A widget of `size` whose top-left corner is at `topLeft` inside its parent's rect.
inline engine::GameObject* MakeBox(engine::World& w, const std::string& name, engine::GameObject* parent,
                                   engine::Vec2 topLeft, engine::Vec2 size, bool image = true) {
    engine::GameObject* o = w.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchor({0.0f, 0.0f});
    rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = topLeft;
    rt->sizeDelta = size;
    if (image) o->AddComponent<engine::Image>();
    return o;
}

}  // namespace ui_test
