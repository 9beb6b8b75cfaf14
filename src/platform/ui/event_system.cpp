#include "platform/ui/event_system.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/core/handle.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {
namespace {

bool HiddenCanvas(const GameObject* o) {
    const Canvas* c = o->GetComponent<Canvas>();
    return c && !c->enabled();
}

bool TakesHits(const GameObject* o) {
    bool drawn = false;
    for (const auto& c : o->components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->alive() || !g->enabled()) continue;
        if (g->raycastTarget) return true;
        drawn = true;
    }
    if (drawn) return false;
    for (const auto& c : o->components()) {
        auto* s = dynamic_cast<const Selectable*>(c.get());
        if (s && s->alive() && s->enabled()) return true;
    }
    return false;
}

Rect OwnRect(const GameObject* o, const Rect& parent) {
    if (o->GetComponent<Canvas>()) return Canvas::ReferenceRect();
    if (auto* rt = o->GetComponent<RectTransform>()) return rt->RectIn(parent);
    return parent;
}

// Last drawn first: later children before earlier ones, children before their parent.
GameObject* HitIn(GameObject* o, const Rect& parent, Vec2 p) {
    if (!o->alive() || !o->activeInHierarchy() || HiddenCanvas(o)) return nullptr;
    const Rect r = OwnRect(o, parent);
    const auto& kids = o->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (GameObject* hit = HitIn(*it, r, p)) return hit;
    return TakesHits(o) && r.Contains(p) ? o : nullptr;
}

void CollectButtons(GameObject* o, std::vector<Button*>& out) {
    if (!o->alive() || !o->activeInHierarchy() || HiddenCanvas(o)) return;
    for (Button* b : o->GetComponents<Button>())
        if (b->IsInteractable()) out.push_back(b);
    for (GameObject* c : o->children()) CollectButtons(c, out);
}

// Sends one pointer step to every enabled component of an object. A handler may switch
// things off or destroy them, so each component is checked just before its turn.
void Send(GameObject* o, void (Component::*step)(const PointerEvent&), const PointerEvent& e) {
    if (!o || !o->alive()) return;
    std::vector<Handle<Component>> targets;
    for (const auto& c : o->components()) targets.emplace_back(c.get());
    for (const auto& h : targets) {
        Component* c = h.get();
        if (c && c->isActiveAndEnabled()) (c->*step)(e);
    }
}

// A pointer that is down: what it went down on, where, and where it was last.
struct Press {
    Handle<GameObject> receiver;
    Vec2 pressPosition{0.0f};
    Vec2 last{0.0f};
};

// Not a world system: the window's input system feeds presses while the world steps its
// systems, and adding one then would disturb that walk.
std::map<std::pair<const World*, int>, Press>& Presses() {
    static std::map<std::pair<const World*, int>, Press> presses;
    return presses;
}

}  // namespace

std::vector<Canvas*> EventSystem::CanvasesTopFirst(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
        GameObject* above = c->gameObject()->parent();
        if (above && above->GetComponentInParent<Canvas>()) continue;  // drawn with its outer canvas
        out.push_back(c);
    }
    std::reverse(out.begin(), out.end());  // among equal orders the later canvas is on top
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return out;
}

GameObject* EventSystem::Raycast(const World& world, Vec2 p) {
    for (Canvas* c : CanvasesTopFirst(world))
        if (GameObject* hit = HitIn(c->gameObject(), Canvas::ReferenceRect(), p)) return hit;
    return nullptr;
}

GameObject* EventSystem::ReceiverOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (dynamic_cast<Selectable*>(c.get()) && c->alive()) return o;
        if (o->GetComponent<Canvas>()) break;
    }
    return hit;
}

PressReach EventSystem::Reach(const World& world, Vec2 p) {
    if (const ScreenCover* cover = world.GetSystem<ScreenCover>()) {
        std::string name = cover->CoverAt(p);
        if (!name.empty()) return {std::move(name), nullptr};
    }
    GameObject* hit = Raycast(world, p);
    return {{}, hit ? ReceiverOf(hit) : nullptr};
}

bool EventSystem::Reaches(const World& world, const Button& button) {
    const GameObject* self = button.gameObject();
    return self && Reach(world, RectOf(self).center()).receiver == self;
}

void EventSystem::PointerDown(World& world, Vec2 p, int pointerId) {
    PressReach reach = Reach(world, p);
    if (!reach.cover.empty()) {
        Presses().erase({&world, pointerId});  // nothing beneath hears of this press
        if (ScreenCover* cover = world.GetSystem<ScreenCover>()) cover->Press(p);
        return;
    }
    GameObject* receiver = reach.receiver;
    Presses()[{&world, pointerId}] = Press{Handle<GameObject>(receiver), p, p};
    if (receiver) Send(receiver, &Component::OnPointerDown, PointerEvent{p, Vec2(0.0f), pointerId, p});
}

void EventSystem::PointerMove(World& world, Vec2 p, int pointerId) {
    auto it = Presses().find({&world, pointerId});
    if (it == Presses().end()) return;  // hovering is not a thing on phones
    Press& press = it->second;
    const Vec2 delta = p - press.last;
    press.last = p;
    const Vec2 pressedAt = press.pressPosition;
    if (GameObject* receiver = press.receiver.get())
        Send(receiver, &Component::OnPointerDrag, PointerEvent{p, delta, pointerId, pressedAt});
}

void EventSystem::PointerUp(World& world, Vec2 p, int pointerId) {
    auto it = Presses().find({&world, pointerId});
    if (it == Presses().end()) return;
    const Press press = it->second;
    Presses().erase(it);
    GameObject* receiver = press.receiver.get();
    if (!receiver) return;
    const PointerEvent e{p, p - press.last, pointerId, press.pressPosition};
    Send(receiver, &Component::OnPointerUp, e);
    // The up handlers may have changed the screen: look again at what lies under the finger.
    if (press.receiver && Reach(world, p).receiver == receiver) Send(receiver, &Component::OnPointerClick, e);
}

GameObject* EventSystem::Tap(World& world, Vec2 p, int pointerId) {
    Handle<GameObject> receiver(Reach(world, p).receiver);
    PointerDown(world, p, pointerId);
    PointerUp(world, p, pointerId);
    return receiver.get();
}

std::vector<Button*> EventSystem::PressableButtons(const World& world) {
    std::vector<Button*> out;
    for (Canvas* c : CanvasesTopFirst(world)) CollectButtons(c->gameObject(), out);
    return out;
}

std::vector<PressableBinding> EventSystem::PressableBindings(const World& world) {
    std::vector<PressableBinding> out;
    for (Button* b : PressableButtons(world)) {
        const std::string path = b->gameObject()->path();
        for (const auto& binding : b->onClick.bindings())
            if (Component* target = binding.target.get())
                out.push_back({b, std::string(target->TypeName()) + "." + binding.op, binding.arg, path});
    }
    return out;
}

}  // namespace engine
