/*
 * Takes a snapshot of the buttons and bindings the event system reports, noting for each whether a
 * tap at its centre would reach it, and then searches that snapshot. LookAtButtons builds the list
 * and the Find functions scan it in its own order, so the first match wins. They return pointers
 * into the caller's vector, which must stay alive and unchanged while a result is in use. Tap goes
 * back to the event system, so its answer reflects the screen at that moment, not the snapshot.
 */
#include "app/autoplay/finger.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace autoplay {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool SameArg(const engine::Value& a, const engine::Value& b) {
    // Two values that both read as integers are compared as numbers; otherwise both need a text
    // form, and a value without one matches nothing.
    if (auto x = engine::AsInt(a), y = engine::AsInt(b); x && y) return *x == *y;
    auto x = engine::AsText(a), y = engine::AsText(b);
    return x && y && *x == *y;
}

// An object counts as under itself, and a null object is under nothing.
bool IsUnder(const engine::GameObject* o, const engine::GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

std::vector<Tappable> LookAtButtons(engine::World& world) {
    std::vector<Tappable> out;
    for (const auto& b : engine::EventSystem::PressableBindings(world)) {
        Tappable t;
        t.button = b.button;
        t.bind = b.bind;
        t.arg = b.arg;
        engine::GameObject* self = b.button->gameObject();
        t.point = engine::RectOf(self).center();
        // The very hit test a tap goes through: the ads over the screen cover buttons too.
        const engine::PressReach reach = engine::EventSystem::Reach(world, t.point);
        t.covered = reach.receiver != self;
        // Raycast is asked only when Reach names no cover of its own; otherwise cover stays null,
        // and FindCloser has nothing to climb from.
        t.cover = t.covered && reach.cover.empty() ? engine::EventSystem::Raycast(world, t.point) : nullptr;
        out.push_back(std::move(t));
    }
    return out;
}

const Tappable* FindTappable(const std::vector<Tappable>& buttons, std::string_view bind, const engine::Value* arg) {
    for (const Tappable& t : buttons)
        if (!t.covered && t.bind == bind && (!arg || SameArg(t.arg, *arg))) return &t;
    return nullptr;
}

const Tappable* FindAny(const std::vector<Tappable>& buttons, std::string_view bind, const engine::Value* arg) {
    for (const Tappable& t : buttons)
        if (t.bind == bind && (!arg || SameArg(t.arg, *arg))) return &t;
    return nullptr;
}

bool ClosesSomething(std::string_view bind) {
    const size_t dot = bind.find('.');
    // Only the part after the first dot is searched, so a type name can't make a button look like
    // a closer. "UI_Manager.Handler_Fail_NoThanks" becomes "handler_fail_nothanks", which contains
    // "nothanks".
    const std::string op = Lower(dot == std::string_view::npos ? bind : bind.substr(dot + 1));
    static constexpr std::array<std::string_view, 6> kWords = {"close",    "cross",     "back",
                                                               "nothanks", "no_thanks", "okay"};
    return std::any_of(kWords.begin(), kWords.end(),
                       [&](std::string_view w) { return op.find(w) != std::string::npos; });
}

const Tappable* FindCloser(const std::vector<Tappable>& buttons, const engine::GameObject* cover) {
    // Climb from what covers the wanted button: the first pop-up level that holds a closing
    // button is the pop-up in the way.
    for (const engine::GameObject* level = cover; level; level = level->parent())
        for (const Tappable& t : buttons)
            if (!t.covered && ClosesSomething(t.bind) && IsUnder(t.button->gameObject(), level)) return &t;
    // Reached when cover is null or no ancestor of it holds an uncovered closer; list order then
    // decides.
    for (const Tappable& t : buttons)
        if (!t.covered && ClosesSomething(t.bind)) return &t;
    return nullptr;
}

const Tappable* FindWayToMenu(const std::vector<Tappable>& buttons) {
    for (const Tappable& t : buttons) {
        if (t.covered) continue;
        // The argument must be exactly "Menu", while "home" may appear in any case and anywhere in
        // the binding, type name included.
        const auto arg = engine::AsText(t.arg);
        if ((arg && *arg == "Menu") || Lower(t.bind).find("home") != std::string::npos) return &t;
    }
    return nullptr;
}

bool Tap(engine::World& world, const Tappable& target) {
    // A null button ends in false before any tap is sent.
    const engine::GameObject* wanted = target.button ? target.button->gameObject() : nullptr;
    return wanted && engine::EventSystem::Tap(world, target.point) == wanted;
}

}  // namespace autoplay
