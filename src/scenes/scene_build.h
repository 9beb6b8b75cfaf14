// The small builders the scene files write their content with: objects placed in the world,
// their meshes and box colliders; the widget kit (places, rows, columns, grids and anchors;
// panels, pictures, labels and buttons); typed button bindings; and the colours more than one
// scene draws with. Canvas units, y down.
//
// All inline: several suites compile one scene's builder into themselves, without the scenes
// library, and this header must be all they need besides it.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/renderers.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/edge_anchors.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/spinner.h"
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

// ================================================================ the widget kit
//
// A widget is written as a definition with designated initializers; what it leaves out takes
// the default:
//
//     AddButton(bar, {.name = "BackBtn", .place = {.at = {20, 10}, .size = {130, 60}},
//                     .caption = "BACK", .color = kMenuButtonColor});
//
// Places come from rows, columns and grids where widgets repeat, and from anchors where a
// widget keeps to an edge or the centre of its parent.

// Points of a rect, 0..1 from its top left.
inline constexpr Vec2 kTopLeft{0.0f, 0.0f};
inline constexpr Vec2 kTopCentre{0.5f, 0.0f};
inline constexpr Vec2 kTopRight{1.0f, 0.0f};
inline constexpr Vec2 kLeftCentre{0.0f, 0.5f};
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kRightCentre{1.0f, 0.5f};
inline constexpr Vec2 kBottomLeft{0.0f, 1.0f};
inline constexpr Vec2 kBottomCentre{0.5f, 1.0f};
inline constexpr Vec2 kBottomRight{1.0f, 1.0f};

// Where a widget sits in its parent: the point `anchor` of its own rect lies `at` from the
// same point of the parent's rect. Anchored kTopRight with `at` {-20, 10}, its top-right
// corner stays 20 in from the parent's right edge and 10 down from its top, whatever the
// parent's width. `fill`: it covers its parent instead.
struct Place {
    Vec2 anchor = kTopLeft;
    Vec2 at{0.0f, 0.0f};
    Vec2 size{0.0f, 0.0f};
    bool fill = false;
};
inline constexpr Place kFill{.fill = true};

// Top-left corner `at`, the way layouts are drawn up; centred `offset` from the parent's centre.
inline constexpr Place TopLeft(Vec2 at, Vec2 size) { return {.at = at, .size = size}; }
inline constexpr Place Centred(Vec2 offset, Vec2 size) { return {.anchor = kCentre, .at = offset, .size = size}; }

// Cells of one size in rows of `columns`, `gap` apart, the first one's top-left corner at
// `origin`; cell i is in row i / columns, column i % columns.
struct Grid {
    Vec2 origin{0.0f, 0.0f};
    Vec2 cell{0.0f, 0.0f};
    Vec2 gap{0.0f, 0.0f};
    int columns = 1;

    Vec2 At(int i) const {
        return origin + Vec2(static_cast<float>(i % columns) * (cell.x + gap.x),
                             static_cast<float>(i / columns) * (cell.y + gap.y));
    }
    Place operator[](int i) const { return TopLeft(At(i), cell); }
};
inline constexpr int kOneRow = 1 << 20;  // columns of a grid that never wraps
inline constexpr Grid Row(Vec2 origin, Vec2 cell, float gap = 0.0f) {
    return {.origin = origin, .cell = cell, .gap = {gap, 0.0f}, .columns = kOneRow};
}
inline constexpr Grid Column(Vec2 origin, Vec2 cell, float gap = 0.0f) {
    return {.origin = origin, .cell = cell, .gap = {0.0f, gap}, .columns = 1};
}

inline GameObject* Widget(GameObject* parent, const std::string& name, const Place& place) {
    GameObject* o = NewObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    if (place.fill) {
        rect->Stretch();
        return o;
    }
    rect->SetAnchor(place.anchor);
    rect->pivot = place.anchor;
    rect->anchoredPosition = place.at;
    rect->sizeDelta = place.size;
    return o;
}

// The older spellings of a place, kept for the scene parts written with them.
inline GameObject* AnchoredWidget(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size) {
    return Widget(parent, name, Place{.anchor = anchor, .at = at, .size = size});
}
inline GameObject* Widget(GameObject* parent, const std::string& name, Vec2 at, Vec2 size) {
    return Widget(parent, name, TopLeft(at, size));
}
inline GameObject* CentredWidget(GameObject* parent, const std::string& name, Vec2 offset, Vec2 size) {
    return Widget(parent, name, Centred(offset, size));
}
inline GameObject* FullWidget(GameObject* parent, const std::string& name) { return Widget(parent, name, kFill); }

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

// A widget of its own: a window, a bar, a row, a group. With a colour it shows a picture (an
// empty sprite draws a plain rectangle); one that takes hits keeps taps from what lies beneath.
struct PanelDef {
    std::string name;
    Place place = kFill;
    std::string sprite;
    std::optional<Color> color;
    bool takesHits = false;
};
inline GameObject* AddPanel(GameObject* parent, const PanelDef& def) {
    GameObject* o = Widget(parent, def.name, def.place);
    if (def.color) Picture(o, def.sprite, *def.color, def.takesHits);
    return o;
}

struct PictureDef {
    std::string name;
    Place place = kFill;
    std::string sprite;
    Color color = kWhite;
    bool keepAspect = false;  // the sprite keeps its proportions inside the place
    bool takesHits = false;
};
inline engine::Image* AddPicture(GameObject* parent, const PictureDef& def) {
    engine::Image* image = Picture(Widget(parent, def.name, def.place), def.sprite, def.color, def.takesHits);
    if (def.keepAspect) image->preserveAspect = true;
    return image;
}

