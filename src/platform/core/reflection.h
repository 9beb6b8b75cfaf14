// The registry of the game's fields and operations by the names the game uses. Buttons bind to
// registered operations by name and argument, the way a scene editor binds them; the driver
// and the inspector read and write registered fields.
//
// Registration sits next to the class, one line per name:
//
//     REFLECT(NPCSpawner) {
//         r.Field("numberOfEnemies", &NPCSpawner::numberOfEnemies);
//         r.Op("GenerateEnemies", &NPCSpawner::GenerateEnemies);
//     }
//
// Static holders register their static members with REFLECT_STATIC(Constant) and
// r.Static("Ammo", &Constant::Ammo).
//
// Code that holds a member operation finds the name it is registered by with
// Reflection::OpOf(typeName, &NPCSpawner::GenerateEnemies): scenes bind their buttons that way.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/template.h"

namespace engine {

// A reflected value: nothing, a plain value, a reference to an object or component (null when
// empty or destroyed), or a list.
struct Value;
using ValueList = std::vector<Value>;
struct Value : std::variant<std::monostate, int32_t, float, bool, std::string, Object*, ValueList> {
    using variant::variant;
    Value(const char* s) : variant(std::string(s)) {}
    bool isNull() const { return std::holds_alternative<std::monostate>(*this); }
};

// Reads a value of the wanted kind from another kind where that is lossless enough for a
// button argument or a driver word ("5" for an integer, 1 for a float, "true" for a boolean).
std::optional<int32_t> AsInt(const Value& v);
std::optional<float> AsFloat(const Value& v);
std::optional<bool> AsBool(const Value& v);
std::optional<std::string> AsText(const Value& v);

enum class FieldKind { Int, Float, Bool, Text, Ref, List, Other };

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::function<Value(Object*)> get;               // Object* is null for statics
    std::function<bool(Object*, const Value&)> set;  // empty when not writable
};

struct OpResult {
    bool ok = true;
    Value value;
    std::string error;
};

struct OpInfo {
    std::string name;
    bool takesArgument = false;
    std::function<OpResult(Object*, const Value& arg)> call;
    std::string method;  // the member operation it runs (detail::MethodKey); empty for a lambda
};

namespace detail {
// Identifies a member operation: its pointer type and the pointer's bytes. Two pointers to the
// same member compare equal; a virtual member is known by its class and slot.
template <class M>
std::string MethodKey(M method) {
    static_assert(std::is_member_function_pointer_v<M>, "a member operation");
    std::string key(typeid(M).name());
    key.append(reinterpret_cast<const char*>(&method), sizeof(M));
    return key;
}
}  // namespace detail

struct TypeInfo {
    std::string name;
    bool isStatic = false;  // a static holder: no instances
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    const OpInfo* opRunning(std::string_view methodKey) const;  // by detail::MethodKey
};

class Reflection {
public:
    static TypeInfo& Declare(std::string_view typeName, bool isStatic);
    static const TypeInfo* Find(std::string_view typeName);
    static std::vector<const TypeInfo*> All();
    // Runs a registered operation on a live component or a static holder.
    static OpResult Call(std::string_view typeName, std::string_view op, Object* target, const Value& arg);

    // The operation registered for type `typeName` that runs `method`; null when there is none.
    template <class M>
    static const OpInfo* OpOf(std::string_view typeName, M method) {
        const TypeInfo* t = Find(typeName);
        return t ? t->opRunning(detail::MethodKey(method)) : nullptr;
    }
};

namespace detail {

template <class T>
struct FieldTraits {
    static constexpr FieldKind kind = FieldKind::Other;
};
template <>
struct FieldTraits<int32_t> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
};
template <class U>
struct FieldTraits<Handle<U>> {
    static constexpr FieldKind kind = FieldKind::Ref;
};
template <class U>
struct FieldTraits<std::vector<U>> {
    static constexpr FieldKind kind = FieldKind::List;
};

template <class T>
Value ToValue(const T& v) {
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int32_t>(v);
    } else if constexpr (FieldTraits<T>::kind == FieldKind::Ref) {
        return static_cast<Object*>(v.get());
    } else if constexpr (FieldTraits<T>::kind == FieldKind::List) {
        ValueList out;
        for (const auto& e : v) out.push_back(ToValue(e));
        return out;
    } else if constexpr (std::is_same_v<T, Template>) {
        return v.name;
    } else {
        return Value{};
    }
}

template <class T>
bool FromValue(const Value& v, T& out) {
    if constexpr (std::is_same_v<T, int32_t>) {
        auto x = AsInt(v);
        if (x) out = *x;
        return x.has_value();
    } else if constexpr (std::is_same_v<T, float>) {
        auto x = AsFloat(v);
        if (x) out = *x;
        return x.has_value();
    } else if constexpr (std::is_same_v<T, bool>) {
        auto x = AsBool(v);
        if (x) out = *x;
        return x.has_value();
    } else if constexpr (std::is_same_v<T, std::string>) {
        auto x = AsText(v);
        if (x) out = *x;
        return x.has_value();
    } else {
        return false;
    }
}

template <class T>
constexpr bool kPlain = std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                        std::is_same_v<T, std::string>;

