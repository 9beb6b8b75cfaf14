/*
 * Turns a written name into a live object in two stages. ParseRef looks only at the text, then
 * Resolve finds the registered type and indexes into the list LiveInstances builds from the world
 * at that moment. Failures come back as a reason in `error`, worded for the script's author.
 */
#include "app/driver/names.h"

#include <algorithm>

#include "app/driver/numbers.h"

namespace driver {

std::optional<MemberRef> ParseRef(std::string_view word, bool member, std::string& error) {
    const std::string_view expected = member ? "COMP.NAME" : "COMP";
    auto fail = [&]() -> std::optional<MemberRef> {
        error = "expected " + std::string(expected) + ", got '" + std::string(word) + "'";
        return std::nullopt;
    };
    MemberRef ref;
    std::string_view rest = word;
    const size_t dot = rest.find('.');
    // With no dot, substr(0, npos) takes the whole word. Enemy#2.health splits into head Enemy#2
    // and member health, then into type Enemy and index 2.
    std::string_view head = rest.substr(0, dot);
    if (dot != std::string_view::npos) {
        if (!member) return fail();
        ref.member = std::string(rest.substr(dot + 1));
        if (ref.member.empty() || ref.member.find('.') != std::string::npos) return fail();
    } else if (member) {
        return fail();
    }
    const size_t hash = head.find('#');
    ref.type = std::string(head.substr(0, hash));
    if (ref.type.empty()) return fail();
    if (hash != std::string_view::npos) {
        std::string_view digits = head.substr(hash + 1);
        // ParseInt32 accepts a sign, so this test keeps out #-1 and #+1; Resolve relies on the
        // index never being negative. A number too large for 32 bits still fails in the parse.
        const bool allDigits = !digits.empty() &&
                               std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        auto n = allDigits ? ParseInt32(digits) : std::nullopt;
        if (!n) {
            error = "bad instance number in '" + std::string(word) + "'";
            return std::nullopt;
        }
        ref.index = *n;
        ref.indexed = true;
    }
    return ref;
}

std::vector<engine::Component*> LiveInstances(const engine::World& world, std::string_view type) {
    const auto scenes = world.loadedScenes();
    std::vector<engine::Component*> out;
    // Skipped components take no number: once instance 0 dies, the former 1 answers to #0, so an
    // index should not be carried over frames.
    for (engine::Component* c : world.ComponentsNamed(type)) {
        const engine::GameObject* o = c->gameObject();
        if (o && o->alive() && std::find(scenes.begin(), scenes.end(), o->scene()) != scenes.end()) out.push_back(c);
    }
    return out;
}

bool Resolve(const engine::World& world, const MemberRef& ref, Resolved& out, std::string& error) {
    out = {};
    out.type = engine::Reflection::Find(ref.type);
    if (!out.type) {
        error = "unknown component " + ref.type;
        return false;
    }
    if (out.type->isStatic) {
        // A static holder accepts #0 as the same as no number, and leaves `target` null.
        if (ref.indexed && ref.index != 0) {
            error = ref.type + " is a static holder and has no instance #" + std::to_string(ref.index);
            return false;
        }
        return true;
    }
    const auto live = LiveInstances(world, ref.type);
    // Also catches a name without #N when nothing lives, since its index is 0. With two live,
    // Enemy#2 fails as "no live Enemy#2 (2 live)".
    if (static_cast<size_t>(ref.index) >= live.size()) {
        error = live.empty() ? "no live " + ref.type
                             : "no live " + ref.type + "#" + std::to_string(ref.index) + " (" +
                                   std::to_string(live.size()) + " live)";
        return false;
    }
    out.target = live[ref.index];
    return true;
}

}  // namespace driver
