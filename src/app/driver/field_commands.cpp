// get, set, count, call: registered fields and operations of live components and static
// holders.
#include "app/driver/commands.h"
#include "app/driver/names.h"

namespace driver {
namespace {

// Completes the failure sentence of `set`: a setter that refuses 'abc' for an Int field called
// Enemy.health gives "Enemy.health takes an integer; 'abc' is not". Kinds without a case here fall
// back to "a value".
const char* KindName(engine::FieldKind k) {
    switch (k) {
        case engine::FieldKind::Int: return "an integer";
        case engine::FieldKind::Float: return "a number";
        case engine::FieldKind::Bool: return "a boolean";
        case engine::FieldKind::Text: return "a text";
        default: return "a value";
    }
}

// Reads COMP.NAME and finds its instance; false with the failure answer in `error`.
bool Target(Driver& d, const std::string& word, MemberRef& ref, Resolved& target, Json& error) {
    // Both stages write their reason into the same `why`, and the || stops after a failed parse,
    // so Resolve never sees an empty ref. `ref` is filled only on success, so callers must return
    // `error` before they touch `ref` or `target`.
    std::string why;
    auto parsed = ParseRef(word, true, why);
    if (!parsed || !Resolve(d.world(), *parsed, target, why)) {
        error = Driver::Fail(why);
        return false;
    }
    ref = *parsed;
    return true;
}

}  // namespace

void AddFieldCommands(Driver& driver) {
    driver.AddCommand("get", [](Driver& d, const Words& args) -> Json {
        if (args.size() != 1) return Usage("get COMP.FIELD");
        MemberRef ref;
        Resolved t;
        Json error;
        if (!Target(d, args[0], ref, t, error)) return error;
        // For a static holder t.target is null here, and the accessor is still called with it; a
        // null target is therefore not a failure in these handlers.
        const engine::FieldInfo* f = t.type->field(ref.member);
        if (!f) return Driver::Fail(ref.type + " has no field " + ref.member);
        return Json{{"value", ToJson(f->get(t.target))}};
    });

    driver.AddCommand("set", [](Driver& d, const Words& args) -> Json {
        if (args.size() != 2) return Usage("set COMP.FIELD VALUE");
        MemberRef ref;
        Resolved t;
        Json error;
        if (!Target(d, args[0], ref, t, error)) return error;
        const engine::FieldInfo* f = t.type->field(ref.member);
        if (!f) return Driver::Fail(ref.type + " has no field " + ref.member);
        // Must come before the call below: a field without a setter can be read with `get` but has
        // nothing to invoke here.
        if (!f->set) return Driver::Fail(args[0] + " is not a plain field and cannot be set");
        // The word goes in as text and the setter decides whether it fits; a false return is
        // reported as a mismatch of kind.
        if (!f->set(t.target, engine::Value(args[1])))
            return Driver::Fail(args[0] + " takes " + KindName(f->kind) + "; '" + args[1] + "' is not");
        return Json::object();
    });

    driver.AddCommand("count", [](Driver& d, const Words& args) -> Json {
        if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "active"))
            return Usage("count COMP [active]");
        std::string why;
        auto ref = ParseRef(args[0], false, why);
        // ParseRef refuses a dot but accepts #N, so the number is refused here. Even Enemy#0
        // fails, because `indexed` records that a number was written, not which one.
        if (!ref || ref->indexed) return Driver::Fail(ref ? "count takes a type name without #N" : why);
        // A misspelt type is an error here too, as it is for get, set and call; a known type
        // with no live instance counts 0.
        if (!engine::Reflection::Find(ref->type)) return Driver::Fail("unknown component " + ref->type);
        const bool activeOnly = args.size() == 2;
        int64_t n = 0;
        // Without "active", disabled components count too, as long as they live in a loaded scene.
        for (engine::Component* c : LiveInstances(d.world(), ref->type))
            if (!activeOnly || c->isActiveAndEnabled()) ++n;
        return Json{{"count", n}};
    });

    driver.AddCommand("call", [](Driver& d, const Words& args) -> Json {
        if (args.empty() || args.size() > 2) return Usage("call COMP.OP [ARG]");
        MemberRef ref;
        Resolved t;
        Json error;
        if (!Target(d, args[0], ref, t, error)) return error;
        const engine::OpInfo* op = t.type->op(ref.member);
        if (!op) return Driver::Fail(ref.type + " has no operation " + ref.member);
        if (op->takesArgument && args.size() < 2) return Driver::Fail(args[0] + " takes an argument");
        if (!op->takesArgument && args.size() == 2) return Driver::Fail(args[0] + " takes no argument");
        // The two checks above leave a null argument only for an operation that takes none.
        engine::Value arg = args.size() == 2 ? engine::Value(args[1]) : engine::Value{};
        engine::OpResult r = engine::Reflection::Call(ref.type, ref.member, t.target, arg);
        if (!r.ok) return Driver::Fail(args[0] + ": " + r.error);
        Json j = Json::object();
        // An operation that returns nothing leaves the object empty, so the answer has no "result"
        // field at all rather than a null one.
        if (!r.value.isNull()) j["result"] = ToJson(r.value);
        return j;
    });
}

}  // namespace driver
