/*
 * Lets a script play the third-person shooter. Handlers check their words, find the player, camera
 * or fire buttons among the live instances, then act. Move, goto and drag feed the shared input
 * classes, while look and aim turn the camera and damage hits the player directly. Only goto runs
 * frames, so input set by move or drag waits for a later command that steps.
 */
#include "app/driver/player_commands.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/driver/commands.h"
#include "app/driver/names.h"
#include "app/driver/numbers.h"
#include "platform/input/look_drag.h"
#include "platform/input/virtual_joystick.h"
#include "platform/shooter/aim_targets.h"
#include "platform/shooter/path_steering.h"
#include "platform/shooter/shooter_fire_button.h"
#include "platform/shooter/third_person_camera.h"
#include "platform/shooter/third_person_controller.h"

namespace driver {
namespace {

using engine::ThirdPersonCamera;
using engine::ThirdPersonController;

constexpr double kGotoDefaultSeconds = 60.0;
constexpr float kGotoReach = 1.0f;  // metres on the ground plane
constexpr int kReplanFrames = 60;   // a fresh path now and then, in case something pushed the player

// Gives the earliest created live instance, disabled or not, or null when there is none, so
// callers test the result. The pointer is meant for use within one handler before any frame runs.
template <class T>
T* First(const engine::World& world) {
    for (engine::Component* c : LiveInstances(world, T::kTypeName))
        if (auto* t = engine::ComponentCast<T>(c)) return t;
    return nullptr;
}

Json NoPlayer() { return Driver::Fail("no player character (ThirdPersonController) in the loaded scenes"); }
Json NoCamera() { return Driver::Fail("no third-person camera (ThirdPersonCamera) in the loaded scenes"); }

Json Pos(Driver& d, const Words& args) {
    if (!args.empty()) return Usage("player pos");
    ThirdPersonController* p = First<ThirdPersonController>(d.world());
    if (!p) return NoPlayer();
    return Json{{"position", Vec3Json(p->transform().position())}};
}

Json Goto(Driver& d, const Words& args) {
    const char* form = "player goto PATH [MAXSECONDS]";
    if (args.empty() || args.size() > 2) return Usage(form);
    double maxSeconds = kGotoDefaultSeconds;
    if (args.size() == 2) {
        auto v = ParseNumber(args[1]);
        if (!v || *v < 0.0 || *v > Driver::kMaxSeconds)
            return Driver::Fail("MAXSECONDS must be a number from 0 to " +
                                std::to_string(static_cast<long long>(Driver::kMaxSeconds)) + ", got '" + args[1] +
                                "'");
        maxSeconds = *v;
    }
    engine::GameObject* target = d.world().FindAny(args[0]);
    if (!target) return Driver::Fail("no object " + args[0]);
    // Handles rather than raw pointers, because the frames run below may destroy either object;
    // the checks in `step` and after the loop depend on that.
    engine::Handle<ThirdPersonController> player = First<ThirdPersonController>(d.world());
    if (!player) return NoPlayer();
    engine::Handle<engine::GameObject> goal = target;

    engine::PathSteering steer;
    steer.Plan(player->transform().position(), goal->transform.position());
    int framesSincePlan = 0;
    // Checked before the first frame and after each: steer for the next frame, or stop.
    auto step = [&]() -> bool {
        if (!player || !goal) return true;  // gone: nothing left to walk to
        const engine::Vec3 at = player->transform().position();
        if (steer.Reached(at, kGotoReach)) return true;
        // Replans on the 60th check since the last plan, or sooner when the target has moved more
        // than 0.5 from the goal of the current path.
        if (++framesSincePlan >= kReplanFrames || glm::distance(steer.goal(), goal->transform.position()) > 0.5f) {
            steer.Plan(at, goal->transform.position());
            framesSincePlan = 0;
        }
        engine::VirtualJoystick::Hold(steer.Stick(at, player->inputYaw()));
        return false;
    };
    // StepUntil checks before it runs a frame, so with MAXSECONDS 0 the command only tells whether
    // the player is already in reach.
    d.StepUntil(step, maxSeconds);
    // Centres the stick however the walk ended; otherwise the last steering input would be left in
    // place for later commands. This also replaces anything an earlier `player move` held.
    engine::VirtualJoystick::Hold(engine::Vec2(0.0f));
    // Worked out afresh instead of using StepUntil's result, which is also true when the player or
    // the target has gone.
    const bool reached = player && goal && steer.Reached(player->transform().position(), kGotoReach);
    Json answer{{"reached", reached}};
    // Needs a name of its own: items() refers to the object, and a temporary would be destroyed
    // before the loop below ran.
    const Json fields = d.StepFields();
    for (auto& [key, value] : fields.items()) answer[key] = value;
    return answer;
}

Json Aim(Driver& d, const Words& args) {
    if (args.size() != 1 || (args[0] != "enemy" && args[0] != "head")) return Usage("player aim enemy|head");
    ThirdPersonCamera* cam = First<ThirdPersonCamera>(d.world());
    if (!cam) return NoCamera();
    ThirdPersonController* p = First<ThirdPersonController>(d.world());
    // The player is optional here: without one, distance is measured from the camera.
    const engine::Vec3 from = p ? p->transform().position() : cam->transform().position();
    auto t = engine::FindNearestMonster(d.world(), from, args[0] == "head");
    // Finding no monster is a normal answer with a null target, not a failure, and the camera
    // stays as it was.
    if (!t) return Json{{"target", nullptr}};
    cam->AimAt(t->point);
    return Json{{"target", t->monster->path()}};
}

Json Move(Driver&, const Words& args) {
    if (args.size() != 2) return Usage("player move X Y");
    auto x = ParseFloat(args[0]);
    auto y = ParseFloat(args[1]);
    // Each axis is checked alone, so 1 1 is accepted although its length is about 1.41. A refused
    // pair leaves the stick untouched.
    if (!x || !y || std::abs(*x) > 1.0f || std::abs(*y) > 1.0f)
        return Driver::Fail("X and Y must be numbers from -1 to 1, got '" + args[0] + "' '" + args[1] + "'");
    engine::VirtualJoystick::Hold(engine::Vec2(*x, *y));
    return Json::object();
}

Json Look(Driver& d, const Words& args) {
    if (args.size() != 2) return Usage("player look YAW PITCH");
    auto yaw = ParseFloat(args[0]);
    auto pitch = ParseFloat(args[1]);
    if (!yaw || !pitch) return Driver::Fail("YAW and PITCH must be numbers (degrees)");
    ThirdPersonCamera* cam = First<ThirdPersonCamera>(d.world());
    if (!cam) return NoCamera();
    cam->SetAngles(*yaw, *pitch);
    // Reads the angles back from the camera, so the answer shows what it holds after SetAngles
    // rather than the words given.
    return Json{{"yaw", FloatJson(cam->yaw)}, {"pitch", FloatJson(cam->pitch)}};
}

// This frame's camera drag, as a thumb on the right half of the screen gives it.
Json Drag(Driver&, const Words& args) {
    if (args.size() != 2) return Usage("player drag DYAW DPITCH");
    auto yaw = ParseFloat(args[0]);
    auto pitch = ParseFloat(args[1]);
    if (!yaw || !pitch) return Driver::Fail("DYAW and DPITCH must be numbers (degrees)");
    engine::LookDrag::Add(engine::Vec2(*yaw, *pitch));
    return Json::object();
}

Json Fire(Driver& d, const Words& args) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return Usage("player fire on|off");
    auto buttons = LiveInstances(d.world(), engine::ShooterFireButton::kTypeName);
    if (args[0] == "off") {
        // Releases every pressed button, including hidden ones, and succeeds when none was
        // pressed, so `off` can be repeated.
        for (engine::Component* c : buttons)
            if (auto* b = engine::ComponentCast<engine::ShooterFireButton>(c); b && b->isPressed) b->Release();
        return Json::object();
    }
    // A finger can only hold a button that is on the screen.
    for (engine::Component* c : buttons) {
        auto* b = engine::ComponentCast<engine::ShooterFireButton>(c);
        if (b && b->isActiveAndEnabled()) {
            b->Press();
            return Json::object();
        }
    }
    return Driver::Fail("no fire button is shown");
}

Json Damage(Driver& d, const Words& args) {
    if (args.size() != 1) return Usage("player damage N");
    auto n = ParseInt32(args[0]);
    // Zero is allowed and still goes through ReceiveDamage as a hit.
    if (!n || *n < 0) return Driver::Fail("N must be a whole number of at least 0, got '" + args[0] + "'");
    ThirdPersonController* p = First<ThirdPersonController>(d.world());
    if (!p) return NoPlayer();
    engine::DamageInfo hit;
    hit.amount = *n;
    hit.attackerKind = engine::TargetKind::AI;
    p->ReceiveDamage(hit);
    // Health is read after the hit, so the answer already reflects whatever ReceiveDamage did with
    // the amount.
    return Json{{"health", FloatJson(p->health)}};
}

}  // namespace

void AddPlayerCommands(Driver& d) {
    d.AddCommand("player pos", Pos);
    d.AddCommand("player goto", Goto);
    d.AddCommand("player aim", Aim);
    d.AddCommand("player move", Move);
    d.AddCommand("player look", Look);
    d.AddCommand("player drag", Drag);
    d.AddCommand("player fire", Fire);
    d.AddCommand("player damage", Damage);
    // Two-word names are looked up first, so this entry gets only lines whose second word is
    // missing or unknown: `player jump` arrives with args[0] "jump".
    d.AddCommand("player", [](Driver&, const Words& args) -> Json {
        if (args.empty()) return Usage("player pos|goto|aim|move|look|fire|damage ...");
        return Driver::Fail("unknown player command '" + args[0] + "' (pos, goto, aim, move, look, fire, damage)");
    });
}

}  // namespace driver
