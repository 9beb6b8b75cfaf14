/*
 * Sets up one battle when the scene starts, then watches two counters until it is decided. Start
 * loads the stored values and places the units, which sets enemiesCount and heroCount; Update
 * compares both with zero each frame. battleStarted links the phases: FightBattle sets it, BuyHero
 * refuses from then on, and the win reward depends on it. Placement has to come before the first
 * Update, because counters still at zero read as a finished battle.
 */
#include "merge/merger_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "merge/box_filler_parent.h"
#include "merge/merger_ai.h"
#include "merge/merger_controller.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "profile/balance.h"
#include "profile/profile_keys.h"

using engine::GameObject;
using engine::PlayerPrefs;

engine::Handle<MergerManager> MergerManager::instance;

namespace {

constexpr int kMaxBars = 10;

void Show(const MergerManager::ObjectRef& o) {
    if (GameObject* g = o.get()) g->SetActive(true);
}

}  // namespace

void MergerManager::Awake() {
    if (!instance) instance = this;
}

void MergerManager::Start() {
    // The defaults are stored before the reads below, so a first run picks up 500 coins, hero
    // level 1 and one hero. The flag keeps later runs from overwriting progress.
    if (PlayerPrefs::GetInt(keys::MergerFirstTime) == 0) {
        FirstTimeStats();
        PlayerPrefs::SetInt(keys::MergerFirstTime, 1);
    }
    coins = PlayerPrefs::GetInt(keys::coins);
    lvl = PlayerPrefs::GetInt(keys::hero_lvl);
    hero_generated_count = PlayerPrefs::GetInt(keys::hero_generated_count);
    GenerateLevelAccordingToHeroLevel();
    ShowLevelBars();
}

// Overwrites the stored values without a check of its own; the once-only test is in Start. The
// fields are not touched, and hero_generated_count is read only in Start.
void MergerManager::FirstTimeStats() {
    PlayerPrefs::SetInt(keys::coins, 500);
    PlayerPrefs::SetInt(keys::hero_lvl, 1);
    PlayerPrefs::SetInt(keys::hero_generated_count, 1);
}

int MergerManager::BarsFor(int32_t level) {
    if (level < 1) return 0;
    // Level 5 gives 2 + 1 = 3 bars; level 19 gives 9 + 1 = 10, and higher levels stay there.
    return std::min(kMaxBars, level / 2 + level % 2);  // ceil(level / 2) without overflow
}

void MergerManager::ShowLevelBars() {
    // Limited by the list too, so a scene with fewer bars is not indexed past its end.
    const int n = std::min(BarsFor(lvl), static_cast<int>(lvlBars.size()));
    for (int i = 0; i < n; ++i) Show(lvlBars[static_cast<size_t>(i)]);
}

// ---------------------------------------------------------------- battle set-up

const engine::Template* MergerManager::EnemyKind(int32_t kind) const {
    switch (kind) {
        case 1: return &ai1;
        case 2: return &ai2;
        case 3: return &ai3;
        case 4: return &ai4;
        default: return nullptr;
    }
}

void MergerManager::PlaceEnemies(const std::vector<int32_t>& kinds) {
    // (x 0, y 180, z 0, w 1) as the scene gives it: about 179.4 degrees round the vertical
    // once normalised, so the enemies face the heroes.
    const engine::Quat facing = glm::normalize(engine::Quat(1.0f, 0.0f, 180.0f, 0.0f));
    enemiesCount = 0;
    // Kind and cell share an index, so a skipped entry leaves a gap instead of shifting the rest:
    // with every cell present, kinds {1, 9, 2} put ai1 on cell 0 and ai2 on cell 2.
    for (size_t i = 0; i < kinds.size() && i < enemyBlocks.size(); ++i) {
        GameObject* cell = enemyBlocks[i].get();
        const engine::Template* kind = EnemyKind(kinds[i]);
        if (!cell || !kind) continue;
        // Counted as placed, so a battle whose scene lacks a cell can still be won.
        if (engine::Instantiate(*kind, cell->transform.position(), facing)) ++enemiesCount;
    }
}

