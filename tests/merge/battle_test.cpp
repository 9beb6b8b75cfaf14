// The battle as the manager runs it: the first opening, the battles by hero level, the level
// bars, winning and losing, buying heroes.
#include <gtest/gtest.h>

#include "merge/hero_damage_receiver.h"
#include "merge_fixture.h"
#include "platform/anim/animator.h"
#include "platform/enemy_ai/enemy_agent.h"

using namespace merge_test;

// Nothing is saved beforehand, so the opening itself must write the starting values. The test
// compares those saved values with the manager's counts and with the units found in the world.
TEST(MergeBattle, TheFirstOpeningGives500CoinsLevel1AndOneHeroAgainstTwoEnemies) {
    MergeWorld w;
    w.OpenMerge();
    EXPECT_EQ(PlayerPrefs::GetInt("MergerFirstTime"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("hero_lvl"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("hero_generated_count"), 1);

    ASSERT_NE(w.manager(), nullptr);
    EXPECT_EQ(w.heroes().size(), 1u);
    EXPECT_EQ(w.enemies().size(), 2u);
    EXPECT_EQ(w.manager()->heroCount, 1);
    EXPECT_EQ(w.manager()->enemiesCount, 2);
    EXPECT_EQ(w.ShownBars(), 1);
    // The coin and level texts are read only after another frame, unlike the counts above.
    w.RunFrames(1);
    EXPECT_EQ(w.manager()->coinsText->text, "500");
    EXPECT_EQ(w.manager()->lvlText->text, "1");
    EXPECT_FALSE(w.Shown("MergeCanvas/FailPanel"));
    EXPECT_FALSE(w.Shown("MergeCanvas/CompletePanel"));

    // The hero stands on the first start cell, the enemies on the first two enemy cells,
    // turned to face the board.
    ASSERT_NE(w.HeroOn(2), nullptr);
    for (int i = 0; i < 2; ++i) {
        GameObject* cell = w.FindAny("EnemyCells/EnemyCell" + std::to_string(i));
        // Pairs enemy i with cell i, so the enemies have to be listed in the order in which they
        // were placed.
        GameObject* e = w.enemies()[static_cast<size_t>(i)]->gameObject();
        EXPECT_LT(Flat(e->transform.position(), cell->transform.position()), 1e-3f);
        // A forward z close to -1 means the enemy looks down the negative z axis.
        EXPECT_LT(e->transform.forward().z, -0.99f);
        EXPECT_FALSE(e->GetComponent<engine::EnemyAgent>()->enabled()) << "waits for the fight";
    }
    // Goes through the other 14 of the board's 15 cells, so a hero placed twice or on a wrong cell
    // is noticed.
    for (int c = 0; c < 15; ++c) {
        if (c == 2) continue;
        EXPECT_EQ(w.HeroOn(c), nullptr) << c;
    }
}

namespace {

// Returns false when the object is missing, when it has no button and when the button refuses the
// press, so a single ASSERT_TRUE at the caller covers the three cases.
bool Press(MergeWorld& w, const std::string& path) {
    GameObject* o = w.FindAny(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->Press();
}

}  // namespace

TEST(MergeBattle, TheFirstBattleIsWonByItsHeroAndTheWinRaisesTheLevelByExactlyOne) {
    MergeWorld w;
    w.OpenMerge();
    // The checks that follow run without a frame in between: the press itself must hide both
    // buttons, switch the enemy agents on and give the hero a target.
    ASSERT_TRUE(Press(w, "MergeCanvas/FightBtn"));
    EXPECT_TRUE(w.manager()->battleStarted);
    EXPECT_FALSE(w.Shown("MergeCanvas/FightBtn"));
    EXPECT_FALSE(w.Shown("MergeCanvas/BuyHeroBtn"));
    for (MergerAI* e : w.enemies()) EXPECT_TRUE(e->GetComponent<engine::EnemyAgent>()->enabled());
    ASSERT_NE(w.heroes()[0]->currentTarget.get(), nullptr);

    // Waits for either outcome, so a lost battle shows up in the checks below and not as a timeout
    // after 60 seconds.
    ASSERT_TRUE(w.RunUntil(60.0, [&] { return w.manager()->isCompleted || w.manager()->isFailed; }));
    EXPECT_TRUE(w.manager()->isCompleted);
    EXPECT_FALSE(w.manager()->isFailed);
    EXPECT_TRUE(w.Shown("MergeCanvas/CompletePanel"));
    EXPECT_LT(w.heroes()[0]->currentHP, w.heroes()[0]->initialHp) << "the enemies fought back";
    EXPECT_EQ(PlayerPrefs::GetInt("hero_lvl"), 2);
    // 500 starting coins plus a reward of 150.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 650) << "the scene's reward for a win";

    // The win condition still holds while the panel is open. If it were acted on in each frame,
    // the level and the coins would keep rising during these ten seconds.
    w.RunFor(10.0);  // the panel stays open
    EXPECT_EQ(PlayerPrefs::GetInt("hero_lvl"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 650);
    EXPECT_EQ(PlayerPrefs::GetInt("hero_generated_count"), 1);

    // The next battle, at hero level 2, is the same battle with one bar.
    ASSERT_TRUE(Press(w, "MergeCanvas/CompletePanel/Box/AgainBtn"));
    w.RunFrames(2);
    // The manager is looked up again, because the button opens the battle anew and pointers from
    // the finished one must not be used.
    ASSERT_NE(w.manager(), nullptr);
    EXPECT_EQ(w.manager()->lvl, 2);
    EXPECT_EQ(w.heroes().size(), 1u);
    EXPECT_EQ(w.enemies().size(), 2u);
    EXPECT_EQ(w.ShownBars(), 1);
    EXPECT_EQ(w.manager()->lvlText->text, "2");
    EXPECT_EQ(w.manager()->coinsText->text, "650");
}

TEST(MergeBattle, WhenTheLastHeroFallsTheFailPanelOpensAndTheLevelStays) {
    MergeWorld w;
    w.OpenMerge();
    // A handle turns false once its object is destroyed, which the wait for the removal further
    // down depends on. A plain pointer could not show that.
    engine::Handle<MergerController> hero(w.heroes()[0]);
    hero->currentHP = 1;  // the first hit kills
    w.manager()->FightBattle();
    ASSERT_TRUE(w.RunUntil(30.0, [&] { return hero->isDead; }));
    // Taken at the frame in which the hero was first seen dead, as the start of the one second
    // measured below.
    const double fell = w.time().time;
    w.RunFrames(1);
    EXPECT_EQ(w.manager()->heroCount, 0);
    EXPECT_TRUE(w.manager()->isFailed);
    EXPECT_TRUE(w.Shown("MergeCanvas/FailPanel"));
    // One frame after the fall the hero is already counted out, but its object is still there
    // playing the death animation.
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->GetComponent<engine::Animator>()->GetBool("die"));
    EXPECT_EQ(hero->GetComponent<HeroDamageReceiver>(), nullptr) << "enemies no longer see it";

    ASSERT_TRUE(w.RunUntil(2.0, [&] { return !hero; }));
    // Both moments are only seen at whole frames, hence a tolerance of two frames.
    EXPECT_NEAR(w.time().time - fell, 1.0, 2.0 * w.frameSeconds()) << "removed a second after its fall";
    // Runs on well past the removal: a second count for the same hero would take heroCount to -1.
    w.RunFor(2.0);
    EXPECT_EQ(w.manager()->heroCount, 0) << "counted out once";
    EXPECT_FALSE(w.Shown("MergeCanvas/CompletePanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("hero_lvl"), 1);
}

// The number of bars is (level + 1) / 2 in whole numbers, held between 0 and 10. Level 17 gives 9,
// level 19 gives 10, and level 99 would give 50 but stops at 10.
TEST(MergeBattle, LevelBarsShowHalfTheHeroLevelRoundedUpAtMostTen) {
    const struct {
        int32_t lvl;
        int bars;
    } cases[] = {{-1, 0}, {0, 0},  {1, 1},  {2, 1},   {3, 2},   {4, 2},  {9, 5},
                 {10, 5}, {17, 9}, {18, 9}, {19, 10}, {20, 10}, {99, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("hero level " + std::to_string(c.lvl));
        MergeWorld w;
        // The saved level has to be in place before the scene opens, because the opening picks the
        // battle and the bars from it.
        w.Returning(c.lvl);
        w.OpenMerge();
        EXPECT_EQ(w.ShownBars(), c.bars);
        EXPECT_EQ(MergerManager::BarsFor(c.lvl), c.bars);
    }
}

TEST(MergeBattle, EachHeroLevelFightsItsOwnEnemies) {
    // Levels 1 and 2 fight two of the first kind; from 3 on the scene's battles, the last one
    // repeating; other levels place nothing, so both panels open and the level moves on.
    const struct {
        int32_t lvl;
        std::vector<std::string> enemies;
    } cases[] = {
        {1, {"Enemy1", "Enemy1"}},
        {2, {"Enemy1", "Enemy1"}},
        {3, {"Enemy1", "Enemy1", "Enemy2"}},
        {7, {"Enemy2", "Enemy3", "Enemy3"}},
        {12, {"Enemy4", "Enemy4", "Enemy4", "Enemy4"}},
        {40, {"Enemy4", "Enemy4", "Enemy4", "Enemy4"}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("hero level " + std::to_string(c.lvl));
        MergeWorld w;
        w.Returning(c.lvl);
        w.OpenMerge();
        std::vector<std::string> names;
        for (MergerAI* e : w.enemies()) names.push_back(e->gameObject()->name);
        // Comparing the whole lists checks the number, the kinds and the order of the enemies
        // together.
        EXPECT_EQ(names, c.enemies);
        EXPECT_EQ(w.manager()->enemiesCount, static_cast<int32_t>(c.enemies.size()));
        const bool battle = !c.enemies.empty();
        EXPECT_EQ(w.heroes().size(), battle ? 1u : 0u);
        EXPECT_EQ(w.manager()->heroCount, battle ? 1 : 0);
        // With no battle the level has already moved on by the time it is read here, so a saved 0
        // reads 1. A real battle leaves it alone until it is won.
        EXPECT_EQ(PlayerPrefs::GetInt("hero_lvl"), battle ? c.lvl : c.lvl + 1);
    }
}

TEST(MergeBattle, ALevelWithoutABattlePlacesNothingOpensBothPanelsOnceAndPaysNothing) {
    // Hero levels below 1 have no battle, nor has a level past the scene's battles.
    const struct {
        int32_t lvl;
        bool withoutBattles;
        int bars;
    } cases[] = {{0, false, 0}, {-3, false, 0}, {3, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("hero level " + std::to_string(c.lvl));
        MergeWorld w;
        w.Returning(c.lvl);
        // The scene is activated without running a frame, which leaves room to empty the battle
        // list before the manager places its units.
        ASSERT_TRUE(w.ActivateNow(scenes::kMergeScene));
        if (c.withoutBattles) w.manager()->battles.clear();
        // Without a reward above zero, the unchanged coins below would prove nothing.
        ASSERT_GT(w.manager()->winReward, 0) << "the scene pays for a won battle";
        w.RunFrames(1);
        EXPECT_TRUE(w.heroes().empty());
        EXPECT_TRUE(w.enemies().empty());
        EXPECT_EQ(w.ShownBars(), c.bars);
        EXPECT_TRUE(w.Shown("MergeCanvas/FailPanel"));
        EXPECT_TRUE(w.Shown("MergeCanvas/CompletePanel"));
        // The level rises by one even below zero, so -3 becomes -2.
        EXPECT_EQ(PlayerPrefs::GetInt("hero_lvl"), c.lvl + 1);
        w.manager()->FightBattle();  // a press that gets through the panels starts nothing
        // Thirty more frames with an empty board would reveal a level that rises more than once.
        w.RunFrames(30);
        EXPECT_EQ(PlayerPrefs::GetInt("hero_lvl"), c.lvl + 1);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500) << "a battle never fought pays nothing";
        EXPECT_EQ(w.manager()->coinsText->text, "500");
    }
}

TEST(MergeBattle, HeroesAreBoughtForCoinsOnFreeCellsBeforeTheFightOnly) {
    MergeWorld w;
    w.OpenMerge();
    // Five purchases at 100 coins use up the 500 exactly. With the hero from the opening that
    // makes six on the board.
    for (int bought = 1; bought <= 5; ++bought) {
        SCOPED_TRACE("purchase " + std::to_string(bought));
        ASSERT_TRUE(Press(w, "MergeCanvas/BuyHeroBtn"));
        w.RunFrames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500 - 100 * bought);
        EXPECT_EQ(w.manager()->heroCount, 1 + bought);
    }
    // The start cells in order: the front row from the middle out.
    for (int cell : {2, 1, 3, 0, 4, 7}) EXPECT_NE(w.HeroOn(cell), nullptr) << cell;
    EXPECT_EQ(w.manager()->coinsText->text, "0");

    // A refused purchase returns false, adds no hero and shows its reason in a message that is
    // gone again within two seconds.
    EXPECT_FALSE(w.manager()->BuyHero());
    EXPECT_EQ(w.heroes().size(), 6u);
    EXPECT_EQ(w.manager()->messageText->text, "NOT ENOUGH COINS");
    w.RunFor(2.0);
    EXPECT_EQ(w.manager()->messageText->text, "");

    // Plenty of coins, so that only the board can be the limit: six heroes plus nine more fill the
    // 15 cells.
    PlayerPrefs::SetInt("coins", 10000);
    // No frame runs between these purchases, so a cell has to count as taken as soon as BuyHero
    // returns.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(w.manager()->BuyHero());
    EXPECT_FALSE(w.manager()->BuyHero()) << "every cell holds a hero";
    EXPECT_EQ(w.manager()->messageText->text, "NO FREE CELL ON THE BOARD");
    for (int cell = 0; cell < 15; ++cell) EXPECT_NE(w.HeroOn(cell), nullptr) << cell;
    // Nine purchases were paid for; the refused tenth cost nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10000 - 900);

    w.manager()->FightBattle();
    PlayerPrefs::SetInt("coins", 10000);
    EXPECT_FALSE(w.manager()->BuyHero()) << "not once the fight is on";
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10000);
}
