/*
 * Drives a world through its lifecycle, timing, lookups, scene loads, transforms, reflection and
 * systems, with small probe components that write down what is called on them. A test sets up
 * objects, moves time on with RunFrames or RunFor, and compares the record with the expected
 * steps. Recorder writes to a Journal outside the world, which it finds through g_journal when it
 * is made, so that pointer must be set before a Recorder is added. Timed keeps its record in its
 * own vectors, so it can be read only while the component is alive.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "support/test_world.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Records which steps ran, in order.
struct Journal {
    std::vector<std::string> steps;
    // Matches whole names, so it gives how often one step ran, whatever ran in between.
    int count(const std::string& s) const { return static_cast<int>(std::count(steps.begin(), steps.end(), s)); }
};

Journal* g_journal = nullptr;  // where new recorders write

class Recorder : public Component {
    COMPONENT(Recorder)
public:
    // Read from the global when the component is constructed. The steps use it without a null
    // check, so g_journal must point at a live Journal by then.
    Journal* journal = g_journal;
    // Stays at -1 until Awake runs, which sets it apart from value's default of 0.
    int awakeSeen = -1;  // a field set by the builder, read in Awake
    void Awake() override {
        journal->steps.push_back("Awake");
        // Copies what value holds at this moment: a builder that set it too late would leave 0
        // here.
        awakeSeen = value;
    }
    void OnEnable() override { journal->steps.push_back("OnEnable"); }
    void Start() override { journal->steps.push_back("Start"); }
    void Update() override { journal->steps.push_back("Update"); }
    void OnDisable() override { journal->steps.push_back("OnDisable"); }
    void OnDestroy() override { journal->steps.push_back("OnDestroy"); }
    int value = 0;
};

// Overrides no frame step at all.
class Idle : public Component {
    COMPONENT(Idle)
};

}  // namespace

TEST(Lifecycle, StepsRunInOrderAndBuildersSetFieldsBeforeAwake) {
    Journal j;  // outlives the world, whose teardown still reports to it
    g_journal = &j;
    TestWorld w;
    Recorder* r = nullptr;
    {
        // Holds Awake back until this block ends. That is why awakeSeen can be 7 below before a
        // frame has run.
        World::BuildScope scope(w);
        r = w.CreateObject("a")->AddComponent<Recorder>();
        r->journal = &j;
        r->value = 7;
        EXPECT_TRUE(j.steps.empty()) << "Awake must wait for the end of the build";
    }
    EXPECT_EQ(r->awakeSeen, 7);
    w.RunFrames(2);
    // Start runs once, ahead of the first Update; the second frame adds an Update and nothing
    // else.
    EXPECT_EQ(j.steps, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update"}));
}

TEST(Lifecycle, ActivationCascadesAndInactiveObjectsWaitForAwake) {
    Journal j;  // outlives the world, whose teardown still reports to it
    g_journal = &j;
    TestWorld w;
    GameObject* parent = w.CreateObject("parent");
    // Switched off before the child exists, so the child's component is added to an object that is
    // already inactive and has to wait for its Awake.
    parent->SetActive(false);
    GameObject* child = w.CreateObject("child", parent);
    auto* r = child->AddComponent<Recorder>();
    r->journal = &j;
    w.RunFrames(1);
    EXPECT_TRUE(j.steps.empty()) << "no step runs below an inactive parent";
    parent->SetActive(true);
    w.RunFrames(1);
    parent->SetActive(false);
    w.RunFrames(1);
    // The first four steps come from the frame with the parent on, OnDisable from switching it
    // off. The frame after that adds nothing.
    EXPECT_EQ(j.steps, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "OnDisable"}));
    // Disabled while its object is inactive, so when the parent comes back, OnEnable must stay at
    // the one call it had before.
    r->SetEnabled(false);
    parent->SetActive(true);
    w.RunFrames(1);
    EXPECT_EQ(j.count("OnEnable"), 1) << "a disabled component is not enabled by its object";
}

TEST(Lifecycle, HandlesReadEmptyOnceDestroyedAtEndOfFrame) {
    Journal j;  // outlives the world, whose teardown still reports to it
    g_journal = &j;
    TestWorld w;
    GameObject* o = w.CreateObject("o");
    GameObject* kid = w.CreateObject("kid", o);
    auto* r = kid->AddComponent<Recorder>();
    r->journal = &j;
    Handle<GameObject> ho(o);
    Handle<Recorder> hr(r);
    // Only the parent is named, but the child and its Recorder must go with it, as the handle hr
    // and the OnDestroy count show.
    w.Destroy(o);
    EXPECT_TRUE(ho) << "a destroyed object lives to the end of the frame";
    w.RunFrames(1);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_EQ(j.count("OnDestroy"), 1);
    EXPECT_EQ(w.FindAny("kid"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsOnGameTime) {
    TestWorld w(0.1f);
    Handle<GameObject> o(w.CreateObject("o"));
    w.Destroy(o.get(), 1.0f);
    w.time().timeScale = 0.0f;
    // Five unscaled seconds are far more than the delay of 1 s, so a delay counted in real time
    // would have run out here.
    w.RunFor(5.0);
    EXPECT_TRUE(o) << "game time stands still at scale 0";
    w.time().timeScale = 1.0f;
    // A little over 1 s, so the result doesn't hang on a frame that lands exactly on the deadline.
    w.RunFor(1.05);
    EXPECT_FALSE(o);
}

TEST(Ticking, OnlyComponentsThatOverrideAStepAreTicked) {
    Journal j;  // outlives the world, whose teardown still reports to it
    g_journal = &j;
    TestWorld w;
    GameObject* o = w.CreateObject("o");
    o->AddComponent<Idle>();
    // Shares its object with the Idle, so dropping the idle component from ticking must not cost
    // the Recorder any of its three updates.
    o->AddComponent<Recorder>()->journal = &j;
    w.RunFrames(3);
    // The idle component left every list after its first (base) call.
    EXPECT_EQ(j.count("Update"), 3);
}

namespace {
class Timed : public Component {
    COMPONENT(Timed)
public:
    // The game time of each Fire call; an empty list means the delayed call has not run.
    std::vector<double> fired;
    std::vector<std::string> log;
    void Fire() { fired.push_back(Time::time()); }
    // Waits in three ways in turn: for game seconds, for a nested routine and for the next frame.
    // An entry is logged after each wait, so the last one tells how far the routine has come.
    Routine Steps() {
        log.push_back("begin");
        co_await WaitForSeconds{1.0f};
        log.push_back("after 1s");
        // Goes on only when Inner has run to its end, so "after inner" always comes behind "inner
        // done".
        co_await Inner();
        log.push_back("after inner");
        co_await NextFrame{};
        log.push_back("next frame");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await WaitForSeconds{0.5f};
        log.push_back("inner done");
    }
};
}  // namespace

TEST(Timing, DelayedCallsFreezeAtScaleZeroAndStretchInSlowMotion) {
    TestWorld w(0.1f);
    auto* t = w.CreateObject("t")->AddComponent<Timed>();
    t->Invoke(&Timed::Fire, 1.0f);
    w.time().timeScale = 0.0f;
    w.RunFor(3.0);
    EXPECT_TRUE(t->fired.empty());
    w.time().timeScale = 0.5f;
    // At half speed 1.9 s make 0.95 s of game time, just short of the 1 s delay. With the next
    // 0.15 s it comes to about 1.025 s, and the call fires.
    w.RunFor(1.9);
    EXPECT_TRUE(t->fired.empty()) << "1 s of game time takes 2 s at half speed";
    w.RunFor(0.15);
    ASSERT_EQ(t->fired.size(), 1u);
    // The call was for one time only, so nothing is pending once it has fired.
    EXPECT_TRUE(t->IsInvoking(&Timed::Fire) == false);
}

TEST(Timing, CancelledAndOrphanedCallsNeverFire) {
    TestWorld w(0.1f);
    auto* a = w.CreateObject("a")->AddComponent<Timed>();
    auto* b = w.CreateObject("b")->AddComponent<Timed>();
    a->Invoke(&Timed::Fire, 0.5f);
    EXPECT_TRUE(a->IsInvoking(&Timed::Fire));
    // a takes its own call back, while b loses its call by being destroyed before the call is due.
    a->CancelInvoke(&Timed::Fire);
    b->Invoke(&Timed::Fire, 0.5f);
    w.Destroy(b->gameObject());
    w.RunFor(1.0);  // b is freed; its call must be dropped, not run on freed memory
    // Only a can be asked. b has been freed, so its list must not be read any more.
    EXPECT_TRUE(a->fired.empty());
}

TEST(Timing, RoutinesWaitNestAndEndWithTheirObject) {
    TestWorld w(0.1f);
    GameObject* o = w.CreateObject("o");
    auto* t = o->AddComponent<Timed>();
    t->StartCoroutine(t->Steps());
    EXPECT_EQ(t->log, (std::vector<std::string>{"begin"})) << "a routine runs at once to its first wait";
    // Runs past the wait of 1 s: the routine logs "after 1s", enters Inner and stops at the wait
    // in there.
    w.RunFor(1.05);
    EXPECT_EQ(t->log.back(), "inner");
    w.RunFor(0.4);
    EXPECT_EQ(t->log.back(), "after inner") << "a finished nested routine hands back at once";
    w.RunFrames(1);
    EXPECT_EQ(t->log.back(), "next frame");

    t->log.clear();
    t->StartCoroutine(t->Steps());
    // Off and on again before the first wait is over. The 2 s that follow would be enough for that
    // wait, yet the log must stay at "begin".
    o->SetActive(false);
    o->SetActive(true);
    w.RunFor(2.0);
    EXPECT_EQ(t->log, (std::vector<std::string>{"begin"})) << "deactivation stops routines";
}

TEST(Queries, FindInCreationOrderActiveOnly) {
    TestWorld w;
    GameObject* a = w.CreateObject("enemy");
    a->tag = "Enemy";
    // The first of three objects with the same name and tag is off, so lookups for active objects
    // must answer b, and those that take inactive ones must answer a.
    a->SetActive(false);
    GameObject* b = w.CreateObject("enemy");
    b->tag = "Enemy";
    GameObject* c = w.CreateObject("enemy");
    c->tag = "Enemy";
    auto* ta = a->AddComponent<Timed>();
    auto* tb = b->AddComponent<Timed>();
    EXPECT_EQ(w.Find("enemy"), b);
    EXPECT_EQ(w.FindAny("enemy"), a);
    EXPECT_EQ(w.FindWithTag("Enemy"), b);
    EXPECT_EQ(w.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{b, c}));
    EXPECT_EQ(w.FindObjectOfType<Timed>(), tb);
    EXPECT_EQ(w.FindObjectOfType<Timed>(true), ta);
    // The innermost call runs first: Canvas is made, then Panel below it, then Leaf below Panel.
    GameObject* leaf = w.CreateObject("Leaf", w.CreateObject("Panel", w.CreateObject("Canvas")));
    EXPECT_EQ(w.Find("Canvas/Panel/Leaf"), leaf);
    EXPECT_EQ(leaf->path(), "Canvas/Panel/Leaf");
    // Each part of the path has to match; a wrong middle part gives null, even though a Leaf
    // exists further down.
    EXPECT_EQ(w.Find("Canvas/Nope/Leaf"), nullptr);
}

TEST(Scenes, AsyncLoadCountsUpThenActivatesKeepingSurvivors) {
    TestWorld w;  // minimumLoadSeconds 0.1: six frames of preparation
    int menuBuilds = 0;
    w.RegisterScene({"Startup", 0, [&] { w.CreateObject("startup-only"); }, {}});
    w.RegisterScene({"Menu", 1,
                     [&] {
                         ++menuBuilds;
                         w.CreateObject("menu-root");
                     },
                     [] {}});
    ASSERT_TRUE(w.ActivateNow("Startup"));
    GameObject* keeper = w.CreateObject("keeper");
    w.DontDestroyOnLoad(keeper);
    auto op = w.LoadSceneAsync("Menu");
    ASSERT_TRUE(op);
    std::vector<float> seen;
    while (!op->isDone) {
        w.RunFrames(1);
        // Takes progress only while the load is unfinished, so the last value is the one from just
        // before activation.
        if (!op->isDone) seen.push_back(op->progress);
        // Ends the test if the load never finishes, where the loop would otherwise run on forever.
        ASSERT_LT(seen.size(), 100u);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 0.9f) << "preparation ends at 0.9, activation follows a frame later";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(w.activeScene()->name(), "Menu");
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(w.FindAny("startup-only"), nullptr);
    EXPECT_EQ(w.FindAny("keeper"), keeper);
    // The keeper was made while Startup was active. It outlives that scene because it belongs to
    // the persistent one instead.
    EXPECT_EQ(keeper->scene(), w.persistentScene());
    EXPECT_FALSE(w.LoadScene("Nowhere"));
}

TEST(Random, RangesFollowTheGameRules) {
    // A fixed seed gives the same 2000 draws on each run, so the check that 20 turns up can't fail
    // now and then by chance.
    Random::InitState(3);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(20, 40);
        ASSERT_GE(v, 20);
        ASSERT_LT(v, 40) << "the upper bound of an integer range is excluded";
        sawMin |= v == 20;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // The float form may return its upper bound, unlike the integer form above.
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(9);
    int first = Random::Range(0, 1000000);
    Random::InitState(9);
    EXPECT_EQ(Random::Range(0, 1000000), first) << "a seed gives the same run";
}

TEST(TransformMath, WorldPlacementComposesThroughParents) {
    TestWorld w;
    GameObject* p = w.CreateObject("p");
    p->transform.localPosition = {10, 0, 0};
    // A turn of 90 degrees about y takes the child's local (0, 0, 1) to (1, 0, 0). Added to the
    // parent's (10, 0, 0), that gives x = 11 and z = 0.
    p->transform.SetEulerAngles({0, 90, 0});
    GameObject* c = w.CreateObject("c", p);
    c->transform.localPosition = {0, 0, 1};
    Vec3 pos = c->transform.position();
    EXPECT_NEAR(pos.x, 11.0f, 1e-4);
    EXPECT_NEAR(pos.z, 0.0f, 1e-4);
    c->SetParent(nullptr);
    EXPECT_NEAR(c->transform.position().x, 11.0f, 1e-4) << "re-parenting keeps the world position";
    // There and back through a quaternion. The angles stay well clear of 90 degrees, where one
    // rotation can be written as several sets of angles.
    Vec3 e = QuatToEuler(EulerToQuat({30, 45, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    // The target lies one unit along x from the object itself, so forward must come out as x
    // whatever rotation it had before.
    c->transform.LookAt(c->transform.position() + Vec3(1, 0, 0));
    EXPECT_NEAR(c->transform.forward().x, 1.0f, 1e-4);
}

namespace {
class Counter : public Component {
    COMPONENT(Counter)
public:
    int32_t count = 0;
    float rate = 1.5f;
    std::string label = "x";
    Handle<GameObject> target;
    void Add(int32_t n) { count += n; }
    int32_t Twice() { return count * 2; }
};
// Ties text names to members. The test then reaches the fields through a TypeInfo and the
// operations through Reflection::Call, using these names.
REFLECT(Counter) {
    r.Field("count", &Counter::count);
    r.Field("rate", &Counter::rate);
    r.Field("label", &Counter::label);
    r.Field("target", &Counter::target);
    r.Op("Add", &Counter::Add);
    r.Op("Twice", &Counter::Twice);
}
}  // namespace

TEST(Reflection, FieldsAndOperationsByName) {
    TestWorld w;
    auto* c = w.CreateObject("c")->AddComponent<Counter>();
    const TypeInfo* t = Reflection::Find("Counter");
    ASSERT_NE(t, nullptr);
    // Text is turned into the type of the field, here the float 2.5.
    EXPECT_TRUE(t->field("rate")->set(c, Value(std::string("2.5"))));
    EXPECT_FLOAT_EQ(c->rate, 2.5f);
    EXPECT_FALSE(t->field("count")->set(c, Value(std::string("12abc")))) << "no partial number is taken";
    EXPECT_TRUE(Reflection::Call("Counter", "Add", c, Value(int32_t{4})).ok);
    OpResult twice = Reflection::Call("Counter", "Twice", c, {});
    ASSERT_TRUE(twice.ok);
    // count went from 0 to 4, so Twice gives 8. Had the refused "12abc" left a 12 behind, it would
    // be 32.
    EXPECT_EQ(std::get<int32_t>(twice.value), 8);
    EXPECT_FALSE(Reflection::Call("Counter", "Add", c, Value(std::string("many"))).ok);
    EXPECT_FALSE(Reflection::Call("Counter", "Nope", c, {}).ok);
    // Alternative 5 of the value is the object pointer. An unset handle must read as a null
    // pointer of that kind, and the index is tested first because std::get throws on any other.
    EXPECT_TRUE(t->field("target")->get(c).index() == 5 && std::get<Object*>(t->field("target")->get(c)) == nullptr);
    EXPECT_EQ(w.ComponentsNamed("Counter").size(), 1u);
}

namespace {
struct LateSystem : System {
    int steps = 0;
    void FixedStep(float) override { ++steps; }
};
// Adds a system from inside a fixed step, as the first marker or AI director spawned by a
// trigger does.
struct AddingSystem : System {
    World* w;
    explicit AddingSystem(World* world) : w(world) {}
    void FixedStep(float) override {
        // Stops as soon as the new system can be found, and after eight adds at the latest. Later
        // steps find it already there and add nothing.
        for (int i = 0; i < 8 && !w->GetSystem<LateSystem>(); ++i) w->AddSystem<LateSystem>();
    }
};
}  // namespace

TEST(Systems, ASystemAddedDuringAFrameStepsSafelyFromThen) {
    TestWorld w(0.02f);
    w.AddSystem<AddingSystem>(&w);
    w.RunFrames(3);
    ASSERT_NE(w.GetSystem<LateSystem>(), nullptr);
    // Three frames have run, with the system added during the stepping. Whether it also steps in
    // the frame that adds it is left open, so two steps are enough.
    EXPECT_GE(w.GetSystem<LateSystem>()->steps, 2);
}