void MergerManager::GenerateLevelAccordingToHeroLevel() {
    std::vector<int32_t> kinds;
    // Level 3 takes battles entry 0; with three entries, level 7 asks for index 4 and gets the
    // last, 2. Ruling out an empty list first keeps size() - 1 from wrapping round.
    if (lvl == 1 || lvl == 2)
        kinds = {1, 1};
    else if (lvl > 2 && !battles.empty())
        kinds = battles[std::min(static_cast<size_t>(lvl - 3), battles.size() - 1)];
    else
        return;  // no battle for this level: the counters keep their values

    PlaceEnemies(kinds);
    heroCount = 0;
    // A stored count above the number of cells is cut to the cells, and one of zero or less places
    // nobody. heroCount records successful placements, not the stored number.
    for (int32_t i = 0; i < hero_generated_count && static_cast<size_t>(i) < heroBlocks.size(); ++i) {
        GameObject* cell = heroBlocks[static_cast<size_t>(i)].get();
        if (cell && engine::Instantiate(hero1, cell->transform.position(), cell->transform.rotation())) ++heroCount;
    }
}

// ---------------------------------------------------------------- the frame

void MergerManager::Update() {
    coins = PlayerPrefs::GetInt(keys::coins);
    lvl = PlayerPrefs::GetInt(keys::hero_lvl);
    if (coinsText) coinsText->text = std::to_string(coins);
    if (lvlText) lvlText->text = std::to_string(lvl);

    if (heroCount <= 0 && !isFailed) {
        isFailed = true;
        Show(failPanel);
    }
    if (enemiesCount <= 0 && !isCompleted) {
        isCompleted = true;
        Show(completePanel);
        // isCompleted keeps this to a single raise, however many frames the counter stays at zero.
        // The limit avoids overflow in lvl + 1.
        if (lvl < INT32_MAX) PlayerPrefs::SetInt(keys::hero_lvl, lvl + 1);
        // Only a battle that was fought pays: a level with nothing placed (a hero level of 0
        // or below, or past the scene's battles) ends at once without one.
        if (winReward > 0 && battleStarted) coins = Balance::Add(keys::coins, winReward);
    }
}

// ---------------------------------------------------------------- the fight

void MergerManager::FightBattle() {
    battleStarted = true;
    for (const ObjectRef& control : setupControls)
        if (GameObject* c = control.get()) c->SetActive(false);
    AssignNewTargetToPlayers();
    AssignEnemies();
}

void MergerManager::AssignNewTargetToPlayers() {
    for (MergerController* hero : engine::FindObjectsOfType<MergerController>()) {
        hero->currentTarget.reset();
        hero->FindTarget();
    }
}

void MergerManager::AssignEnemies() {
    for (MergerAI* enemy : engine::FindObjectsOfType<MergerAI>())
        if (auto* agent = enemy->GetComponent<engine::EnemyAgent>()) agent->SetEnabled(true);
}

// The heroes are looked up when the delayed call runs, so the list reflects the scene one second
// later.
void MergerManager::FindTargetAgain() { Invoke(&MergerManager::AssignNewTargetToPlayers, 1.0f); }

// ---------------------------------------------------------------- buying heroes

GameObject* MergerManager::FreeCell() const {
    auto* board = engine::FindObjectOfType<BoxFillerParent>();
    // Without a board the result is the same null as for a full one, so BuyHero shows the
    // board-full message in both cases.
    if (!board) return nullptr;
    const auto heroes = engine::FindObjectsOfType<MergerController>();
    auto free = [&](GameObject* cell) {
        return cell && cell->activeInHierarchy() &&
               std::none_of(heroes.begin(), heroes.end(),
                            [cell](MergerController* h) { return StandsOn(*h->gameObject(), *cell); });
    };
    // The start cells first (nearest the enemies), then the rest of the board in order.
    std::vector<GameObject*> cells;
    GameObject* root = board->gameObject();
    // Only start cells that are direct children of the board count. The loop below can list them
    // again, but by then the search has refused them, so the repeat only costs a test.
    for (const ObjectRef& c : heroBlocks)
        if (c && c->parent() == root) cells.push_back(c.get());
    for (size_t i = 0; i < static_cast<size_t>(BoxFillerParent::kCellCount) && i < root->childCount(); ++i)
        cells.push_back(root->child(i));
    for (GameObject* cell : cells)
        if (free(cell)) return cell;
    return nullptr;
}

