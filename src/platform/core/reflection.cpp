/*
 * Holds one registry of type records by name, through which operations are looked up and run.
 * Declare adds a record, Find and All read them, and Call checks type, operation and target in
 * that order before running anything. The As functions turn a Value into a wanted type, or give
 * nothing when it does not convert.
 */
#include "platform/core/reflection.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/core/float_chars.h"

namespace engine {
namespace {

// The std::less<> comparator lets a string_view be looked up without building a string.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}

}  // namespace

std::optional<int32_t> AsInt(const Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* f = std::get_if<float>(&v)) {
        // Only whole numbers pass: 3.0 reads as 3, while 3.5 gives nothing.
        if (std::isfinite(*f) && *f == std::floor(*f) && std::abs(*f) <= 2147483647.0f) return static_cast<int32_t>(*f);
        return std::nullopt;
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        int32_t out = 0;
        auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        // The whole string must be used up, so "12" reads and "12a" does not.
        if (ec == std::errc() && p == s->data() + s->size() && !s->empty()) return out;
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int32_t>(&v)) return static_cast<float>(*i);
    if (auto* s = std::get_if<std::string>(&v)) {
        float out = 0;
        auto [p, ec] = FloatFromChars(s->data(), s->data() + s->size(), out);
        // The parser accepts "inf" and "nan", so the result is also tested for being finite.
        if (ec == std::errc() && p == s->data() + s->size() && !s->empty() && std::isfinite(out)) return out;
    }
    return std::nullopt;
}

std::optional<bool> AsBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int32_t>(&v)) {
        if (*i == 0 || *i == 1) return *i == 1;
        return std::nullopt;
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        if (*s == "true" || *s == "1") return true;
        if (*s == "false" || *s == "0") return false;
    }
    return std::nullopt;
}

// Only strings and ints convert; a bool or a float gives nothing.
std::optional<std::string> AsText(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    return std::nullopt;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

const OpInfo* TypeInfo::opRunning(std::string_view methodKey) const {
    // Operations without a method are passed over, so an empty key finds none.
    for (const auto& o : ops)
        if (!o.method.empty() && o.method == methodKey) return &o;
    return nullptr;
}

TypeInfo& Reflection::Declare(std::string_view typeName, bool isStatic) {
    auto& types = Types();
    auto it = types.find(typeName);
    // A name declared again gets its existing record, and the isStatic given then is ignored.
    if (it == types.end()) {
        auto t = std::make_unique<TypeInfo>();
        t->name = std::string(typeName);
        t->isStatic = isStatic;
        it = types.emplace(t->name, std::move(t)).first;
    }
    return *it->second;
}

const TypeInfo* Reflection::Find(std::string_view typeName) {
    auto& types = Types();
    auto it = types.find(typeName);
    return it == types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> Reflection::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, t] : Types()) out.push_back(t.get());
    return out;
}

OpResult Reflection::Call(std::string_view typeName, std::string_view opName, Object* target, const Value& arg) {
    const TypeInfo* t = Find(typeName);
    if (!t) return {false, {}, "unknown type " + std::string(typeName)};
    const OpInfo* op = t->op(opName);
    if (!op) return {false, {}, "unknown operation " + std::string(typeName) + "." + std::string(opName)};
    // Only a type that is not static needs a living target; a static one's operation receives
    // whatever was passed, null included.
    if (!t->isStatic && (!target || !target->alive())) return {false, {}, "no live instance"};
    return op->call(target, arg);
}

}  // namespace engine
