/*
 * Turns reflected values and engine objects into the JSON of driver answers. ToJson chooses the
 * form by the type a value holds, passing floats to FloatJson and object pointers to ObjectJson,
 * and calls itself for the elements of a list. Vectors and colours also go through FloatJson, so
 * numbers are written alike. No state is kept between calls, and Dump makes the final text.
 */
#include "app/driver/value_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/float_chars.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace driver {
namespace {

// A component takes its state from its game object and is inactive without one. An object of any
// other kind answers false.
bool ActiveInHierarchy(const engine::Object* o) {
    if (auto* g = dynamic_cast<const engine::GameObject*>(o)) return g->activeInHierarchy();
    if (auto* c = dynamic_cast<const engine::Component*>(o))
        return c->gameObject() && c->gameObject()->activeInHierarchy();
    return false;
}

Json ObjectJson(const engine::Object* o) {
    // A destroyed object answers null just as an empty pointer does, which agrees with how wait
    // until tests a reference.
    if (!o || !o->alive()) return nullptr;
    Json j = Json::object();
    j["active"] = ActiveInHierarchy(o);
    if (auto* t = dynamic_cast<const engine::Text*>(o)) {
        j["text"] = t->text;
    } else if (auto* i = dynamic_cast<const engine::Image*>(o)) {
        j["fill"] = FloatJson(i->fillAmount);
        j["color"] = ColorJson(i->color);
    } else if (auto* b = dynamic_cast<const engine::Button*>(o)) {
        j["interactable"] = b->interactable;
    }
    return j;
}

}  // namespace

Json FloatJson(float f) {
    if (!std::isfinite(f)) return nullptr;
    char buf[64];
    // One byte is held back for the terminator that strtod needs. Reading the short digits as a
    // double gives the double nearest to 0.07, which then prints as 0.07.
    auto [end, ec] = engine::ShortestFloatChars(buf, buf + sizeof(buf) - 1, f);
    if (ec != std::errc()) return static_cast<double>(f);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

Json Vec3Json(const engine::Vec3& v) { return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }

Json ColorJson(const engine::Color& c) {
    return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
}

Json ToJson(const engine::Value& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, float>) {
                return FloatJson(v);
            } else if constexpr (std::is_same_v<T, engine::Object*>) {
                return ObjectJson(v);
            } else if constexpr (std::is_same_v<T, engine::ValueList>) {
                Json a = Json::array();
                for (const auto& e : v) a.push_back(ToJson(e));
                return a;
            } else {
                return v;
            }
        },
        static_cast<const engine::Value::variant&>(value));
}

// The -1 asks for no line breaks or indentation, so an answer stays on one line.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace driver
