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
        auto* g = ComponentCast<const Graphic>(c.get());
        if (!g || !g->alive() || !g->enabled()) continue;
        if (g->raycastTarget) return true;
        drawn = true;
    }
    if (drawn) return false;
    for (const auto& c : o->components()) {
        auto* s = ComponentCast<const Selectable>(c.get());
        if (s && s->alive() && s->enabled()) return true;
    }
    return false;
}

// Last drawn first: later children before earlier ones, children before their parent.
GameObject* HitIn(GameObject* o, const Rect& parent, Vec2 p) {
    if (!o->alive() || !o->activeInHierarchy()) return nullptr;
    const Canvas* canvas = o->GetComponent<Canvas>();
    if (canvas && !canvas->enabled()) return nullptr;
    const RectTransform* rt = canvas ? nullptr : o->GetComponent<RectTransform>();
    const Rect r = canvas ? Canvas::ReferenceRect() : rt ? rt->RectIn(parent) : parent;
    const auto& kids = o->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (GameObject* hit = HitIn(*it, r, p)) return hit;
    return TakesHits(o) && r.Contains(p) ? o : nullptr;
}

// Where a pressable button sits in hit order: its canvas's place among the shown ones, then
// the sibling numbers from that canvas down to it (so a parent comes before its children).
struct ButtonPlace {
    size_t canvas = 0;
    std::vector<size_t> path;
    Button* button = nullptr;
};

// Climbs from the button to its outermost canvas; false when it is not on a shown canvas.
bool PlaceOf(Button* b, const std::vector<Canvas*>& canvases, ButtonPlace& out) {
    out.path.clear();
    out.button = b;
    const GameObject* outermost = nullptr;
    size_t depthThere = 0;
    for (const GameObject* o = b->gameObject(); o; o = o->parent()) {
        if (!o->alive() || HiddenCanvas(o)) return false;
        if (o->GetComponent<Canvas>()) {
            outermost = o;
            depthThere = out.path.size();
        }
        if (const GameObject* up = o->parent()) {
            const auto& kids = up->children();
            out.path.push_back(static_cast<size_t>(std::find(kids.begin(), kids.end(), o) - kids.begin()));
        }
    }
    if (!outermost) return false;
    auto at = std::find_if(canvases.begin(), canvases.end(),
                           [&](const Canvas* c) { return c->gameObject() == outermost; });
    if (at == canvases.end()) return false;
    out.canvas = static_cast<size_t>(at - canvases.begin());
    out.path.resize(depthThere);  // the steps above the canvas do not count
    std::reverse(out.path.begin(), out.path.end());
    return true;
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

// The shown canvases in hit order, worked out again only when the world's shape or an order
// changed: the bot looks at every button several times a frame.
struct CanvasOrder {
    uint64_t world = 0;
    uint64_t version = 0;
    std::vector<Canvas*> canvases;
    std::vector<int> orders;  // each one's sortingOrder when worked out
};

const std::vector<Canvas*>& ShownCanvases(const World& world) {
    static CanvasOrder memo;
    if (memo.world == world.serial() && memo.version == world.structureVersion()) {
        bool same = true;
        for (size_t i = 0; i < memo.canvases.size() && same; ++i)
            same = memo.canvases[i]->sortingOrder == memo.orders[i];
        if (same) return memo.canvases;
    }
    std::vector<Canvas*> out;
    for (Component* c : world.InstancesOf<Canvas>()) {
        if (!World::Counts(c, false)) continue;
        GameObject* above = c->gameObject()->parent();
        if (above && above->GetComponentInParent<Canvas>()) continue;  // drawn with its outer canvas
        out.push_back(ComponentCast<Canvas>(c));
    }
    std::reverse(out.begin(), out.end());  // among equal orders the later canvas is on top
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    memo.world = world.serial();
    memo.version = world.structureVersion();
    memo.canvases = std::move(out);
    memo.orders.clear();
    for (const Canvas* c : memo.canvases) memo.orders.push_back(c->sortingOrder);
    return memo.canvases;
}

}  // namespace

std::vector<Canvas*> EventSystem::CanvasesTopFirst(const World& world) { return ShownCanvases(world); }

GameObject* EventSystem::Raycast(const World& world, Vec2 p) {
    for (Canvas* c : ShownCanvases(world))
        if (GameObject* hit = HitIn(c->gameObject(), Canvas::ReferenceRect(), p)) return hit;
    return nullptr;
}

GameObject* EventSystem::ReceiverOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (IsA<Selectable>(c.get()) && c->alive()) return o;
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
    const std::vector<Canvas*>& canvases = ShownCanvases(world);
    std::vector<ButtonPlace> places;
    ButtonPlace place;
    for (Component* c : world.InstancesOf<Button>()) {
        if (!c->alive()) continue;
        Button* b = ComponentCast<Button>(c);
        if (!b->gameObject()->alive() || !b->IsInteractable()) continue;
        if (PlaceOf(b, canvases, place)) places.push_back(place);
    }
    // The list is in creation order, so buttons on one object keep the order they were added.
    std::stable_sort(places.begin(), places.end(), [](const ButtonPlace& a, const ButtonPlace& b) {
        return a.canvas != b.canvas ? a.canvas < b.canvas : a.path < b.path;
    });
    std::vector<Button*> out;
    out.reserve(places.size());
    for (const ButtonPlace& p : places) out.push_back(p.button);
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
