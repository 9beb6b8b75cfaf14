/*
 * Runs animator state machines in a test world and checks which state they reach, how far a clip
 * has played and which events fired. A test builds or borrows a controller, hands it to a Rig,
 * sets parameters and steps frames; the parameters are acted on as those frames run. Named events
 * travel from a clip through reflection to the components on the animator's object, where
 * EventEars counts them. Expected counts follow from clip lengths and event times, so changing
 * either means working the numbers out again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "support/test_world.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Stands for a game component whose operations the scene binds to animation events.
class EventEars : public Component {
    COMPONENT(EventEars)
public:
    int steps = 0;
    // Game time of each call, which lets a test check when an event fired as well as how often.
    std::vector<double> at;
    void Step() {
        ++steps;
        at.push_back(Time::time());
    }
};

// Clip events find their receiver by this name; without the registration "Step" would reach
// nobody.
REFLECT(EventEars) { r.Op("Step", &EventEars::Step); }

// Idle <-> Attack on a trigger, back by exit time; Run while "moving"; Die from anywhere.
std::shared_ptr<AnimatorController> Fighter(float attackLength = 0.5f) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Fighter";
    c->AddParameter("attack", AnimatorParameterType::Trigger);
    c->AddParameter("moving", AnimatorParameterType::Bool);
    c->AddParameter("speed", AnimatorParameterType::Float);
    c->AddParameter("die", AnimatorParameterType::Trigger);
    c->AddState("Idle", {"Idle", 1.0f, true, {}});
    c->AddState("Run", {"Run", 0.8f, true, {}});
    // The event sits halfway through the clip, at 0.25 s for the default length of 0.5 s.
    c->AddState("Attack", AnimationClip{"Attack", attackLength, false, {}}.AddEvent(attackLength * 0.5f, "Step"));
    c->AddState("Die", {"Die", 1.0f, false, {}});
    c->AddTransition("Idle", "Attack").If("attack");
    c->AddTransition("Run", "Attack").If("attack");
    // Exit time is a share of the clip: 1.0 means one full play, with no parameter involved.
    c->AddTransition("Attack", "Idle").ExitTime(1.0f);
    // Both conditions must hold: "moving" alone leaves the fighter in Idle.
    c->AddTransition("Idle", "Run").If("moving").Greater("speed", 0.5f);
    c->AddTransition("Run", "Idle").IfNot("moving");
    c->AddAnyStateTransition("Die").If("die");
    return c;
}

struct Rig {
    TestWorld w;
    // Uses w in its initialiser, so w must stay declared before it. The world owns the object and
    // its components; the pointers here only refer to them.
    GameObject* o = w.CreateObject("Monster");
    Animator* anim = nullptr;
    EventEars* ears = nullptr;

    explicit Rig(std::shared_ptr<const AnimatorController> c = Fighter()) {
        // The scope holds back the components' start until the controller is assigned and the ears
        // are attached.
        World::BuildScope scope(w);
        anim = o->AddComponent<Animator>();
        anim->controller = std::move(c);
        ears = o->AddComponent<EventEars>();
    }
};

}  // namespace

TEST(Animator, ATriggerTakesItsTransitionOnceAndIsUsedUp) {
    Rig r;
    r.w.RunFrames(2);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    r.anim->SetTrigger("attack");
    r.w.RunFrames(1);
    EXPECT_EQ(r.anim->currentStateName(), "Attack");
    r.w.RunFor(0.6);  // the clip ends, its exit time takes it back
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    // A trigger that stayed set would start a second attack within this second and bring steps to
    // 2.
    r.w.RunFor(1.0);
    EXPECT_EQ(r.anim->currentStateName(), "Idle") << "the trigger was taken by the first transition";
    EXPECT_EQ(r.ears->steps, 1);
}

TEST(Animator, ConditionsOnBoolsFloatsAndAnyState) {
    Rig r;
    r.w.RunFrames(1);
    r.anim->SetBool("moving", true);
    r.w.RunFrames(2);
    EXPECT_EQ(r.anim->currentStateName(), "Idle") << "speed 0 is not above 0.5";
    r.anim->SetFloat("speed", 2.0f);
    r.w.RunFrames(1);
    EXPECT_EQ(r.anim->currentStateName(), "Run");
    r.anim->SetBool("moving", false);
    r.w.RunFrames(1);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");

    r.anim->SetTrigger("die");
    r.w.RunFrames(1);
    EXPECT_EQ(r.anim->currentStateName(), "Die");
    r.anim->SetTrigger("die");
    r.w.RunFor(0.5);
    EXPECT_EQ(r.anim->normalizedTime() > 0.4f, true) << "no restart: a state does not re-enter itself";

    // Unknown names and wrong types are ignored and read as nothing.
    r.anim->SetBool("speed", true);
    r.anim->SetTrigger("nope");
    EXPECT_FALSE(r.anim->GetBool("speed"));
    EXPECT_FLOAT_EQ(r.anim->GetFloat("speed"), 2.0f);
    EXPECT_FALSE(r.anim->HasParameter("nope"));
}

struct EventCase {
    float eventTime;
    bool loop;
    double seconds;
    // How many firings are due within the given seconds of a clip that lasts one second.
    int expected;
};

class ClipEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(ClipEvents, FireOncePerPlayAtTheirTime) {
    const EventCase c = GetParam();
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("Walk", AnimationClip{"Walk", 1.0f, c.loop, {}}.AddEvent(c.eventTime, "Step"));
    Rig r(ctl);
    r.w.RunFor(c.seconds);
    EXPECT_EQ(r.ears->steps, c.expected);
    // Each firing lies in the frame that passed the event's time in that play.
    for (size_t i = 0; i < r.ears->at.size(); ++i) {
        // A play lasts 1 s, so firing i is due i seconds after the first: with the event at 0.5,
        // the third (i = 2) is due at 2.5.
        double due = c.eventTime + static_cast<double>(i);
        EXPECT_GE(r.ears->at[i], due - 1e-6) << i;
        // Up to two frames late is accepted, since an event can only be noticed by the frame that
        // steps past it; 1e-6 absorbs rounding.
        EXPECT_LT(r.ears->at[i], due + 2.0 * r.w.frameSeconds() + 1e-6) << i;
    }
}

// 3.2 s holds three whole plays and the start of a fourth. An event at 0 therefore fires at 0, 1,
// 2 and 3, and one at 1.0 fires at 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Animator, ClipEvents,
                         ::testing::Values(EventCase{0.5f, true, 3.2, 3},     // 0.5, 1.5, 2.5
                                           EventCase{0.0f, true, 3.2, 4},     // each play's start
                                           EventCase{1.0f, true, 3.2, 3},     // the end of a play
                                           EventCase{0.5f, false, 3.2, 1},    // a clip that ends
                                           EventCase{1.0f, false, 3.2, 1}));  // at its very end

TEST(Animator, EventsRunOnGameTimeAndSpeed) {
    auto ctl = std::make_shared<AnimatorController>();
    int calls = 0;
    // A callable instead of a name needs no receiver. It captures calls by reference, so calls is
    // declared before the rig and outlives it.
    ctl->AddState("Walk", AnimationClip{"Walk", 1.0f, true, {}}.AddEvent(0.5f, [&](Animator&) { ++calls; }));
    Rig r(ctl);
    r.w.time().timeScale = 0.0f;
    r.w.RunFor(2.0);
    EXPECT_EQ(calls, 0) << "frozen while the time scale is 0";
    r.w.time().timeScale = 0.5f;
    r.w.RunFor(2.1);  // one second of game time
    // 2.1 s at half scale is 1.05 s of play, which passes 0.5 but not yet 1.5.
    EXPECT_EQ(calls, 1);
    r.w.time().timeScale = 1.0f;
    r.anim->speed = 2.0f;
    r.w.RunFor(1.0);  // two plays
    // Double speed adds 2 s to the 1.05 already played, passing 1.5 and 2.5 on the way to 3.05.
    EXPECT_EQ(calls, 3);
}

TEST(Animator, ADisabledAnimatorStandsStill) {
    Rig r;
    r.w.RunFrames(1);
    r.anim->SetEnabled(false);
    r.anim->SetTrigger("attack");
    r.w.RunFor(2.0);
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    EXPECT_EQ(r.ears->steps, 0);
    const float before = r.anim->normalizedTime();
    r.w.RunFor(0.5);
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), before);

    r.anim->SetEnabled(true);  // the trigger set meanwhile still waits
    // Long enough for the attack's event at 0.25 s, so one step shows that the waiting trigger was
    // acted on.
    r.w.RunFor(0.6);
    EXPECT_EQ(r.ears->steps, 1);
}

TEST(Animator, NamedEventsReachOnlyThisObjectAndAMissingReceiverIsLoggedOnce) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("Loop", AnimationClip{"Loop", 0.5f, true, {}}.AddEvent(0.1f, "Step").AddEvent(0.2f, "Nobody"));
    Rig r(ctl);
    GameObject* other = r.w.CreateObject("Other");
    auto* otherEars = other->AddComponent<EventEars>();
    auto* second = r.o->AddComponent<EventEars>();
    // The clip lasts 0.5 s, so within 1.05 s "Step" fires at 0.1 and 0.6, and "Nobody" at 0.2 and
    // 0.7. The second unheard event must add no further log line.
    r.w.RunFor(1.05);
    EXPECT_EQ(r.ears->steps, 2);
    EXPECT_EQ(second->steps, 2) << "every component with the operation hears it";
    EXPECT_EQ(otherEars->steps, 0);
    int lines = 0;
    for (const auto& l : r.w.log.lines()) lines += l.find("'Nobody'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(Animator, PlayJumpsAndAControllerWithoutStatesDoesNothing) {
    Rig r;
    // The start is a share of the clip: 0.9 of 0.5 s is 0.45 s, past the event at 0.25. Only 0.05
    // s remains, so the run below ends back in Idle.
    EXPECT_TRUE(r.anim->Play("Attack", 0.9f));
    r.w.RunFor(0.2);
    EXPECT_EQ(r.ears->steps, 0) << "started past the event";
    EXPECT_EQ(r.anim->currentStateName(), "Idle");
    EXPECT_FALSE(r.anim->Play("Fly"));

    Rig empty(std::make_shared<AnimatorController>());
    empty.w.RunFrames(3);
    EXPECT_EQ(empty.anim->currentStateName(), "");
}
