// step, frames, wait scene, wait until, load, scene: the commands that move time.
#include <cmath>
#include <string>

#include "app/driver/commands.h"
#include "app/driver/names.h"
#include "app/driver/numbers.h"
#include "platform/core/random.h"

namespace driver {
namespace {

// Stands in when a wait has no MAXSECONDS word, and is the fixed limit of load, which takes no
// such word.
constexpr double kDefaultWaitSeconds = 30.0;

// Goes through the JSON writer to get short text: 30 seconds reads as 30.0, where std::to_string
// would give 30.000000.
std::string SecondsText(double s) {
    Json j = s;
    return j.dump();
}

// An optional MAXSECONDS word; false with an answer in `error` when it is not a fit number.
bool ReadMaxSeconds(const Words& args, size_t at, double& out, Json& error) {
    // The default is written before the length check, so a missing word leaves a usable limit. The
    // index is 1 for wait scene and 3 for wait until.
    out = kDefaultWaitSeconds;
    if (args.size() <= at) return true;
    auto v = ParseNumber(args[at]);
    if (!v || *v < 0.0 || *v > Driver::kMaxSeconds) {
        error = Driver::Fail("MAXSECONDS must be a number from 0 to " + SecondsText(Driver::kMaxSeconds) + ", got '" +
                             args[at] + "'");
        return false;
    }
    out = *v;
    return true;
}

// ---- wait until

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

// An unknown word, a single = among them, gives nullopt, which WaitUntil turns into a refusal
// listing the six operators.
std::optional<Op> ParseOp(std::string_view w) {
    if (w == "==") return Op::Eq;
    if (w == "!=") return Op::Ne;
    if (w == "<") return Op::Lt;
    if (w == "<=") return Op::Le;
    if (w == ">") return Op::Gt;
    if (w == ">=") return Op::Ge;
    return std::nullopt;
}

// Greater-than forms swap their operands, so T needs just ==, < and <=. For a float NaN, != holds
// and the other five operators do not.
template <class T>
bool Compare(const T& a, Op op, const T& b) {
    switch (op) {
        case Op::Eq: return a == b;
        case Op::Ne: return !(a == b);
        case Op::Lt: return a < b;
        case Op::Le: return a <= b;
        case Op::Gt: return b < a;
        case Op::Ge: return b <= a;
    }
    return false;
}

// What the field is compared with, read once from the VALUE word by the field's kind.
struct Expected {
    // The kind says which of the members below counts: number for Int and Float, flag for Bool,
    // text for Text. A Ref uses none of them, because its operator alone settles the test.
    engine::FieldKind kind;
    Op op;
    double number = 0.0;
    bool flag = false;
    std::string text;
};

// Reads VALUE a single time, before the wait begins, so a word that does not fit the field is
// refused at once instead of after a timeout.
std::optional<Expected> ReadExpected(const engine::FieldInfo& field, Op op, const std::string& word,
                                     std::string& error) {
    Expected e{field.kind, op, 0.0, false, {}};
    // Booleans and references have no order here, so their cases below refuse the other four
    // operators.
    const bool equality = op == Op::Eq || op == Op::Ne;
    switch (field.kind) {
        case engine::FieldKind::Int:
        case engine::FieldKind::Float: {
            // Int and Float share this parse, so an Int field may be compared with a fraction: <
            // 2.5 holds for 2 and fails for 3, while == 2.5 holds for no integer.
            auto v = ParseNumber(word);
            if (!v) {
                error = field.name + " is a number; '" + word + "' is not";
                return std::nullopt;
            }
            e.number = *v;
            return e;
        }
        case engine::FieldKind::Bool:
            if (!equality) {
                error = field.name + " is a boolean: only == and != compare it";
                return std::nullopt;
            }
            if (word == "true" || word == "1") {
                e.flag = true;
            } else if (word == "false" || word == "0") {
                e.flag = false;
            } else {
                error = field.name + " is a boolean; '" + word + "' is not";
                return std::nullopt;
            }
            return e;
        // Every word is a fit text, and all six operators are allowed.
        case engine::FieldKind::Text: e.text = word; return e;
        case engine::FieldKind::Ref:
            if (!equality || word != "null") {
                error = field.name + " is a reference: it compares only == null or != null";
                return std::nullopt;
            }
            return e;
        default: error = field.name + " cannot be compared"; return std::nullopt;
    }
}

// A value that does not hold the type its field's kind promises fails the test, even under !=.
// References differ: there a missing object counts as null.
bool Holds(const engine::Value& v, const Expected& e) {
    switch (e.kind) {
        case engine::FieldKind::Int:
            // A double holds each 32-bit integer exactly, so the widening cannot change the
            // outcome.
            if (auto* i = std::get_if<int32_t>(&v)) return Compare(static_cast<double>(*i), e.op, e.number);
            return false;
        case engine::FieldKind::Float:
            // compared as the 32-bit floats the game holds, so "== 0.1" means 0.1f
            if (auto* f = std::get_if<float>(&v)) return Compare(*f, e.op, static_cast<float>(e.number));
            return false;
        case engine::FieldKind::Bool:
            if (auto* b = std::get_if<bool>(&v)) return Compare(*b, e.op, e.flag);
            return false;
        case engine::FieldKind::Text:
            // Order is that of std::string, character by character, so the text 10 is less than
            // the text 9.
            if (auto* s = std::get_if<std::string>(&v)) return Compare(*s, e.op, e.text);
            return false;
        case engine::FieldKind::Ref: {
            auto* o = std::get_if<engine::Object*>(&v);
            // Three things count as null: a value that is not an object, a null pointer, and a
            // pointer to an object that is no longer alive. A wait for == null can therefore end
            // while the field still holds its pointer.
            const bool isNull = !o || !*o || !(*o)->alive();
            // ReadExpected let through == and != alone for references, so anything but Eq means Ne
            // here.
            return e.op == Op::Eq ? isNull : !isNull;
        }
        default: return false;
    }
}

// Names, operator, value and limit are all checked before time moves, so a malformed command costs
// no game time. The type and field are looked up once, but the component is resolved afresh at
// each check.
Json WaitUntil(Driver& d, const Words& args) {
    const char* form = "wait until COMP.NAME OP VALUE [MAXSECONDS]";
    if (args.size() < 3 || args.size() > 4) return Usage(form);
    std::string error;
    auto ref = ParseRef(args[0], true, error);
    if (!ref) return Driver::Fail(error);
    const engine::TypeInfo* type = engine::Reflection::Find(ref->type);
    if (!type) return Driver::Fail("unknown component " + ref->type);
    const engine::FieldInfo* field = type->field(ref->member);
    if (!field) return Driver::Fail(ref->type + " has no field " + ref->member);
    auto op = ParseOp(args[1]);
    if (!op) return Driver::Fail("OP must be one of == != < <= > >=, got '" + args[1] + "'");
    auto expected = ReadExpected(*field, *op, args[2], error);
    if (!expected) return Driver::Fail(error);
    double maxSeconds = 0.0;
    Json bad;
    if (!ReadMaxSeconds(args, 3, maxSeconds, bad)) return bad;

    engine::Value last;
    bool live = false;
    // last and live sit outside the lambda so that they still describe the latest check once
    // StepUntil returns; both the success and the timeout answer use them. Resolving again each
    // time lets the component appear, go away or be replaced during the wait.
    auto read = [&] {
        Resolved r;
        std::string ignored;
        live = Resolve(d.world(), *ref, r, ignored);
        // Without a live component the value is cleared, so an old reading is not carried over.
        last = live ? field->get(r.target) : engine::Value{};
        // A missing component does not satisfy the condition, whatever the operator: != and ==
        // null also wait until there is a live one to read.
        return live && Holds(last, *expected);
    };
    if (!d.StepUntil(read, maxSeconds)) {
        // The timeout tells apart a field that was read but did not fit from a component that was
        // not there at the last check.
        std::string now = live ? args[0] + " is " + Dump(ToJson(last)) : "no live " + ref->type;
        return Driver::Fail("timed out after " + SecondsText(maxSeconds) + " s waiting for " + args[0] + " " + args[1] +
                            " " + args[2] + " (" + now + ")");
    }
    // Success adds the value that met the condition to the usual step fields.
    Json j = d.StepFields();
    j["value"] = ToJson(last);
    return j;
}

}  // namespace

void AddTimeCommands(Driver& driver) {
    driver.AddCommand("step", [](Driver& d, const Words& args) -> Json {
        if (args.size() != 1) return Usage("step SECONDS");
        auto s = ParseNumber(args[0]);
        if (!s || *s < 0.0 || *s > Driver::kMaxSeconds)
            return Driver::Fail("SECONDS must be a number from 0 to " + SecondsText(Driver::kMaxSeconds) + ", got '" +
                                args[0] + "'");
        // The condition is false each time, so the time limit is what ends the stepping. Running
        // out of time is the normal end here, and the result is ignored.
        d.StepUntil([] { return false; }, *s);
        return d.StepFields();
    });

    driver.AddCommand("frames", [](Driver& d, const Words& args) -> Json {
        if (args.size() != 1) return Usage("frames N");
        auto n = ParseInteger(args[0]);
        if (!n || *n < 0 || *n > Driver::kMaxFrames)
            return Driver::Fail("N must be a whole number from 0 to " + std::to_string(Driver::kMaxFrames) + ", got '" +
                                args[0] + "'");
        // Counts frames rather than seconds. A quit request ends the loop early, and the answer is
        // still the ordinary step fields; N of 0 runs no frame and just reports.
        for (int64_t i = 0; i < *n && !d.world().quitRequested(); ++i) d.RunFrame();
        return d.StepFields();
    });

    driver.AddCommand("wait scene", [](Driver& d, const Words& args) -> Json {
        if (args.empty() || args.size() > 2) return Usage("wait scene NAME [MAXSECONDS]");
        double maxSeconds = 0.0;
        Json bad;
        if (!ReadMaxSeconds(args, 1, maxSeconds, bad)) return bad;
        const std::string& name = args[0];
        // Unlike load, this does not look the name up first. The timeout answer names the active
        // scene to show where the game stood.
        if (!d.StepUntil([&] { return d.SceneReady(name); }, maxSeconds)) {
            const engine::Scene* s = d.world().activeScene();
            return Driver::Fail("timed out after " + SecondsText(maxSeconds) + " s waiting for scene " + name +
                                " (active: " + (s ? s->name() : std::string("none")) + ")");
        }
        return d.StepFields();
    });

    driver.AddCommand("wait until", WaitUntil);

    driver.AddCommand("load", [](Driver& d, const Words& args) -> Json {
        if (args.size() != 1) return Usage("load NAME");
        const std::string& name = args[0];
        if (!d.world().FindScene(name)) return Driver::Fail("unknown scene " + name);
        // Taken before the load is requested. When NAME is already the active scene, SceneReady
        // alone could be true at once for the old instance; asking for a changed generation as
        // well makes the wait end on the new one.
        const uint64_t before = d.sceneGeneration();
        d.world().LoadScene(name);
        if (!d.StepUntil([&] { return d.sceneGeneration() != before && d.SceneReady(name); }, kDefaultWaitSeconds))
            return Driver::Fail("scene " + name + " did not start within " + SecondsText(kDefaultWaitSeconds) + " s");
        return d.StepFields();
    });

    // A recorded session names its seed on its first line, so that a plain `--driver` run
    // replays it: before the first frame this is the same as launching with `--seed N`.
    driver.AddCommand("random seed", [](Driver&, const Words& args) -> Json {
        if (args.size() != 1) return Usage("random seed N");
        auto n = ParseInteger(args[0]);
        // Negative numbers are refused before the unsigned cast below, which would turn -1 into
        // 18446744073709551615.
        if (!n || *n < 0) return Driver::Fail("N must be a whole number of at least 0, got '" + args[0] + "'");
        engine::Random::InitState(static_cast<uint64_t>(*n));
        return Json::object();
    });

    driver.AddCommand("scene", [](Driver& d, const Words& args) -> Json {
        if (!args.empty()) return Usage("scene");
        const engine::World& w = d.world();
        const engine::Scene* s = w.activeScene();
        // With no active scene the name is empty and the build index -1. Progress reads 1.0
        // whenever nothing is loading, so a script can poll it without checking loading first.
        return Json{{"name", s ? s->name() : std::string()},
                    {"buildIndex", s ? s->buildIndex() : -1},
                    {"loading", w.loading()},
                    {"progress", w.loading() ? FloatJson(w.loadProgress()) : Json(1.0)}};
    });
}

}  // namespace driver
