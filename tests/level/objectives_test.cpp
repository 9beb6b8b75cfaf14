// Objectives and collectibles: the mission kind, the mission start, letters and the letter
// win, the objective text, the arrow, the guide line and the clock.
#include <limits>

#include "level/alphabet_pick.h"
#include "level/directional_arrow.h"
#include "level/level_fixture.h"
#include "level/navmesh_path_draw.h"
#include "level/objective_manager.h"
#include "level/pickup_collider.h"
#include "level/time_manager.h"
#include "level/word_count.h"
#include "platform/core/renderers.h"
#include "platform/core/resources.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"

namespace level_testing {
namespace {

// A player that touches triggers: the character controller counts as a moving body.
GameObject* MakeWalker(engine::World& w, const Vec3& at) {
    GameObject* p = w.CreateObject("Walker");
    // The mission start reacts to this tag and ignores other bodies; a test below changes it to
    // make a stranger.
    p->tag = "Player";
    p->transform.localPosition = at;
    p->AddComponent<engine::CharacterController>();
    return p;
}

GameObject* Trigger(engine::World& w, const std::string& name, const Vec3& at, GameObject* parent = nullptr) {
    GameObject* o = w.CreateObject(name, parent);
    // Set in world space after parenting, so `at` means the same place with or without a parent.
    // The box reaches one unit to each side of it.
    o->transform.SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = Vec3(2.0f);
    box->isTrigger = true;
    return o;
}

// ---------------------------------------------------------------- the mission kind

struct MissionCase {
    int levelPlayed;
    bool word;
    int objNum;
};
class MissionKindTest : public LevelTest, public ::testing::WithParamInterface<MissionCase> {};

// Odd counts of levels played give a word mission and take the words in turn; even ones give a
// kill mission with objNum 0. With two words, 1 gives word 0, 3 gives word 1, and 5 comes round to
// word 0 again.
TEST_P(MissionKindTest, LevelsPlayedPickTheMissionKind) {
    const MissionCase c = GetParam();
    engine::PlayerPrefs::SetInt("levelPlayed", c.levelPlayed);
    Mission_Manager* m = nullptr;
    {
        // The manager is added before its lists are filled; the scope keeps this one set-up step,
        // finished before the first frame chooses a mission from them.
        engine::World::BuildScope scope(w);
        m = w.CreateObject("Mission_Manager")->AddComponent<Mission_Manager>();
        for (int i = 0; i < 2; ++i) {
            m->missions.push_back(w.CreateObject("Letters" + std::to_string(i)));
            m->alphabetObjectiveTexts.push_back(w.CreateObject("Word" + std::to_string(i)));
            // Both words start dark, so one that is lit afterwards was lit by the manager.
            m->missions.back()->SetActive(false);
            m->alphabetObjectiveTexts.back()->SetActive(false);
        }
        m->realObjective = w.CreateObject("ObjectiveText");
    }
    w.RunFrames(1);
    EXPECT_EQ(m->isWordMission, c.word);
    EXPECT_EQ(m->objNum, c.objNum);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(m->missions[static_cast<size_t>(i)]->activeSelf(), c.word && i == c.objNum);
        EXPECT_EQ(m->alphabetObjectiveTexts[static_cast<size_t>(i)]->activeSelf(), c.word && i == c.objNum);
    }
    // On a word mission the kill objective is scaled to nothing, so its active flag does not tell
    // whether a player can see it.
    EXPECT_EQ(m->realObjective->transform.localScale, c.word ? Vec3(0.0f) : Vec3(1.0f));
}

INSTANTIATE_TEST_SUITE_P(LevelsPlayed, MissionKindTest,
                         ::testing::Values(MissionCase{0, false, 0}, MissionCase{1, true, 0}, MissionCase{2, false, 0},
                                           MissionCase{3, true, 1}, MissionCase{4, false, 0}, MissionCase{5, true, 0}),
                         [](const auto& info) { return "Played" + std::to_string(info.param.levelPlayed); });

// ---------------------------------------------------------------- the mission start

struct StartScene {
    GameObject* holder;
    PickupCollider* pickup;
    GameObject* killDisplay;
    GameObject* wordDisplay;
    GameObject* guide;
    Objective_Manager* objective;
};

// Builds a mission start at z 5 with what it switches: the two displays, the guide line and the
// objective text. `missions` tells the pickup which kind of mission is on, so it must outlive the
// scene's world steps. The caller still needs a spawner and a walker for the touch to do anything.
StartScene MakeStart(engine::World& w, Mission_Manager* missions) {
    StartScene s{};
    engine::World::BuildScope scope(w);
    s.holder = w.CreateObject("Mission");
    // The trigger hangs under the holder, and a touch hides the holder. The trigger goes dark with
    // it, which is why the fight cannot be started twice.
    s.pickup = Trigger(w, "MissionStart", Vec3(0.0f, 1.0f, 5.0f), s.holder)->AddComponent<PickupCollider>();
    s.killDisplay = w.CreateObject("KillObjective");
    s.wordDisplay = w.CreateObject("WordMission");
    s.killDisplay->SetActive(false);
    s.wordDisplay->SetActive(false);
    s.pickup->objectToEnable = s.killDisplay;
    s.pickup->wordMission = s.wordDisplay;
    s.pickup->mgr = missions;
    s.guide = w.CreateObject("GuideLine");
    // The path is drawn through the line renderer on the same object, so that goes on first.
    s.guide->AddComponent<engine::LineRenderer>();
    s.guide->AddComponent<NavmeshPathDraw>();
    s.objective = w.CreateObject("Objective_Manager")->AddComponent<Objective_Manager>();
    s.objective->objectiveText = w.CreateObject("ObjectiveText")->AddComponent<engine::Text>();
    return s;
}

TEST_F(LevelTest, TouchingTheMissionStartStartsTheFightOnce) {
    MakeSpawner(Vec3(0.0f, 0.0f, 5.0f));
    StartScene s = MakeStart(w, missions);
    GameObject* walker = MakeWalker(w, Vec3(0.0f, 1.0f, -10.0f));
    // The walker stands 15 units short of the trigger, so these frames show that neither monsters
    // nor text come before the touch.
    w.RunFrames(2);
    EXPECT_TRUE(Enemies().empty());
    EXPECT_TRUE(s.objective->objectiveText->text.empty());

    // Something that is not the player does nothing.
    GameObject* stranger = MakeWalker(w, Vec3(0.0f, 1.0f, 5.0f));
    // This has to happen before the next frame: the stranger already stands inside the trigger
    // and, still tagged as the player, would start the fight.
    stranger->tag = "Enemy";
    w.RunFrames(2);
    EXPECT_TRUE(s.holder->activeSelf());

    walker->transform.localPosition = Vec3(0.0f, 1.0f, 5.0f);
    w.RunFrames(2);
    EXPECT_FALSE(s.holder->activeSelf());
    EXPECT_EQ(Enemies().size(), 6u);  // five spawned and the stranger
    EXPECT_TRUE(s.killDisplay->activeSelf());
    EXPECT_FALSE(s.wordDisplay->activeSelf()) << "the letter display belongs to letter levels";
    EXPECT_FALSE(s.guide->activeSelf());
    // The text counts kills against the target, so a fight that has just begun reads 0 of 5.
    EXPECT_EQ(s.objective->objectiveText->text, "KILL 5 MONSTERS       0/5");
}

TEST_F(LevelTest, OnWordMissionsAndBossLevelsTheKillDisplayStaysHidden) {
    for (const bool boss : {false, true}) {
        testing_support::TestWorld world;
        // This world is made without the fixture, so physics is added by hand; without it no
        // trigger would notice the walker.
        world.AddSystem<engine::PhysicsSystem>(world);
        StartScene start{};
        {
            engine::World::BuildScope scope(world);
            world.CreateObject("NPCSpawner")->AddComponent<NPCSpawner>()->BossLevel = boss;
            auto* m = world.CreateObject("Mission_Manager")->AddComponent<Mission_Manager>();
            // The two runs are a word mission without a boss, then a boss level without a word
            // mission. Each has one reason of its own to keep the kill display hidden.
            m->isWordMission = !boss;  // an even "levelPlayed" leaves it as it is
            start = MakeStart(world, m);
        }
        MakeWalker(world, Vec3(0.0f, 1.0f, 5.0f));
        world.RunFrames(2);
        EXPECT_FALSE(start.holder->activeSelf());
        EXPECT_FALSE(start.killDisplay->activeSelf()) << boss;
        EXPECT_EQ(start.wordDisplay->activeSelf(), !boss) << "shown on the word mission only";
    }
}

// ---------------------------------------------------------------- letters

struct LetterScene {
    // Kept in the order the tests pick them, which is the reverse of the word: letters[0] carries
    // number 4 and letters[4] number 0.
    std::vector<GameObject*> letters;
    GameObject* found;  // child 2 of word display 1
    WordCount* count;
};

// `missions` (optional) takes the word displays.
LetterScene MakeLetters(engine::World& w, Mission_Manager* missions) {
    LetterScene s{};
    engine::World::BuildScope scope(w);
    for (int word = 0; word < 2; ++word) {
        GameObject* display = w.CreateObject("Word" + std::to_string(word));
        // Caption and Letters only fill indices 0 and 1, so that Found becomes child 2, the one
        // whose letters light up. Adding or reordering children here breaks the lookup.
        w.CreateObject("Caption", display);
        w.CreateObject("Letters", display);
        GameObject* found = w.CreateObject("Found", display);
        for (int i = 0; i < 5; ++i) w.CreateObject("Letter" + std::to_string(i), found)->SetActive(false);
        if (missions) missions->alphabetObjectiveTexts.push_back(display);
        // Word 1 is the one kept because three levels played, as the winning test sets, select it.
        if (word == 1) s.found = found;
    }
    for (int i = 0; i < 5; ++i) {
        // The letters stand at x 10, 14, 18, 22 and 26. Their boxes are 2 wide, which leaves gaps
        // of 2, so a walker placed on one does not take its neighbour as well.
        GameObject* letter = Trigger(w, "Letter" + std::to_string(i),
                                     Vec3(4.0f * static_cast<float>(i) + 10.0f, 1.0f, 0.0f));
        letter->tag = "Alphabet";
        letter->AddComponent<AlphabetPick>()->alphabetNum = 4 - i;  // picked in reverse word order
        s.letters.push_back(letter);
    }
    s.count = w.CreateObject("WordCount")->AddComponent<WordCount>();
    // Counts down by one for each letter taken; the level is won when it reaches zero.
    s.count->totalWords = 5;
    return s;
}

TEST_F(LevelTest, TheFifthLetterWinsOnceAndEveryMonsterVanishes) {
    engine::PlayerPrefs::SetInt("levelPlayed", 3);  // word mission 1
    MakeSpawner();
    MakePanels();
    LetterScene s = MakeLetters(w, missions);
    Constant::RemainingCoinBoxCounter = 5;
    GameObject* walker = MakeWalker(w, Vec3(0.0f, 1.0f, -20.0f));
    w.RunFrames(1);
    // Called directly because this scene has no mission start to touch.
    spawner->GenerateEnemies();

    for (int i = 0; i < 5; ++i) {
        walker->transform.localPosition = s.letters[static_cast<size_t>(i)]->transform.position();
        w.RunFrames(2);
        EXPECT_FALSE(s.letters[static_cast<size_t>(i)]->activeSelf());
        // Letter i lights the slot of its own number, not the next free one: the first pick lights
        // child 4, the last one child 0.
        EXPECT_TRUE(s.found->child(static_cast<size_t>(4 - i))->activeSelf());
        EXPECT_EQ(Constant::RemainingCoinBoxCounter, 4 - i);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Letters"), i + 1);
        EXPECT_EQ(ui->RemainingCoinBox->text, std::to_string(4 - i));
        // Up to the fourth letter the five monsters stay. The fifth is left out because the win
        // clears them within the same two frames.
        if (i < 4) {
            EXPECT_EQ(Enemies().size(), 5u);
        }
    }
    EXPECT_TRUE(s.count->completed);
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(spawner->a, 2);  // the celebration ran, once
    // A letter win has its own flag on the word counter; the spawner's flag stays down, so code
    // that waits for a win must not rely on it alone.
    EXPECT_FALSE(spawner->completed);
    w.RunFor(5.0);
    // The finished level is counted once, from 3 to 4, some time after the last letter.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("levelPlayed"), 4);
}

TEST_F(LevelTest, ALetterCountBelowZeroNeverWins) {
    MakeSpawner();
    auto* count = w.CreateObject("WordCount")->AddComponent<WordCount>();
    // The win needs a count of exactly zero. Testing for zero or less would let this value win on
    // the first frame.
    count->totalWords = -1;
    w.RunFrames(3);
    EXPECT_FALSE(count->completed);
    EXPECT_EQ(spawner->a, 1);
}

TEST_F(LevelTest, WithoutAMissionManagerLettersAreStillCountedButLightNothing) {
    LetterScene s = MakeLetters(w, nullptr);
    Constant::RemainingCoinBoxCounter = 5;
    MakeWalker(w, s.letters[0]->transform.position());
    w.RunFrames(2);
    EXPECT_FALSE(s.letters[0]->activeSelf());
    // The word counter and the saved letter total move on without a manager, while the
    // remaining-box counter stays at 5. The two countdowns agree only when a manager is there.
    EXPECT_EQ(s.count->totalWords, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Letters"), 1);
    EXPECT_EQ(Constant::RemainingCoinBoxCounter, 5);
}

// ---------------------------------------------------------------- objective text

TEST_F(LevelTest, ObjectiveTextNamesTheKillTargetOrTheBoss) {
    struct Case {
        int level;
        bool boss;
        const char* text;
    };
    MakeSpawner();
    MakeChooser();
    auto* objective = w.CreateObject("Objective_Manager")->AddComponent<Objective_Manager>();
    objective->objectiveText = w.CreateObject("ObjectiveText")->AddComponent<engine::Text>();
    w.RunFrames(1);
    spawner->numberOfEnemies = 8;
    // SetText takes the target of 8 and keeps it; the kills are read afresh on later frames. That
    // is why 3, set after this call, still shows as 3/8.
    objective->SetText();
    spawner->killedEnemies = 3;
    // A boss is named only if the boss flag is set and the level has a name for it. Level 5 with
    // the flag and level 4 without it both fall back to the kill text.
    for (const Case c : {Case{0, false, "KILL 8 MONSTERS       3/8"}, Case{2, true, "KILL THE BOSS: FISH MAN"},
                         Case{4, true, "KILL THE BOSS: GRIMACE"}, Case{8, true, "KILL THE BOSS: GRIMACE KING"},
                         Case{5, true, "KILL 8 MONSTERS       3/8"}, Case{4, false, "KILL 8 MONSTERS       3/8"}}) {
        // Written over the chooser's own result, which was settled when it was made, so each case
        // picks its level freely.
        chooser->levelNumber = c.level;
        spawner->BossLevel = c.boss;
        w.RunFrames(1);
        EXPECT_EQ(objective->objectiveText->text, c.text) << c.level;
    }
    // On a boss level the target read at the mission start is the unreachable one.
    spawner->BossLevel = false;
    spawner->numberOfEnemies = 1000;
    objective->SetText();
    w.RunFrames(1);
    EXPECT_EQ(objective->objectiveText->text, "KILL 1000 MONSTERS       3/1000");
}

// ---------------------------------------------------------------- the arrow

TEST_F(LevelTest, ArrowPointsAtTheNearestKindOfTargetAndHidesWithoutOne) {
    // No levels played makes the arrow look for monsters, one makes it look for letters.
    for (const int played : {0, 1}) {
        testing_support::TestWorld world;
        engine::PlayerPrefs::SetInt("levelPlayed", played);
        GameObject* pivot = world.CreateObject("DirectionalArrow");
        GameObject* arrow = world.CreateObject("Arrow", pivot);
        // The component sits on the pivot and switches only the child. Were it to switch off its
        // own object, it could not bring the arrow back when a target appears.
        pivot->AddComponent<DirectionalArrow>()->arrow = arrow;
        world.RunFrames(1);
        EXPECT_FALSE(arrow->activeSelf());

        GameObject* enemy = world.CreateObject("Monster");
        enemy->tag = "Enemy";
        enemy->transform.localPosition = Vec3(10.0f, 0.0f, 0.0f);
        GameObject* letter = world.CreateObject("Letter");
        letter->tag = "Alphabet";
        // Both targets are 10 units away on opposite sides, so distance cannot decide between
        // them; only the kind of level can.
        letter->transform.localPosition = Vec3(-10.0f, 0.0f, 0.0f);
        world.RunFrames(1);
        EXPECT_TRUE(arrow->activeSelf());
        const Vec3 toward = played == 0 ? Vec3(1, 0, 0) : Vec3(-1, 0, 0);
        EXPECT_NEAR(glm::dot(pivot->transform.forward(), toward), 1.0f, 1e-4f) << played;
    }
}

// ---------------------------------------------------------------- the guide line

TEST_F(LevelTest, GuideLineFollowsTheMeshAroundTheBlockAndStops) {
    LoadMesh();
    engine::Resources::RegisterMaterial({"material/path_mat", {0.1f, 0.8f, 1.0f, 1.0f}, true, false});
    GameObject* ground = w.CreateObject("Ground");
    // Must match the bit in groundLayers below, 1 << 8, or the ground is not taken for ground.
    ground->layer = 8;
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = Vec3(60.0f, 1.0f, 60.0f);
    // A box 1 high centred at -0.5 has its top at y 0, the height where the line's points are
    // expected although the guide itself floats at 1.
    box->center = Vec3(0.0f, -0.5f, 0.0f);
    GameObject* target = w.CreateObject("MissionStart");
    target->transform.localPosition = Vec3(0.0f, 0.0f, 20.0f);

    NavmeshPathDraw* draw = nullptr;
    GameObject* guide = nullptr;
    {
        engine::World::BuildScope scope(w);
        guide = w.CreateObject("GuideLine");
        guide->transform.localPosition = Vec3(0.0f, 1.0f, 0.0f);
        guide->AddComponent<engine::LineRenderer>();
        draw = guide->AddComponent<NavmeshPathDraw>();
        draw->destination = target;
        draw->groundLayers = 1 << 8;
    }
    // No frame has run since the scope closed, so the line must already be drawn when the guide
    // comes up.
    auto* line = guide->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(line->material.name, "material/path_mat");
    ASSERT_GE(line->positionCount(), 3u);  // the straight way crosses the block
    EXPECT_NEAR(line->positions.front().z, 0.0f, 0.5f);
    EXPECT_NEAR(line->positions.back().z, 20.0f, 0.5f);
    for (const Vec3& p : line->positions) EXPECT_NEAR(p.y, 0.0f, 0.5f);

    // Walking on, the line is redrawn from where the player now is.
    guide->transform.localPosition = Vec3(-20.0f, 1.0f, 20.0f);
    // Long enough for one redraw. From x -20 to x 0 along z 20 nothing is in the way, so the path
    // shrinks to its two end points.
    w.RunFor(0.15);
    EXPECT_EQ(line->positionCount(), 2u);
    EXPECT_NEAR(line->positions.front().x, -20.0f, 0.5f);

    draw->Stop();
    EXPECT_EQ(line->positionCount(), 0u);
    guide->transform.localPosition = Vec3(0.0f, 1.0f, 0.0f);
    // Over three times the wait that was enough for a redraw above, and the guide has moved, yet
    // the stopped line must stay empty.
    w.RunFor(0.5);
    EXPECT_EQ(line->positionCount(), 0u);

    draw->destination = nullptr;
    draw->Draw();
    EXPECT_TRUE(draw->stopped);  // no destination: nothing is drawn or restarted
}

// ---------------------------------------------------------------- the clock

TEST(ClockText, TimesOfDay) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Times are seconds since midnight, and the minute is cut, not rounded: 30200 is 8 h 23 min 20
    // s and reads 08:23, while 43199 is a second before noon and still reads 11:59. Midnight and
    // noon show 12, not 00.
    for (const Case c : {Case{25200.0f, "07:00 AM"}, Case{30200.0f, "08:23 AM"}, Case{43200.0f, "12:00 PM"},
                         Case{0.0f, "12:00 AM"}, Case{43199.0f, "11:59 AM"}, Case{86399.0f, "11:59 PM"},
                         Case{46800.0f, "01:00 PM"}, Case{90000.0f, "01:00 PM"}, Case{200000.0f, "07:33 PM"}})
        EXPECT_EQ(Time_Manager::FormatClock(c.seconds), c.text) << c.seconds;
    // Infinity has no hour to work out, so it falls back to midnight's text.
    EXPECT_EQ(Time_Manager::FormatClock(std::numeric_limits<float>::infinity()), "12:00 AM");
    // A finite value this large fits no integer type, and converting it directly would be
    // undefined behaviour. Only the shape is checked, the eight characters of "hh:mm AM".
    EXPECT_EQ(Time_Manager::FormatClock(3.0e38f).size(), 8u);
}

TEST_F(LevelTest, ClockStartsAtSevenRunsFiveHundredTimesFasterAndWrapsOnce) {
    auto* clock = w.CreateObject("Time_Manager")->AddComponent<Time_Manager>();
    clock->timerText = w.CreateObject("ClockText")->AddComponent<engine::Text>();
    w.RunFrames(1);
    EXPECT_EQ(clock->timerText->text, "07:00 AM");
    w.RunFor(10.0);
    // Ten seconds of play add 5000 to the starting 25200, which gives 30200. That leaves 40 clock
    // seconds, 0.08 s of play, before the text would turn to 08:24.
    EXPECT_EQ(clock->timerText->text, "08:23 AM");

    clock->StopTimer();
    const float held = clock->timer;
    w.RunFor(1.0);
    EXPECT_EQ(clock->timer, held);
    clock->ResetTimer();
    // A reset goes back to zero, not to the seven o'clock start, and writes the text itself
    // without waiting for a frame.
    EXPECT_EQ(clock->timerText->text, "12:00 AM");
    clock->StartTimer();

    // Ten clock seconds before the day ends at 86400. At 60 frames a second a frame adds about
    // 8.3, so two are enough to cross it.
    clock->timer = 86390.0f;
    w.RunFrames(2);
    EXPECT_TRUE(clock->reset);
    EXPECT_LT(clock->timer, 100.0f);
    // The same approach again, now with the reset flag already set, so the timer has to run on
    // past the end of the day.
    clock->timer = 86390.0f;
    w.RunFrames(2);
    EXPECT_GT(clock->timer, 86399.0f);  // only one wrap per level
    // Skipping six characters, "hh:mm ", leaves just the half of the day.
    EXPECT_EQ(clock->timerText->text.substr(6), "PM");
}

}  // namespace
}  // namespace level_testing