// A loading screen's ring of dots, turning by real time from the first frame on.
inline GameObject* AddSpinner(GameObject* parent, const Place& place, Color color) {
    GameObject* o = Widget(parent, "Spinner", place);
    Picture(o, "spinner", color);
    o->GetComponent<engine::RectTransform>()->SetPivotInPlace({0.5f, 0.5f});  // turns about its middle
    o->AddComponent<engine::Spinner>();
    return o;
}

struct LabelDef {
    std::string name = "Label";
    Place place = kFill;
    std::string text;
    int fontSize = 24;
    Color color = kWhite;
    bool bold = false;
    engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
};
inline engine::Text* AddLabel(GameObject* parent, const LabelDef& def) {
    return Label(Widget(parent, def.name, def.place), def.text, def.fontSize, def.color, def.bold, def.align);
}

// A button: a tinted face that takes taps, an optional icon on its left and a bold white
// caption in the rest. Bind it with Bind().
struct ButtonDef {
    std::string name;
    Place place;
    std::string caption;  // none: no caption widget
    Color color = kWhite;
    std::string sprite = "button";
    int fontSize = 0;                   // 0: 40% of the button's height
    std::string icon;                   // kept in proportion, 60% of the height, a quarter in
    std::string captionName = "Label";  // the caption widget's name
};
inline engine::Button* AddButton(GameObject* parent, const ButtonDef& def) {
    GameObject* o = Widget(parent, def.name, def.place);
    Picture(o, def.sprite, def.color, true);
    auto* button = o->AddComponent<engine::Button>();
    const Vec2 size = def.place.size;
    const int fontSize = def.fontSize > 0 ? def.fontSize : static_cast<int>(size.y * 0.4f);
    if (def.icon.empty()) {
        if (!def.caption.empty())
            AddLabel(o, {.name = def.captionName, .text = def.caption, .fontSize = fontSize, .bold = true});
        return button;
    }
    const float side = size.y * 0.6f;
    AddPicture(o, {.name = "Icon",
                   .place = TopLeft({size.y * 0.25f, (size.y - side) / 2.0f}, {side, side}),
                   .sprite = def.icon,
                   .keepAspect = true});
    const float textLeft = size.y * 0.25f + side;
    if (!def.caption.empty())
        AddLabel(o, {.name = def.captionName,
                     .place = TopLeft({textLeft, 0.0f}, {size.x - textLeft, size.y}),
                     .text = def.caption,
                     .fontSize = fontSize,
                     .bold = true});
    return button;
}

// ================================================================ bindings

// Every binding the scenes built so far could not make, as log lines; a test builds every
// scene and expects none.
inline std::vector<std::string>& BindingFaults() {
    static std::vector<std::string> faults;
    return faults;
}

// Binds `event` (a button's click, a death event) of the scene object `owner` to the member
// operation `op` of `target`, e.g. `&Menu_Manager::goToGame`. The binding carries the name the
// operation is registered by, as an editor's binding does, and the driver and the inspector
// read that name. An operation not registered for the target's type, or an argument where it
// takes none (or none where it takes one), would make a dead button: it is left out, with a
// log line naming the object and the type, and kept in BindingFaults().
template <class Event, class T, class M>
bool BindOp(Event& event, const GameObject* owner, T* target, M op, engine::Value arg = {}) {
    static_assert(std::is_member_function_pointer_v<M>, "bind a member operation: &Type::Operation");
    const engine::OpInfo* info = target ? engine::Reflection::OpOf(target->TypeName(), op) : nullptr;
    std::string fault;
    if (!target)
        fault = "is bound to an operation of no component";
    else if (!info)
        fault = "is bound to an operation of " + std::string(target->TypeName()) + " that is not registered";
    else if (info->takesArgument == arg.isNull())
        fault = "binds " + std::string(target->TypeName()) + "." + info->name +
                (info->takesArgument ? " without its argument" : " with an argument it does not take");
    if (!fault.empty()) {
        const std::string line = "Scene: '" + (owner ? owner->path() : std::string("?")) + "' " + fault +
                                 "; the binding is left out.";
        engine::Log(line);
        BindingFaults().push_back(line);
        return false;
    }
    event.Bind(target, info->name, std::move(arg));
    return true;
}

// The name member operation `op` of T is registered by, for what calls operations by name:
// an animation clip's event reaches every component of its object that registers that name.
// Empty, with a fault as above, when T registers none for it.
template <class T, class M>
std::string OpName(M op) {
    static_assert(std::is_member_function_pointer_v<M>, "name a member operation: &Type::Operation");
    if (const engine::OpInfo* info = engine::Reflection::OpOf(T::kTypeName, op)) return info->name;
    const std::string line = "Scene: an animation event names an operation of " + std::string(T::kTypeName) +
                             " that is not registered; the event calls nothing.";
    engine::Log(line);
    BindingFaults().push_back(line);
    return {};
}

// Binds a click of `button` to the member operation `op` of `target`; returns the button.
template <class T, class M>
engine::Button* Bind(engine::Button* button, T* target, M op, engine::Value arg = {}) {
    BindOp(button->onClick, button->gameObject(), target, op, std::move(arg));
    return button;
}

}  // namespace scenes
