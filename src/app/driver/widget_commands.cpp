// buttons, click, tap, object, tree: the screen as a player sees it and the scene hierarchy.
#include <string>

#include "app/driver/commands.h"
#include "app/driver/names.h"
#include "app/driver/numbers.h"
#include "platform/ui/event_system.h"

namespace driver {
namespace {

// Whether a button's bound argument is the one a script wrote.
bool ArgMatches(const engine::Value& arg, const std::string& word) {
    if (auto* i = std::get_if<int32_t>(&arg)) {
        auto v = ParseInteger(word);
        return v && *v == *i;
    }
    if (auto* f = std::get_if<float>(&arg)) {
        auto v = ParseFloat(word);
        return v && *v == *f;
    }
    if (auto* b = std::get_if<bool>(&arg)) return word == (*b ? "true" : "false") || word == (*b ? "1" : "0");
    if (auto* s = std::get_if<std::string>(&arg)) return *s == word;
    return false;
}

Json ComponentNames(const engine::GameObject* o) {
    Json names = Json::array();
    for (const auto& c : o->components())
        if (c->alive()) names.push_back(std::string(c->TypeName()));
    return names;
}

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
        Json list = Json::array();
        for (const auto& b : engine::EventSystem::PressableBindings(d.world()))
            list.push_back(Json{{"bind", b.bind}, {"arg", ToJson(b.arg)}, {"path", b.path}});
        return Json{{"buttons", std::move(list)}};
    });

    driver.AddCommand("click", [](Driver& d, const Words& args) -> Json {
        if (args.empty() || args.size() > 2) return Usage("click COMP.OP [ARG]");
        std::string why;
        auto ref = ParseRef(args[0], true, why);
        if (!ref || ref->indexed) return Driver::Fail(ref ? "click takes COMP.OP without #N" : why);
        for (const auto& b : engine::EventSystem::PressableBindings(d.world())) {
            if (b.bind != args[0] || (args.size() == 2 && !ArgMatches(b.arg, args[1]))) continue;
            const std::string path = b.path;
            b.button->Press();
            return Json{{"path", path}};
        }
        std::string error = "no visible button bound to " + args[0];
        if (args.size() == 2) error += " with argument " + args[1];
        return Driver::Fail(error);
    });

    driver.AddCommand("tap", [](Driver& d, const Words& args) -> Json {
        if (args.size() != 2) return Usage("tap X Y");
        auto x = ParseFloat(args[0]);
        auto y = ParseFloat(args[1]);
        if (!x || !y) return Driver::Fail("X and Y must be numbers (canvas points, 1280x720 from the top left)");
        engine::GameObject* hit = engine::EventSystem::Tap(d.world(), {*x, *y});
        return Json{{"hit", hit ? Json(hit->path()) : Json(nullptr)}};
    });

    driver.AddCommand("object", [](Driver& d, const Words& args) -> Json {
        if (args.size() != 1) return Usage("object PATH");
        engine::GameObject* o = d.world().FindAny(args[0]);
        if (!o) return Driver::Fail("no object " + args[0]);
        return Json{{"path", o->path()},
                    {"active", o->activeSelf()},
                    {"activeInHierarchy", o->activeInHierarchy()},
                    {"position", Vec3Json(o->transform.position())},
                    {"components", ComponentNames(o)}};
    });

    driver.AddCommand("tree", [](Driver& d, const Words& args) -> Json {
        if (args.size() > 1) return Usage("tree [PATH]");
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
