// The JSON forms of reflected values in driver answers: plain values as JSON numbers,
// booleans and strings; a text widget {"active","text"}, an image {"active","fill","color"},
// a button {"active","interactable"}, any other object or component {"active"} ("active" is
// active in the hierarchy); lists as arrays; an empty reference as null.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/reflection.h"
#include "platform/core/renderers.h"
#include "platform/core/transform.h"

namespace driver {

// Answers keep their fields in the order they are written.
using Json = nlohmann::ordered_json;

Json ToJson(const engine::Value& value);
// A 32-bit float by its shortest decimal form (0.07f is 0.07, not 0.07000000029802322);
// null when not finite.
Json FloatJson(float f);
Json Vec3Json(const engine::Vec3& v);
Json ColorJson(const engine::Color& c);
// An answer line: never throws, text that is not UTF-8 is replaced rather than refused.
std::string Dump(const Json& j);

}  // namespace driver