// One way to run every kind of bound operation: `call(self, args...)` with self null for
// static holders. A routine that an operation returns is started on the component.
template <class C, class R, class... A, class F>
OpInfo MakeOpFrom(std::string name, F call) {
    static_assert(sizeof...(A) <= 1, "a bound operation takes at most one argument");
    OpInfo info{std::move(name), sizeof...(A) == 1, {}};
    info.call = [call](Object* target, const Value& arg) -> OpResult {
        C* self = nullptr;
        if constexpr (!std::is_void_v<C>) {
            self = dynamic_cast<C*>(target);
            if (!self) return {false, {}, "no live instance"};
        }
        auto run = [&](auto&&... a) -> OpResult {
            if constexpr (std::is_void_v<R>) {
                call(self, a...);
                return {};
            } else if constexpr (std::is_same_v<R, Routine>) {
                Routine r = call(self, a...);
                if constexpr (std::is_base_of_v<Component, C>) self->StartCoroutine(std::move(r));
                return {};
            } else {
                return {true, ToValue(call(self, a...)), {}};
            }
        };
        if constexpr (sizeof...(A) == 0) {
            return run();
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            Arg a{};
            if (!FromValue(arg, a)) return {false, {}, "bad argument"};
            return run(a);
        }
    };
    return info;
}

template <class C, class R, class... A>
OpInfo MakeOp(std::string name, R (C::*fn)(A...)) {
    return MakeOpFrom<C, R, A...>(std::move(name), [fn](C* self, auto&&... a) { return (self->*fn)(a...); });
}

template <class R, class... A>
OpInfo MakeStaticOp(std::string name, R (*fn)(A...)) {
    return MakeOpFrom<void, R, A...>(std::move(name), [fn](void*, auto&&... a) { return fn(a...); });
}

}  // namespace detail

// Registers the fields and operations of one component type.
template <class C>
class Registrar {
public:
    explicit Registrar(TypeInfo& t) : t_(t) {}

    template <class F>
    Registrar& Field(std::string name, F C::*member) {
        FieldInfo f{std::move(name), detail::FieldTraits<F>::kind, {}, {}};
        if constexpr (std::is_enum_v<F>) f.kind = FieldKind::Int;
        f.get = [member](Object* o) -> Value {
            auto* self = dynamic_cast<C*>(o);
            return self ? detail::ToValue(self->*member) : Value{};
        };
        if constexpr (detail::kPlain<F>) {
            f.set = [member](Object* o, const Value& v) {
                auto* self = dynamic_cast<C*>(o);
                return self && detail::FromValue(v, self->*member);
            };
        }
        t_.fields.push_back(std::move(f));
        return *this;
    }

    // A read-only value computed by a getter (a shared instance, a derived number).
    template <class F>
    Registrar& Getter(std::string name, std::function<F(C&)> get) {
        FieldInfo f{std::move(name), detail::FieldTraits<F>::kind, {}, {}};
        f.get = [get](Object* o) -> Value {
            auto* self = dynamic_cast<C*>(o);
            return self ? detail::ToValue(get(*self)) : Value{};
        };
        t_.fields.push_back(std::move(f));
        return *this;
    }

    template <class F>
    Registrar& Static(std::string name, F* variable) {
        FieldInfo f{std::move(name), detail::FieldTraits<F>::kind, {}, {}};
        f.get = [variable](Object*) -> Value { return detail::ToValue(*variable); };
        if constexpr (detail::kPlain<F>) {
            f.set = [variable](Object*, const Value& v) { return detail::FromValue(v, *variable); };
        }
        t_.fields.push_back(std::move(f));
        return *this;
    }

    template <class M>
    Registrar& Op(std::string name, M method) {
        if constexpr (std::is_member_function_pointer_v<M>) {
            t_.ops.push_back(detail::MakeOp(std::move(name), method));
            t_.ops.back().method = detail::MethodKey(method);
        } else if constexpr (std::is_pointer_v<M>) {
            t_.ops.push_back(detail::MakeStaticOp(std::move(name), method));
        } else {
            t_.ops.push_back(LambdaOp(std::move(name), method, &M::operator()));
        }
        return *this;
    }

private:
    // An operation written as a lambda taking the component (and at most one argument).
    template <class L, class R, class Self, class... A>
    static OpInfo LambdaOp(std::string name, L fn, R (L::*)(Self, A...) const) {
        return detail::MakeOpFrom<C, R, A...>(std::move(name), [fn](C* self, auto&&... a) { return fn(*self, a...); });
    }

public:
private:
    TypeInfo& t_;
};

namespace detail {
struct AutoRegister {
    explicit AutoRegister(void (*fn)()) { fn(); }
};
}  // namespace detail

#define REFLECT_IMPL(Type, isStatic)                                                 \
    static void Reflect_##Type(::engine::Registrar<Type>& r);                        \
    static const ::engine::detail::AutoRegister kReflect_##Type([] {                 \
        ::engine::Registrar<Type> r(::engine::Reflection::Declare(#Type, isStatic)); \
        Reflect_##Type(r);                                                           \
    });                                                                              \
    static void Reflect_##Type(::engine::Registrar<Type>& r)

#define REFLECT(Type) REFLECT_IMPL(Type, false)
#define REFLECT_STATIC(Type) REFLECT_IMPL(Type, true)

}  // namespace engine
