/*
 * Follows a monster through its death: the order of the steps, what is switched off, and what
 * later damage may still change. A shared setup hooks a marker, a listener and a death hook to the
 * agent, and each writes to one journal, so the order can be compared as a list. The death event
 * runs first, then the hooks, and after them the package's own handling, all inside the damage
 * call that kills. The last tests cover extreme amounts and access by name.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "level_fixture.h"
#include "platform/core/reflection.h"

using namespace enemy_testing;

namespace {

// Stands for the game's kill marker, bound by name to the agent's death.
class KillMarker : public Component {
    COMPONENT(KillMarker)
public:
    // Stays null until the setup has a journal to give, so DestroyMarker checks it.
    std::vector<std::string>* journal = nullptr;
    int marks = 0;
    void DestroyMarker() {
        ++marks;
        if (journal) journal->push_back("marker");
    }
};

// Registers the operation under the name that onDeath.Bind is given below; the two strings must
// match.
REFLECT(KillMarker) { r.Op("DestroyMarker", &KillMarker::DestroyMarker); }

// Members are built in the order declared: the monster needs the world and the marker needs the
// monster. The listener and the hook capture this, so a Dead must stay where it was built.
struct Dead {
    LevelWorld w;
    Monster m = w.AddMonster({-10, 0, 12}, 90.0f);
    KillMarker* marker = m.object->AddComponent<KillMarker>();
    std::vector<std::string> journal;
    int hooks = 0;

    Dead() {
        marker->journal = &journal;
        // Bound before the listener is added, which is why "marker" comes ahead of "listener" in
        // the journal.
        m.agent->onDeath.Bind(marker, "DestroyMarker");
        m.agent->onDeath.AddListener([this] { journal.push_back("listener"); });
        // The hook tells its place by the nav agent: still enabled means the package has not begun
        // to shut the body down.
        m.agent->AddDeathHook([this](EnemyAgent& a) {
            ++hooks;
            // The game's kill handling runs before the package's own.
            journal.push_back(a.navAgent()->enabled() ? "hook, still moving" : "hook, too late");
        });
        w.RunFrames(2);
    }
};

}  // namespace

TEST(EnemyAgent, TheDeathStateRunsItsStepsInOrderOnce) {
    Dead d;
    d.m.agent->Damage(60);
    EXPECT_FALSE(d.m.agent->isDead);
    // Two hits in one frame, the second on a body already dead: one death.
    d.m.agent->Damage(60, TargetKind::Player, nullptr, 100.0f, true);
    d.m.agent->Damage(60, TargetKind::Player, nullptr, 100.0f, false);
    EXPECT_TRUE(d.m.agent->isDead);
    EXPECT_EQ(d.m.agent->health, -20);
    EXPECT_EQ(d.hooks, 1);
    EXPECT_EQ(d.marker->marks, 1);
    EXPECT_EQ(d.journal, (std::vector<std::string>{"marker", "listener", "hook, still moving"}));
    // The third hit was not critical, so the flag still being set shows that a dead agent ignores
    // the whole hit and not just its amount.
    EXPECT_TRUE(d.m.agent->lastHitCritical);

    d.w.RunFrames(5);
    d.m.agent->Damage(500);
    EXPECT_EQ(d.m.agent->health, -20) << "damage to a dead agent changes nothing";
    EXPECT_EQ(d.hooks, 1);
}

TEST(EnemyAgent, HealthSetByTheGameAfterDeathStays) {
    Dead d;
    d.m.agent->Damage(100);
    d.m.agent->health = 1;  // what auto-fire does after a head-shot kill
    d.m.agent->Damage(100);
    // Positive health does not revive the agent: death is a state of its own, and damage stops at
    // it before touching health.
    EXPECT_EQ(d.m.agent->health, 1);
    EXPECT_TRUE(d.m.agent->IsDead());
}

TEST(EnemyAgent, ThePackagesDeathStopsDropsCollidersAndFallsOver) {
    Dead d;
    GameObject* shooter = d.w.CreateObject("Shooter");
    // The monster stands at x = -10, so away from the shot is towards positive x, the direction
    // checked at the end.
    shooter->transform.SetPosition({-20, 0, 12});  // behind the monster's back
    d.m.agent->Damage(100, TargetKind::Player, shooter, 100.0f, false);
    EXPECT_FALSE(d.m.nav->enabled());
    EXPECT_FALSE(d.m.body->enabled());
    EXPECT_TRUE(d.m.head->enabled()) << "kept for the game";
    EXPECT_FALSE(d.m.detection->searching()) << "the dead look for nothing";
    EXPECT_EQ(d.m.detection->currentTarget(), nullptr);

    d.w.RunFor(1.0);
    EXPECT_TRUE(d.m.agent->fallen());
    EXPECT_TRUE(d.m.animator->IsInState("Die"));
    // Once it lies down, the body's up axis points the way it fell.
    const Vec3 up = d.m.object->transform.up();
    EXPECT_NEAR(up.y, 0.0f, 1e-3f) << "lying down";
    EXPECT_GT(up.x, 0.99f) << "away from the shot";
}

struct BadDamage {
    const char* what;
    int healthBefore;
    int amount;
    int healthAfter;
};

class DamageAmounts : public ::testing::TestWithParam<BadDamage> {};

TEST_P(DamageAmounts, AreTakenSafely) {
    LevelWorld w;
    Monster m = w.AddMonster({-10, 0, 12});
    w.RunFrames(1);
    // Written directly, without a hit, so even -100 does not make the agent dead and the damage
    // below still counts.
    m.agent->health = GetParam().healthBefore;
    m.agent->Damage(GetParam().amount);
    EXPECT_EQ(m.agent->health, GetParam().healthAfter) << GetParam().what;
}

// In the last row -100 less 2,147,483,647 would be 99 below the smallest int, so health stops at
// that smallest value.
INSTANTIATE_TEST_SUITE_P(EnemyAgent, DamageAmounts,
                         ::testing::Values(BadDamage{"negative is refused, not healing", 100, -50, 100},
                                           BadDamage{"zero changes nothing", 100, 0, 100},
                                           BadDamage{"huge does not wrap round", -100, 2147483647,
                                                     std::numeric_limits<int>::min()}));

TEST(EnemyAgent, RegisteredFieldsAndTheDamageOperation) {
    LevelWorld w;
    Monster m = w.AddMonster({-10, 0, 12});
    w.RunFrames(1);
    const TypeInfo* t = Reflection::Find("EnemyAgent");
    ASSERT_NE(t, nullptr);
    // Takes 40 off the full 100, which the field read by name then shows as 60; a text in place of
    // the amount is refused.
    EXPECT_TRUE(Reflection::Call("EnemyAgent", "Damage", m.agent, Value(int32_t{40})).ok);
    EXPECT_EQ(std::get<int32_t>(t->field("health")->get(m.agent)), 60);
    EXPECT_FALSE(Reflection::Call("EnemyAgent", "Damage", m.agent, Value("lots")).ok);
    EXPECT_EQ(std::get<bool>(Reflection::Find("EnemyDetection")->field("searching")->get(m.detection)), true);
    EXPECT_TRUE(Reflection::Find("EnemyBehaviours")->op("Retarget"));
}
