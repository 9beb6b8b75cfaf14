// buttons, click, tap, object, tree: the screen as a player sees it and the scene hierarchy.
#include <cmath>
#include <string>

#include "app/driver/commands.h"
#include "app/driver/names.h"
#include "app/driver/numbers.h"
#include "platform/core/screen.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace driver {
namespace {

// Whether a button's bound argument is the one a script wrote.
bool ArgMatches(const engine::Value& arg, const std::string& word) {
    // The type of the bound argument decides how the word is read, so the word 1 can match the
    // integer 1, the float 1, true or the text 1.
    if (auto* i = std::get_if<int32_t>(&arg)) {
        auto v = ParseInteger(word);
        return v && *v == *i;
    }
    if (auto* f = std::get_if<float>(&arg)) {
        // The word is read as a 32-bit float too, so 0.1 matches a bound 0.1f; read as a double it
        // would differ.
        auto v = ParseFloat(word);
        return v && *v == *f;
    }
    if (auto* b = std::get_if<bool>(&arg)) return word == (*b ? "true" : "false") || word == (*b ? "1" : "0");
    if (auto* s = std::get_if<std::string>(&arg)) return *s == word;
    // An empty argument, or one of another type, matches no word. A button bound without an
    // argument is thus found by leaving ARG out.
    return false;
}

Json RectJson(const engine::Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

// What a tap at the point would reach instead of the button, for the refusal.
std::string WhatCovers(const engine::World& world, const engine::Button& button) {
    // Probes the centre of the button's rectangle. An ad is named first, and the receiver's path
    // is given when no ad covers the point.
    const engine::PressReach reach = engine::EventSystem::Reach(world, engine::RectOf(button.gameObject()).center());
    if (!reach.cover.empty()) return "the " + reach.cover + " ad";
    return reach.receiver ? reach.receiver->path() : "nothing";
}

Json ComponentNames(const engine::GameObject* o) {
    Json names = Json::array();
    // Components that are no longer alive but still in the list are left out.
    for (const auto& c : o->components())
        if (c->alive()) names.push_back(std::string(c->TypeName()));
    return names;
}

// Walks the children depth first. Inactive children are kept and dead ones skipped; active is the
// object's own switch, so a node can read true beneath an inactive parent.
Json Node(const engine::GameObject* o) {
    Json children = Json::array();
    for (const engine::GameObject* c : o->children())
        if (c->alive()) children.push_back(Node(c));
    return Json{{"name", o->name},
                {"active", o->activeSelf()},
                {"components", ComponentNames(o)},
                {"children", std::move(children)}};
}

}  // namespace

void AddWidgetCommands(Driver& driver) {
    driver.AddCommand("buttons", [](Driver& d, const Words& args) -> Json {
        if (!args.empty()) return Usage("buttons");
        // Only what a finger could press: a tap at the button's centre must reach it.
        Json list = Json::array();
        for (const auto& b : engine::EventSystem::PressableBindings(d.world())) {
            // A button that is covered at its centre is dropped, the same test that click applies,
            // so what is listed here can be clicked while the screen stays as it is.
            if (!engine::EventSystem::Reaches(d.world(), *b.button)) continue;
            list.push_back(Json{{"bind", b.bind},
                                {"arg", ToJson(b.arg)},
                                {"path", b.path},
                                {"rect", RectJson(engine::RectOf(b.button->gameObject()))}});
        }
        return Json{{"buttons", std::move(list)}};
    });

    driver.AddCommand("click", [](Driver& d, const Words& args) -> Json {
        if (args.empty() || args.size() > 2) return Usage("click COMP.OP [ARG]");
        std::string why;
        auto ref = ParseRef(args[0], true, why);
        // The parse serves to check the form; the search below compares the word as written with
        // each binding. An index is refused because that comparison has no use for one.
        if (!ref || ref->indexed) return Driver::Fail(ref ? "click takes COMP.OP without #N" : why);
        // Tells a misspelled component apart from a button that is merely not on the screen.
        if (!engine::Reflection::Find(ref->type)) return Driver::Fail("unknown component " + ref->type);
        std::string covered;  // the first matching button something lies over
        for (const auto& b : engine::EventSystem::PressableBindings(d.world())) {
            // Without ARG the binding alone decides, so the first reachable button with that
            // binding is pressed, whatever its argument.
            if (b.bind != args[0] || (args.size() == 2 && !ArgMatches(b.arg, args[1]))) continue;
            if (!engine::EventSystem::Reaches(d.world(), *b.button)) {
                // Keeps the reason for the first covered match and goes on, since a later button
                // with the same binding may be reachable.
                if (covered.empty())
                    covered = b.path + " is covered: a tap there reaches " + WhatCovers(d.world(), *b.button);
                continue;
            }
            // Copied before the press, so that the answer does not depend on what the press does
            // to the button or the scene.
            const std::string path = b.path;
            b.button->Press();
            return Json{{"path", path}};
        }
        std::string bound = args[0];
        if (args.size() == 2) bound += " with argument " + args[1];
        // Two refusals: a button matched but something lies over it, or no pressable button
        // matched at all.
        if (!covered.empty()) return Driver::Fail("no reachable button bound to " + bound + ": " + covered);
        return Driver::Fail("no visible button bound to " + bound);
    });

    driver.AddCommand("tap", [](Driver& d, const Words& args) -> Json {
        if (args.size() != 2) return Usage("tap X Y");
        auto x = ParseFloat(args[0]);
        auto y = ParseFloat(args[1]);
        if (!x || !y) {
            const engine::Vec2 canvas = engine::Screen::size();
            return Driver::Fail("X and Y must be numbers (canvas points from the top left; the canvas is " +
                                std::to_string(std::lround(canvas.x)) + "x" + std::to_string(std::lround(canvas.y)) +
                                " at this size)");
        }
        // Asked before the tap, because the tap itself may change what covers the screen.
        const std::string cover = engine::EventSystem::Reach(d.world(), {*x, *y}).cover;
        engine::GameObject* hit = engine::EventSystem::Tap(d.world(), {*x, *y});
        // hit is null when the tap reached no object, which is still an answer and not a failure.
        Json answer{{"hit", hit ? Json(hit->path()) : Json(nullptr)}};
        if (!cover.empty()) answer["ad"] = cover;  // the ad over the screen took it
        return answer;
    });

    driver.AddCommand("object", [](Driver& d, const Words& args) -> Json {
        if (args.size() != 1) return Usage("object PATH");
        engine::GameObject* o = d.world().FindAny(args[0]);
        if (!o) return Driver::Fail("no object " + args[0]);
        // Gives both the object's own switch and its state in the hierarchy: an active child of an
        // inactive parent shows true, then false.
        return Json{{"path", o->path()},
                    {"active", o->activeSelf()},
                    {"activeInHierarchy", o->activeInHierarchy()},
                    {"position", Vec3Json(o->transform.position())},
                    {"components", ComponentNames(o)}};
    });

    driver.AddCommand("tree", [](Driver& d, const Words& args) -> Json {
        if (args.size() > 1) return Usage("tree [PATH]");
        // With PATH, tree is a single node; without it, tree is an array with one entry per loaded
        // scene, each holding its root nodes.
        if (args.size() == 1) {
            engine::GameObject* o = d.world().FindAny(args[0]);
            if (!o) return Driver::Fail("no object " + args[0]);
            return Json{{"tree", Node(o)}};
        }
        Json scenes = Json::array();
        for (const engine::Scene* s : d.world().loadedScenes()) {
            Json roots = Json::array();
            for (const engine::GameObject* r : s->roots()) roots.push_back(Node(r));
            scenes.push_back(Json{{"scene", s->name()}, {"roots", std::move(roots)}});
        }
        return Json{{"tree", std::move(scenes)}};
    });
}

}  // namespace driver
