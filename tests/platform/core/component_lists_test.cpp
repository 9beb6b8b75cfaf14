/*
 * Looks up components by type, class name and tag, picks the main camera, and asks again after
 * objects are added, switched off, retagged, destroyed or carried over a scene load. The small
 * class family is there so that lookups by type can be held against dynamic_cast, bases and a side
 * interface included. Names turns a list of pointers into short strings, so a test can compare
 * content and order in one step. The tests repeat the same question on purpose: an answer given
 * earlier must not go stale when the world changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "support/test_world.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A small family: Base <- Mid <- Leaf, Mid's subclass without a name of its own, and two
// classes that can be hurt, one of them through an interface that is not its first base.
class Base : public Component {
    COMPONENT(Base)
public:
    // Tells components apart in the text that Names builds: the second one on object b, with mark
    // 2, reads as "b:2".
    int mark = 0;
};
class Mid : public Base {
    COMPONENT(Mid)
};
class Leaf : public Mid {
    COMPONENT(Leaf)
};
class Unnamed : public Mid {};  // reads as "Mid" by name, but is its own class

// Has no Component base, so a Component pointer can reach it only sideways, through the full
// object it belongs to, as in Barrel.
struct Hurtable {
    virtual ~Hurtable() = default;
    int health = 100;
};
class Crate : public Component {
    COMPONENT(Crate)
public:
    double weight = 2.0;
};
class Barrel : public Crate, public Hurtable {
    COMPONENT(Barrel)
};

class Other : public Component {
    COMPONENT(Other)
};

// Compares addresses and not just success: both casts must give null, or both must point at the
// same T part of the object.
template <class T>
bool SameAsLanguageCast(Component* c) {
    return ComponentCast<T>(c) == dynamic_cast<T*>(c);
}

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* o : objects) out.push_back(o->name);
    return out;
}
// Fits component types that have a mark, which here means Base and the classes derived from it.
// The order of the list is kept, since the tests compare it.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& components) {
    std::vector<std::string> out;
    for (const T* c : components) out.push_back(c->gameObject()->name + ":" + std::to_string(c->mark));
    return out;
}

}  // namespace

TEST(TypeTest, AnswersAsTheLanguageCastDoesThroughBasesAndInterfaces) {
    TestWorld w;
    GameObject* o = w.CreateObject("o");
    // The subclass is met first, so nothing its base learns can be borrowed by it, and back.
    std::vector<Component*> all = {o->AddComponent<Unnamed>(), o->AddComponent<Mid>(),    o->AddComponent<Leaf>(),
                                   o->AddComponent<Base>(),    o->AddComponent<Barrel>(), o->AddComponent<Crate>(),
                                   o->AddComponent<Other>()};
    for (int pass = 0; pass < 2; ++pass)  // the second pass reads what the first one learnt
        for (Component* c : all) {
            // Unnamed and Mid both read as "Mid", so a failure message with that name can mean
            // either of them.
            const std::string name(c->TypeName());
            EXPECT_TRUE(SameAsLanguageCast<Base>(c)) << name;
            EXPECT_TRUE(SameAsLanguageCast<Mid>(c)) << name;
            EXPECT_TRUE(SameAsLanguageCast<Leaf>(c)) << name;
            EXPECT_TRUE(SameAsLanguageCast<Unnamed>(c)) << name;
            EXPECT_TRUE(SameAsLanguageCast<Crate>(c)) << name;
            EXPECT_TRUE(SameAsLanguageCast<Hurtable>(c)) << name;
            EXPECT_TRUE(SameAsLanguageCast<Other>(c)) << name;
            EXPECT_TRUE(SameAsLanguageCast<Component>(c)) << name;
        }
    // The interface sits away from the start of the object: the pointer must be moved to it.
    Hurtable* h = ComponentCast<Hurtable>(all[4]);
    ASSERT_NE(h, nullptr);
    // Both sides go to void* because pointers to unrelated classes can't be compared directly;
    // what is compared is the bare address.
    EXPECT_NE(static_cast<void*>(h), static_cast<void*>(all[4]));
    EXPECT_EQ(h->health, 100);
    EXPECT_EQ(o->GetComponent<Hurtable>(), h);
    // all[0] is the Unnamed: it derives from Mid and was added before the plain Mid.
    EXPECT_EQ(o->GetComponent<Mid>(), all[0]) << "the first component that is a Mid";
    EXPECT_EQ(o->GetComponent<Leaf>(), all[2]);
    // The Barrel counts as well, since it derives from Crate.
    EXPECT_EQ(o->GetComponents<Crate>().size(), 2u);
}

TEST(ComponentLists, KeepCreationOrderThroughAddEnableDisableAndDestroy) {
    TestWorld w;
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b");
    GameObject* c = w.CreateObject("c");
    EXPECT_TRUE(w.FindObjectsOfType<Base>().empty());  // Base's list exists from here on; Mid's not yet
    // Components go on in the order c, a, b, while the objects were made as a, b, c. An answer in
    // the order of adding would start with c:1 and fail.
    c->AddComponent<Mid>()->mark = 1;
    a->AddComponent<Leaf>()->mark = 1;
    b->AddComponent<Base>()->mark = 1;
    Base* b2 = b->AddComponent<Mid>();
    b2->mark = 2;
    // Objects first made come first, whatever order their components came in.
    const std::vector<std::string> all = {"a:1", "b:1", "b:2", "c:1"};
    EXPECT_EQ(Names(w.FindObjectsOfType<Base>()), all) << "a list kept from before the adds";
    EXPECT_EQ(Names(w.FindObjectsOfType<Mid>()), (std::vector<std::string>{"a:1", "b:2", "c:1"}))
        << "a list first asked for now";

    // One component goes out by its own switch and the other by its object's. b:1 must stay,
    // though it shares an object with b2.
    b2->SetEnabled(false);
    a->SetActive(false);
    EXPECT_EQ(Names(w.FindObjectsOfType<Base>()), (std::vector<std::string>{"b:1", "c:1"}));
    EXPECT_EQ(Names(w.FindObjectsOfType<Base>(true)), all);
    // The Mid on b is disabled and the Leaf on a is inactive, so c holds the first one left.
    EXPECT_EQ(w.FindObjectOfType<Mid>()->gameObject(), c);
    b2->SetEnabled(true);
    a->SetActive(true);
    // Components switched on again return to their old places, not to the end of the list.
    EXPECT_EQ(Names(w.FindObjectsOfType<Base>()), all);

    // A destroyed object leaves the answers at once; a destroyed component at the end of the frame.
    w.Destroy(a);
    w.Destroy(b2);
    EXPECT_EQ(Names(w.FindObjectsOfType<Base>()), (std::vector<std::string>{"b:1", "b:2", "c:1"}));
    w.RunFrames(1);
    EXPECT_EQ(Names(w.FindObjectsOfType<Base>(true)), (std::vector<std::string>{"b:1", "c:1"}));
    // The Mid left is c's. b2 was the other one, and the only Leaf went with a.
    EXPECT_EQ(w.ComponentsNamed("Mid").size(), 1u);
    EXPECT_EQ(w.ComponentsNamed("Leaf").size(), 0u);
    a = w.CreateObject("a");  // made last now
    a->AddComponent<Leaf>()->mark = 3;
    // The new object takes over the name "a" but not the old place: order follows when the object
    // was made.
    EXPECT_EQ(Names(w.FindObjectsOfType<Base>()), (std::vector<std::string>{"b:1", "c:1", "a:3"}));
}

TEST(ComponentLists, NamesFindEveryClassOfThatNameAndTagsFollowRetagging) {
    TestWorld w;
    GameObject* x = w.CreateObject("x");
    GameObject* y = w.CreateObject("y");
    GameObject* z = w.CreateObject("z");
    y->AddComponent<Unnamed>();
    x->AddComponent<Mid>();
    EXPECT_EQ(w.ComponentsNamed("Mid").size(), 2u) << "a subclass without a name of its own reads as its base";
    // y got its component first, but x was made first and so leads the list by name too.
    EXPECT_EQ(w.ComponentsNamed("Mid")[0]->gameObject(), x);

    // Tagged in the reverse of creation order, so an answer in order of tagging would read z, y,
    // x.
    for (GameObject* o : {z, y, x}) o->tag = "Enemy";
    EXPECT_EQ(Names(w.FindGameObjectsWithTag("Enemy")), (std::vector<std::string>{"x", "y", "z"}));
    // The tag is assigned directly, with no call on the world, and yet the next lookup must leave
    // y out.
    y->tag = "Untagged";
    EXPECT_EQ(Names(w.FindGameObjectsWithTag("Enemy")), (std::vector<std::string>{"x", "z"}));
    EXPECT_TRUE(y->CompareTag("Untagged"));
    y->tag = std::string("Enemy");
    // y comes back between x and z, so a retagged object isn't simply put at the end.
    EXPECT_EQ(Names(w.FindGameObjectsWithTag("Enemy")), (std::vector<std::string>{"x", "y", "z"}));
    x->SetActive(false);
    EXPECT_EQ(w.FindWithTag("Enemy"), y);
    w.Destroy(y);
    EXPECT_EQ(w.FindWithTag("Enemy"), z);
    w.RunFrames(1);
    // x still has the tag but is inactive, and y is gone, which leaves z alone.
    EXPECT_EQ(Names(w.FindGameObjectsWithTag("Enemy")), (std::vector<std::string>{"z"}));
    EXPECT_EQ(w.FindWithTag("Nobody"), nullptr);
}

TEST(ComponentLists, ASceneLoadKeepsOnlyTheSurvivorsInTheirPlace) {
    TestWorld w;
    // Each builder makes one Base with a mark of its own, so the lists show which scene is loaded.
    w.RegisterScene({"One", 0, [&] { w.CreateObject("one")->AddComponent<Base>()->mark = 1; }, {}});
    w.RegisterScene({"Two", 1, [&] { w.CreateObject("two")->AddComponent<Base>()->mark = 2; }, {}});
    ASSERT_TRUE(w.ActivateNow("One"));
    GameObject* keeper = w.CreateObject("keeper");
    keeper->tag = "Keeper";
    keeper->AddComponent<Leaf>()->mark = 9;
    w.DontDestroyOnLoad(keeper);
    EXPECT_EQ(Names(w.FindObjectsOfType<Base>()), (std::vector<std::string>{"one:1", "keeper:9"}));
    ASSERT_TRUE(w.LoadScene("Two"));
    w.RunFrames(1);
    // one:1 went with its scene. The keeper is now older than what scene Two has built, so it
    // leads.
    EXPECT_EQ(Names(w.FindObjectsOfType<Base>()), (std::vector<std::string>{"keeper:9", "two:2"}));
    // The lookup by name doesn't take in subclasses that have their own name: the keeper is a
    // Leaf, so only the component from scene Two counts.
    EXPECT_EQ(w.ComponentsNamed("Base").size(), 1u);
    EXPECT_EQ(w.FindWithTag("Keeper"), keeper);
    ASSERT_TRUE(w.LoadScene("One"));
    w.RunFrames(1);
    // Scene One is built afresh, so its object now follows the keeper, where the first time it
    // came before it.
    EXPECT_EQ(Names(w.FindObjectsOfType<Base>()), (std::vector<std::string>{"keeper:9", "one:1"}));
}

TEST(MainCamera, FollowsTheTaggedCameraThenTheDeepestAsCamerasComeAndGo) {
    TestWorld w;
    EXPECT_EQ(w.MainCamera(), nullptr);
    auto* low = w.CreateObject("low")->AddComponent<Camera>();
    auto* high = w.CreateObject("high")->AddComponent<Camera>();
    high->depth = 2.0f;
    auto* tagged = w.CreateObject("tagged")->AddComponent<Camera>();
    EXPECT_EQ(w.MainCamera(), high) << "no tagged camera: the deepest";
    tagged->gameObject()->tag = "MainCamera";
    EXPECT_EQ(w.MainCamera(), tagged);
    EXPECT_EQ(Camera::main(), tagged);
    // The tag counts only while the camera is enabled; without it, depth decides again and high
    // wins with 2.
    tagged->SetEnabled(false);
    EXPECT_EQ(w.MainCamera(), high);
    low->depth = 5.0f;  // a plain field, changed between two asks
    EXPECT_EQ(w.MainCamera(), low);
    tagged->SetEnabled(true);
    EXPECT_EQ(w.MainCamera(), tagged);
    w.Destroy(tagged->gameObject());
    EXPECT_EQ(w.MainCamera(), low) << "a camera being destroyed is not main for the rest of its frame";
    w.RunFrames(1);
    EXPECT_EQ(w.MainCamera(), low);
    low->gameObject()->SetActive(false);
    high->gameObject()->SetActive(false);
    // The tagged camera is destroyed and the other two are inactive, so the answer goes back to
    // null.
    EXPECT_EQ(w.MainCamera(), nullptr);
}