bool MergerManager::BuyHero() {
    // These refusals are silent; a short balance or a missing cell shows a message.
    if (battleStarted || isFailed || isCompleted || !hero1) return false;
    if (PlayerPrefs::GetInt(keys::coins) < heroPrice) {
        ShowMessage(notEnoughCoinsMessage);
        return false;
    }
    GameObject* cell = FreeCell();
    if (!cell) {
        ShowMessage(boardFullMessage);
        return false;
    }
    // Payment follows a successful placement, so a failed one costs nothing.
    if (!engine::Instantiate(hero1, cell->transform.position(), cell->transform.rotation())) return false;
    Balance::Pay(keys::coins, heroPrice);
    coins = PlayerPrefs::GetInt(keys::coins);
    // Update's defeat check has to count the bought hero too. hero_generated_count is left alone,
    // so the purchase does not add to the heroes Start places.
    ++heroCount;
    return true;
}

void MergerManager::ShowMessage(const std::string& text) {
    if (!messageText) return;
    messageText->text = text;
    // Drops the clearing still pending from an earlier message. With the default 1.5 seconds, a
    // message at 0 s and another at 1 s would otherwise leave the second up for only half a
    // second.
    CancelInvoke(&MergerManager::ClearMessage);
    Invoke(&MergerManager::ClearMessage, messageSeconds);
}

void MergerManager::ClearMessage() {
    if (messageText) messageText->text.clear();
}

// The strings are the names by which these members are reached, so changing one breaks its users
// even though the code still compiles.
REFLECT(MergerManager) {
    r.Getter<engine::Handle<MergerManager>>("instance", [](MergerManager&) { return MergerManager::instance; });
    r.Field("coins", &MergerManager::coins);
    r.Field("lvl", &MergerManager::lvl);
    r.Field("enemiesCount", &MergerManager::enemiesCount);
    r.Field("hero_generated_count", &MergerManager::hero_generated_count);
    r.Field("heroCount", &MergerManager::heroCount);
    r.Field("enemyBlocks", &MergerManager::enemyBlocks);
    r.Field("heroBlocks", &MergerManager::heroBlocks);
    r.Field("hero1", &MergerManager::hero1);
    r.Field("hero2", &MergerManager::hero2);
    r.Field("hero3", &MergerManager::hero3);
    r.Field("hero4", &MergerManager::hero4);
    r.Field("hero5", &MergerManager::hero5);
    r.Field("hero6", &MergerManager::hero6);
    r.Field("ai1", &MergerManager::ai1);
    r.Field("ai2", &MergerManager::ai2);
    r.Field("ai3", &MergerManager::ai3);
    r.Field("ai4", &MergerManager::ai4);
    r.Field("lvlText", &MergerManager::lvlText);
    r.Field("coinsText", &MergerManager::coinsText);
    r.Field("lvlBars", &MergerManager::lvlBars);
    r.Field("completePanel", &MergerManager::completePanel);
    r.Field("failPanel", &MergerManager::failPanel);
    r.Field("isCompleted", &MergerManager::isCompleted);
    r.Field("isFailed", &MergerManager::isFailed);
    r.Field("battles", &MergerManager::battles);
    r.Field("heroPrice", &MergerManager::heroPrice);
    r.Field("winReward", &MergerManager::winReward);
    r.Field("setupControls", &MergerManager::setupControls);
    r.Field("messageText", &MergerManager::messageText);
    r.Field("battleStarted", &MergerManager::battleStarted);
    r.Op("FirstTimeStats", &MergerManager::FirstTimeStats);
    r.Op("GenerateLevelAccordingToHeroLevel", &MergerManager::GenerateLevelAccordingToHeroLevel);
    r.Op("FightBattle", &MergerManager::FightBattle);
    r.Op("AssignNewTargetToPlayers", &MergerManager::AssignNewTargetToPlayers);
    r.Op("AssignEnemies", &MergerManager::AssignEnemies);
    r.Op("FindTargetAgain", &MergerManager::FindTargetAgain);
    r.Op("BuyHero", &MergerManager::BuyHero);
}
