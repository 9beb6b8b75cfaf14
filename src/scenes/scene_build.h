// The small builders the scene files write their content with: objects placed in the world,
// their meshes and box colliders, widgets placed on the canvas, pictures and labels, button
// bindings, and the colours more than one scene draws with. Canvas units, y down.
//
// All inline: several suites compile one scene's builder into themselves, without the scenes
// library, and this header must be all they need besides it.
#pragma once

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/renderers.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/edge_anchors.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace scenes {

// The engine's words every scene file is written in.
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kGold{0.98f, 0.8f, 0.2f, 1.0f};
inline constexpr Color kHudBack{0.0f, 0.0f, 0.0f, 0.45f};  // behind the level HUD's counters

// ================================================================ the world

inline GameObject* NewObject(const std::string& name, GameObject* parent = nullptr) {
    return engine::World::Current().CreateObject(name, parent);
}

// An object at `at` in its parent, turned by the Euler angles `euler` (degrees).
inline GameObject* Placed(const std::string& name, GameObject* parent, const Vec3& at, const Vec3& euler) {
    GameObject* o = NewObject(name, parent);
    o->transform.localPosition = at;
    o->transform.SetLocalEulerAngles(euler);
    return o;
}

// An object at `at` in its parent, turned `yaw` degrees about the vertical.
inline GameObject* Placed(const std::string& name, GameObject* parent, const Vec3& at, float yaw = 0.0f) {
    return Placed(name, parent, at, Vec3(0.0f, yaw, 0.0f));
}

inline engine::MeshRenderer* Mesh(GameObject* o, engine::Shape shape, const Vec3& size, const Color& color,
                                  const Vec3& offset = Vec3(0.0f)) {
    auto* mesh = o->AddComponent<engine::MeshRenderer>();
    mesh->shape = shape;
    mesh->size = size;
    mesh->offset = offset;
    mesh->material.color = color;
    return mesh;
}

inline engine::BoxCollider* Box(GameObject* o, const Vec3& size, const Vec3& center = Vec3(0.0f),
                                bool trigger = false) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = trigger;
    return box;
}

// ================================================================ widgets

// A widget whose `anchor` point (0..1 of its own rect) sits `at` from the same point of its
// parent's rect.
inline GameObject* AnchoredWidget(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject* o = NewObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetAnchor(anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return o;
}

// A widget whose top-left corner sits at `at` inside its parent.
inline GameObject* Widget(GameObject* parent, const std::string& name, Vec2 at, Vec2 size) {
    return AnchoredWidget(parent, name, {0.0f, 0.0f}, at, size);
}

// A widget placed by its centre, `offset` from its parent's centre.
inline GameObject* CentredWidget(GameObject* parent, const std::string& name, Vec2 offset, Vec2 size) {
    return AnchoredWidget(parent, name, {0.5f, 0.5f}, offset, size);
}

// A widget covering its parent.
inline GameObject* FullWidget(GameObject* parent, const std::string& name) {
    GameObject* o = NewObject(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

// A picture (an empty sprite draws a plain rectangle) on `o`; it takes taps only when asked.
inline engine::Image* Picture(GameObject* o, const std::string& sprite, Color color, bool takesHits = false) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = takesHits;
    return image;
}

inline engine::Text* Label(GameObject* o, const std::string& text, int fontSize, Color color = kWhite,
                           bool bold = false, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = align;
    return label;
}

// A label on a new widget placed as Widget() places it.
inline engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
                           int fontSize, Color color = kWhite, bool bold = false,
                           engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    return Label(Widget(parent, name, at, size), text, fontSize, color, bold, align);
}

// The same in bold: the captions, titles and counters of the level screens.
inline engine::Text* BoldLabel(GameObject* o, const std::string& text, int fontSize, Color color = kWhite) {
    return Label(o, text, fontSize, color, true);
}

inline engine::Text* BoldLabel(GameObject* parent, const std::string& name, const std::string& text, Vec2 at,
                               Vec2 size, int fontSize, Color color = kWhite) {
    return Label(parent, name, text, at, size, fontSize, color, true);
}

// Binds a click of `button` to the operation `op` of `target`; returns the button.
inline engine::Button* Bind(engine::Button* button, engine::Component* target, const std::string& op,
                            engine::Value arg = {}) {
    button->onClick.Bind(target, op, std::move(arg));
    return button;
}

}  // namespace scenes
