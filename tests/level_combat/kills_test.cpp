// The monsters' handlers and the agent's changed death: what a kill counts and asks for, the
// health over a monster's head, the boss's death, the pineapple falling apart, the off-mesh
// check and the stand-alone spawner.
#include <algorithm>
#include <cmath>

#include "combat_fixture.h"
#include "level/boss_handler.h"
#include "level/enemy_spawner.h"
#include "level/enemy_type.h"
#include "level/pine_apple_handler.h"
#include "level_ui/ui_manager.h"
#include "platform/core/camera.h"
#include "platform/core/time.h"
#include "platform/hud_marker/hud_marker.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/level_templates.h"

namespace combat_testing {
namespace {

// Kills, wounds or misplaces monsters and checks what their handlers, the spawner, the managers
// and the profile make of it. Most tests build a level, spawn from the real templates, run a
// frame, then call Damage or write health directly. Damage takes the full death path at once, so
// kill counts and replacements can be read before the next frame, while effects that take time are
// checked just before and just after they are due. Writing health skips that path and shows only
// how a handler reacts to the number. Objects expected to disappear are held by Handle, which
// turns false once they are gone.
TEST_F(CombatTest, AKillOnAKillLevelCountsOnceEverywhereAndTheBodyGoesAfterThreeSeconds) {
    MakeLevel();
    w.RunFrames(1);
    spawner->GenerateEnemies();
    w.RunFrames(1);
    ASSERT_EQ(Agents(), 5);
    ASSERT_EQ(spawner->remainingEnemies, 5);
    LevelEnemyAgent* victim = w.FindObjectsOfType<LevelEnemyAgent>().front();
    engine::Handle<GameObject> body = victim->gameObject();
    ASSERT_NE(victim->GetComponent<engine::HudMarker>(), nullptr);

    // Two hits land in the same frame: the death state, and so the kill, runs once.
    victim->Damage(60);
    // Monsters start with 100 health, so the first hit leaves 40 and this one kills.
    victim->Damage(60);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kills"), 1);
    EXPECT_EQ(spawner->killedEnemies, 1);
    EXPECT_EQ(spawner->remainingEnemies, 4);
    EXPECT_EQ(manager->killedEnemies, 1);
    EXPECT_EQ(Agents(), 5) << "no replacement on a kill level";
    EXPECT_NE(w.Find("KillEffect"), nullptr);

    w.RunFrames(1);
    EXPECT_EQ(victim->GetComponent<engine::HudMarker>(), nullptr) << "the marker goes at death";
    RunGameTime(2.8);
    EXPECT_TRUE(body) << "the body stays for 3 s";
    // The two runs stop at about 2.8 and 3.1 s after the death, one on each side of the 3 s the
    // body stays.
    RunGameTime(0.3);
    EXPECT_FALSE(body);
    EXPECT_EQ(Agents(), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kills"), 1);
    EXPECT_EQ(spawner->killedEnemies, 1);
}

// MakeLevel is not called, so there is no spawner, game manager or mission manager. The death must
// get by without them and still reach the profile and the removal of the body.
TEST_F(CombatTest, WithoutALevelControllerTheKillIsStillCountedForLifeAndTheBodyRemoved) {
    GameObject* monster = Spawn(scenes::EnemyTemplate(1), {5, 0, 5});
    engine::Handle<GameObject> body = monster;
    AgentOf(monster)->Damage(500);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kills"), 1);
    RunGameTime(3.1);
    EXPECT_FALSE(body);
}

struct ReplacementCase {
    const char* name;
    bool letterLevel;
    bool bossLevel;
    bool killTheBoss;
    // How many agents the kill adds. The victim's body is still counted at that moment, so it does
    // not lower the difference.
    int newMonsters;
};
class ReplacementTest : public CombatTest, public ::testing::WithParamInterface<ReplacementCase> {};

TEST_P(ReplacementTest, AKillBringsWhatTheLevelKindAsksFor) {
    const ReplacementCase c = GetParam();
    // An odd number makes a letter level. It has to be in the profile before the mission manager's
    // first frame, after which isWordMission is checked.
    engine::PlayerPrefs::SetInt("levelPlayed", c.letterLevel ? 1 : 0);
    MakeLevel(c.bossLevel);
    // With one entry in each list, a replacement can only be ordinary kind 0 or boss 0.
    spawner->npcPrefab = {scenes::EnemyTemplate(0)};
    spawner->Bosses = {scenes::BossTemplate(0)};
    GameObject* victim = Spawn(c.killTheBoss ? scenes::BossTemplate(1) : scenes::EnemyTemplate(2), {6, 0, 6});
    w.RunFrames(1);
    ASSERT_EQ(missions->isWordMission, c.letterLevel);
    const int before = Agents();
    // Far above a boss's 1000 health, so one hit kills either kind of victim.
    AgentOf(victim)->Damage(5000);
    EXPECT_EQ(Agents() - before, c.newMonsters);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kills"), 1);
}

// The case name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Levels, ReplacementTest,
    ::testing::Values(ReplacementCase{"KillLevel", false, false, false, 0},
                      ReplacementCase{"LetterLevel", true, false, false, 1},
                      ReplacementCase{"BossLevelOrdinaryKill", false, true, false, 1},
                      ReplacementCase{"BossLevelBossKill", false, true, true, 1},
                      // A boss's death asks for no replacement on a word mission.
                      ReplacementCase{"LetterBossLevelBossKill", true, true, true, 1},
                      // The replacement on a boss level is a boss and a monster, then the extra one.
                      ReplacementCase{"LetterBossLevelOrdinaryKill", true, true, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The level is a boss level, where the same ordinary kill brings one new monster when a mission
// manager is present. Without one the number of agents must not change, but the spawner still
// counts the kill.
TEST_F(CombatTest, WithoutAMissionManagerNoMonsterIsAskedFor) {
    MakeLevel(true);
    spawner->npcPrefab = {scenes::EnemyTemplate(0)};
    // The fixture's missions pointer is not cleared by this, so it must not be used from here on.
    engine::Destroy(missions->gameObject());
    w.RunFrames(1);
    GameObject* victim = Spawn(scenes::EnemyTemplate(0), {6, 0, 6});
    w.RunFrames(1);
    const int before = Agents();
    AgentOf(victim)->Damage(100);
    EXPECT_EQ(Agents(), before);
    EXPECT_EQ(spawner->killedEnemies, 1);
}

TEST_F(CombatTest, TheKillAnnouncementShowsOneLineOfTheRangeForASecond) {
    MakeLevel();
    UI_Manager* ui = MakePanels();
    GameObject* victim = Spawn(scenes::EnemyTemplate(0), {6, 0, 6});
    w.RunFrames(1);
    AgentOf(victim)->Damage(100);
    // Copied as a string because the label is cleared later and the first line is still needed for
    // comparison.
    const std::string shown = ui->DieStateText->text;
    // The search covers only the first four entries, and getting its end back means the shown text
    // is not among them.
    EXPECT_NE(std::find(ui->DeathText.begin(), ui->DeathText.begin() + 4, shown), ui->DeathText.begin() + 4)
        << "'" << shown << "' is one of entries 0 to 3";
    // The checks fall at about 0.9 and 1.1 s, either side of the second the line stays up.
    RunGameTime(0.9);
    EXPECT_EQ(ui->DieStateText->text, shown);
    RunGameTime(0.2);
    EXPECT_EQ(ui->DieStateText->text, "");
}

TEST_F(CombatTest, AnAnnouncementRangeWiderThanItsLinesShowsNothingRatherThanFailing) {
    MakeLevel();
    UI_Manager* ui = MakePanels();
    // MakePanels gives five lines, entries 0 to 4, so every index from 7 up is past the end. The
    // label must stay empty and the kill must still be counted.
    ui->minRange = 7;
    ui->MaxRange = 9;
    GameObject* victim = Spawn(scenes::EnemyTemplate(0), {6, 0, 6});
    w.RunFrames(1);
    AgentOf(victim)->Damage(100);
    EXPECT_EQ(ui->DieStateText->text, "");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kills"), 1);
}

// The text prints the health number itself with a percent sign, while the bar shows health divided
// by full health. An ordinary monster at 40 of 100 reads "40%" and a boss at 400 of 1000 reads
// "400%", yet both bars settle at 0.4.
struct HealthCase {
    const char* name;
    bool boss;
    int health;
    const char* text;
};
class HealthDisplayTest : public CombatTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthDisplayTest, ShowsHealthAsPercentAndTheBarSettlesOnItsShareOfFullHealth) {
    const HealthCase c = GetParam();
    // Bosses update their health display only on a boss level, so both cases use one.
    MakeLevel(true);
    GameObject* monster = Spawn(c.boss ? scenes::BossTemplate(2) : scenes::EnemyTemplate(3), {8, 0, 8});
    w.RunFrames(1);
    engine::Image* bar = nullptr;
    engine::Text* text = nullptr;
    if (c.boss) {
        auto* h = monster->GetComponent<BossHandler>();
        bar = h->healthBar.get();
        text = h->healthPercentage.get();
    } else {
        auto* h = monster->GetComponent<Enemy_Type>();
        bar = h->healthBar.get();
        text = h->healthPercentage.get();
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(text, nullptr);
    // Written directly so that no hit or death is involved.
    AgentOf(monster)->health = c.health;
    // Two frames are enough for the text to change, but the bar must still be above half on its
    // way from full to 0.4.
    w.RunFrames(2);
    EXPECT_EQ(text->text, c.text);
    EXPECT_GT(bar->fillAmount.value(), 0.5f) << "the bar eases down";
    RunGameTime(3.0);
    EXPECT_NEAR(bar->fillAmount.value(), 0.4f, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(Monsters, HealthDisplayTest,
                         ::testing::Values(HealthCase{"Ordinary", false, 40, "40%"},
                                           HealthCase{"Boss", true, 400, "400%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a boss level the same health of 400 would read "400%". Here the label has to keep its "100%"
// although the health has changed.
TEST_F(CombatTest, ABossShowsItsHealthOnlyOnBossLevels) {
    MakeLevel(false);
    GameObject* boss = Spawn(scenes::BossTemplate(0), {8, 0, 8});
    w.RunFrames(1);
    AgentOf(boss)->health = 400;
    w.RunFrames(5);
    EXPECT_EQ(boss->GetComponent<BossHandler>()->healthPercentage->text, "100%");
}

TEST_F(CombatTest, TheBossDeathSlowsTimeShowsItsCameraWinsTheLevelAndHidesTheMonsters) {
    MakeLevel(true);
    // With a target of 1000, one boss kill cannot reach it by counting. The two numbers can become
    // equal later only because the win sets them so.
    spawner->numberOfEnemies = 1000;
    GameObject* boss = Spawn(scenes::BossTemplate(1), {10, 0, 0});
    GameObject* other = Spawn(scenes::EnemyTemplate(0), {-10, 0, 0});
    w.RunFrames(1);
    auto* handler = boss->GetComponent<BossHandler>();
    // Exactly a boss's full health, so reaching 0 counts as dead.
    AgentOf(boss)->Damage(1000);
    w.RunFrames(1);
    EXPECT_TRUE(handler->BossisDead);
    EXPECT_TRUE(spawner->camActive);
    EXPECT_TRUE(handler->Cam->activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    // The win comes in two steps, measured in game time and not in the slowed real time. The level
    // is marked completed between about 1.1 and 1.3 s after the death, and by about 2.3 s the kill
    // count is raised to the target and the other monsters are hidden.
    RunGameTime(1.1);
    EXPECT_FALSE(spawner->completed);
    RunGameTime(0.2);
    EXPECT_TRUE(spawner->completed);
    EXPECT_NE(spawner->killedEnemies, spawner->numberOfEnemies);
    RunGameTime(1.0);
    EXPECT_EQ(spawner->killedEnemies, spawner->numberOfEnemies);
    EXPECT_FALSE(other->activeInHierarchy()) << "the other monsters vanish";
    EXPECT_TRUE(handler->Cam->activeInHierarchy()) << "the kill camera stays on while the boss's body goes";
    EXPECT_FALSE(handler->healthPercentage->gameObject()->activeInHierarchy());
}

// camActive is shared through the spawner, so a boss that dies while it is set must not turn on
// its own camera. Marking itself dead and halving the time scale do not depend on that flag.
TEST_F(CombatTest, ABossDyingWhileAnotherKillCameraIsOnKeepsThatCameraButStillSlowsTime) {
    MakeLevel(true);
    spawner->camActive = true;
    GameObject* boss = Spawn(scenes::BossTemplate(0), {10, 0, 0});
    w.RunFrames(1);
    auto* handler = boss->GetComponent<BossHandler>();
    AgentOf(boss)->Damage(2000);
    w.RunFrames(1);
    EXPECT_TRUE(handler->BossisDead);
    EXPECT_FALSE(handler->Cam->activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

// Health is back above 0 by the time the handler's next frame runs, so the handler cannot rely on
// health alone to notice the death.
TEST_F(CombatTest, ABossLeftAtOneHealthByAHeadShotKillIsStillSeenDead) {
    MakeLevel(true);
    GameObject* boss = Spawn(scenes::BossTemplate(2), {10, 0, 0});
    w.RunFrames(1);
    AgentOf(boss)->Damage(1000);
    AgentOf(boss)->health = 1;  // what auto-fire leaves after a head-shot kill
    w.RunFrames(1);
    EXPECT_TRUE(boss->GetComponent<BossHandler>()->BossisDead);
}

TEST_F(CombatTest, APineappleAtOneHealthFallsApartBeforeItDies) {
    MakeLevel();
    GameObject* pine = Spawn(scenes::PineappleTemplate(), {0, 0, 8});
    w.RunFrames(2);
    auto* handler = pine->GetComponent<PineAppleHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_FLOAT_EQ(handler->navMeshAgent->baseOffset, 0.61f);
    GameObject* model = handler->enemy.get();
    ASSERT_NE(model, nullptr);
    // The list is taken while the model is whole, so the same boxes can be checked before and
    // after the fall.
    std::vector<engine::BoxCollider*> parts = model->GetComponentsInChildren<engine::BoxCollider>();
    ASSERT_GE(parts.size(), 5u);
    for (auto* box : parts) EXPECT_FALSE(box->enabled()) << box->gameObject()->name << " waits";

    // Low health alone sets off the fall: the agent is still alive a frame later, while each box
    // is enabled and has a Rigidbody of its own.
    AgentOf(pine)->health = 1;
    w.RunFrames(1);
    EXPECT_FALSE(AgentOf(pine)->isDead);
    for (auto* box : parts) {
        EXPECT_TRUE(box->enabled()) << box->gameObject()->name;
        EXPECT_NE(box->gameObject()->GetComponent<engine::Rigidbody>(), nullptr) << box->gameObject()->name;
    }
    EXPECT_EQ(pine->GetComponent<engine::Rigidbody>(), nullptr) << "the handler's own object stays put";
}

TEST_F(CombatTest, APineappleTurnsItsModelTowardsThePlayer) {
    MakeLevel();
    GameObject* pine = Spawn(scenes::PineappleTemplate(), {0, 0, 8});
    w.RunFrames(1);
    // With the agent off the monster stays at (0, 0, 8), so the player at (12, 0, 8) lies exactly
    // along +x.
    AgentOf(pine)->SetEnabled(false);  // stands still
    GameObject* model = pine->GetComponent<PineAppleHandler>()->enemy.get();
    player->transform.SetPosition({12, 0, 8});
    RunGameTime(1.5);
    const Vec3 forward = model->transform.rotation() * Vec3(0, 0, 1);
    // A forward x above 0.95 means the model points within about 18 degrees of the player.
    EXPECT_GT(forward.x, 0.95f);
}

// The ground ends 30 m from the origin, so points 500 m out have no mesh. One monster of each
// handler kind is placed there, since each kind must remove itself, and a fourth on the mesh shows
// that the check spares monsters that belong. Removal is not a kill, so both counters stay at 0.
TEST_F(CombatTest, AMonsterCreatedOffTheMeshRemovesItselfUncounted) {
    MakeLevel();
    engine::Handle<GameObject> lost = Spawn(scenes::EnemyTemplate(0), {500, 0, 500});
    engine::Handle<GameObject> pine = Spawn(scenes::PineappleTemplate(), {-500, 0, 0});
    engine::Handle<GameObject> boss = Spawn(scenes::BossTemplate(0), {0, 0, 500});
    engine::Handle<GameObject> onMesh = Spawn(scenes::EnemyTemplate(0), {5, 0, 5});
    w.RunFrames(1);
    EXPECT_FALSE(lost);
    EXPECT_FALSE(pine);
    EXPECT_FALSE(boss);
    EXPECT_TRUE(onMesh);
    EXPECT_EQ(spawner->killedEnemies, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kills"), 0);
}

// The off-mesh check removes misplaced monsters in their first frame. A monster already dead by
// then has its mover off, and that must not be mistaken for being off the mesh, or the body would
// vanish at once.
TEST_F(CombatTest, AMonsterKilledBeforeItsFirstFrameKeepsItsBodyForTheThreeSeconds) {
    MakeLevel();
    engine::Handle<GameObject> monster = Spawn(scenes::EnemyTemplate(0), {5, 0, 5});
    AgentOf(monster.get())->Damage(100);  // its mover is switched off at death
    RunGameTime(2.5);
    EXPECT_TRUE(monster);
    EXPECT_EQ(spawner->killedEnemies, 1);
    // Brings the total to about 3.1 s, past the 3 s the body stays.
    RunGameTime(0.6);
    EXPECT_FALSE(monster);
}

// The monster stands at z 20, so moving the player to z 0, 11 and 9 gives distances of 20, 9 and
// 11 m. The marker must be off, on and off again, which also shows that it is hidden once the
// player leaves.
TEST_F(CombatTest, TheWarningMarkerShowsWhileThePlayerIsWithinTenMetres) {
    MakeLevel();
    GameObject* monster = Spawn(scenes::EnemyTemplate(0), {0, 0, 20});
    w.RunFrames(1);
    // Keeps the monster from walking towards the player and changing the distances.
    AgentOf(monster)->SetEnabled(false);
    GameObject* marker = monster->GetComponent<Enemy_Type>()->ApproachImg.get();
    ASSERT_NE(marker, nullptr);
    w.RunFrames(1);
    EXPECT_FALSE(marker->activeSelf());
    player->transform.SetPosition({0, 0, 11});
    w.RunFrames(1);
    EXPECT_TRUE(marker->activeSelf());
    player->transform.SetPosition({0, 0, 9});
    w.RunFrames(1);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(CombatTest, TheStandAloneSpawnerRingsThePlayerASecondAfterItStarts) {
    MakeLevel();
    // Off the origin on purpose: a ring drawn around the world's centre would be wrong by up to
    // 3.6 m, far more than the 0.3 m allowed below.
    player->transform.SetPosition({2, 0, -3});
    GameObject* holder = w.CreateObject("EnemySpawner");
    auto* spawn = holder->AddComponent<EnemySpawner>();
    spawn->enemyPrefab = {scenes::EnemyTemplate(0), scenes::EnemyTemplate(1)};
    spawn->playerTransform = player;
    spawn->numberOfEnemies = 4;
    spawn->spawnRadius = 10.0f;
    RunGameTime(0.9);
    EXPECT_EQ(holder->childCount(), 0u);
    // Spawning is due at 1 s, so nothing exists at about 0.9 s and all four monsters do at about
    // 1.1 s, as children of the spawner's object.
    RunGameTime(0.2);
    ASSERT_EQ(holder->childCount(), 4u);
    for (GameObject* monster : holder->children()) {
        const Vec3 d = monster->transform.position() - player->transform.position();
        // Height is left out, so only the distance along the ground is compared with the radius.
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 10.0f, 0.3f);
    }
}

TEST_F(CombatTest, EveryMonsterTemplateLooksItsOwnAndCarriesWhatTheLevelUses) {
    MakeLevel();
    std::vector<engine::Template> all;
    for (int k = 0; k < scenes::OrdinaryEnemyKinds(); ++k) all.push_back(scenes::EnemyTemplate(k));
    all.push_back(scenes::PineappleTemplate());
    // Bosses must stay the last three entries, because the loop below tells them apart by position
    // alone.
    for (int b = 0; b < 3; ++b) all.push_back(scenes::BossTemplate(b));
    ASSERT_GE(scenes::OrdinaryEnemyKinds(), 3);

    std::vector<std::string> names;
    for (size_t i = 0; i < all.size(); ++i) {
        // Places the monsters in a row 3.5 m apart from x -12, so index 1 stands at -8.5. Index 12
        // would reach the ground's edge at x 30.
        GameObject* m = Spawn(all[i], {-12.0f + 3.5f * static_cast<float>(i), 0, 12});
        names.push_back(m->name);
        const bool boss = i >= all.size() - 3;
        LevelEnemyAgent* agent = AgentOf(m);
        ASSERT_NE(agent, nullptr) << m->name;
        EXPECT_EQ(agent->health, boss ? 1000 : 100) << m->name;
        EXPECT_EQ(agent->onDeath.bindingCount(), 1u) << "the kill marker is bound";
        // Each comparison adds 0 or 1, so a sum of 1 means exactly one of the three handlers is
        // present.
        const int handlers = (m->GetComponent<Enemy_Type>() != nullptr) + (m->GetComponent<BossHandler>() != nullptr) +
                             (m->GetComponent<PineAppleHandler>() != nullptr);
        EXPECT_EQ(handlers, 1) << m->name;
        // A body the aim can find: tagged "Enemy", on the monster or just below it.
        const bool tagged = m->CompareTag("Enemy") || (m->child(0) && m->child(0)->CompareTag("Enemy"));
        EXPECT_TRUE(tagged) << m->name;
        // Heads for ordinary monsters and the pineapple; bosses take none.
        int heads = 0;
        for (auto* sphere : m->GetComponentsInChildren<engine::SphereCollider>(true))
            heads += sphere->gameObject()->CompareTag("headshotDetector");
        EXPECT_EQ(heads, boss ? 0 : 1) << m->name;
        // The true argument includes inactive objects; the kill camera starts switched off and
        // would be missed without it.
        const auto cameras = m->GetComponentsInChildren<engine::Camera>(true);
        ASSERT_EQ(cameras.size(), 1u) << m->name << " has one kill camera";
        EXPECT_FALSE(cameras[0]->gameObject()->activeSelf()) << "off until the win";
    }
    std::sort(names.begin(), names.end());
    // std::unique only finds equal neighbours, hence the sort before it. It returns the end when
    // no name occurs twice.
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace combat_testing
