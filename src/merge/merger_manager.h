// The merge battle of the merge scene: prepares the mode's profile values on its first use,
// places the enemy units and the player's heroes for the stored hero level, shows the hero
// level, the mode's coins and the level bars, starts the fight from the fight button,
// re-targets the heroes whenever an enemy dies, and ends with the fail panel (no hero left)
// or the complete panel (no enemy left), raising the stored hero level on a win.
//
// Profile keys of the mode: "MergerFirstTime", "coins" (the mode's own balance, apart from
// the main game's "score"), "hero_lvl" and "hero_generated_count".
//
// Beyond the battle itself, all set by the scene: heroes bought for coins before the fight
// (BuyHero), coins for a win (`winReward`, none unless set), and the battles of hero levels
// above 2 (`battles`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/template.h"

namespace engine {
class Text;
}  // namespace engine

class MergerManager : public engine::Component {
    COMPONENT(MergerManager)
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    static engine::Handle<MergerManager> instance;

    int32_t coins = 0;  // copied from "coins" every frame
    int32_t lvl = 0;    // copied from "hero_lvl"
    int32_t enemiesCount = 0;
    int32_t hero_generated_count = 0;
    int32_t heroCount = 0;
    std::vector<ObjectRef> enemyBlocks;  // cells of the enemy units
    std::vector<ObjectRef> heroBlocks;   // cells of the heroes placed at the start, in order
    engine::Template hero1;
    engine::Template hero2, hero3, hero4, hero5, hero6;
    engine::Template ai1;
    engine::Template ai2, ai3, ai4;
    engine::Handle<engine::Text> lvlText, coinsText;
    std::vector<ObjectRef> lvlBars;  // at least 10
    ObjectRef completePanel, failPanel;
    bool isCompleted = false;
    bool isFailed = false;

    // ---- set by the scene, beyond the battle of hero levels 1 and 2
    // The enemies of hero level 3, 4, ...: each entry lists enemy kinds (1 = ai1 ... 4 = ai4),
    // placed on the enemy cells in order; levels past the end fight the last entry. Empty:
    // those levels place no units.
    std::vector<std::vector<int32_t>> battles;
    int32_t heroPrice = 100;                   // coins for one more first-level hero before the fight
    int32_t winReward = 0;                     // coins a battle fought and won pays, once, as its complete panel opens
    std::vector<ObjectRef> setupControls;      // hidden once the fight starts (buy, fight)
    engine::Handle<engine::Text> messageText;  // why a purchase did not happen, for a moment
    std::string notEnoughCoinsMessage = "NOT ENOUGH COINS";
    std::string boardFullMessage = "NO FREE CELL";
    float messageSeconds = 1.5f;
    bool battleStarted = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void FirstTimeStats();
    void GenerateLevelAccordingToHeroLevel();
    void FightBattle();
    void AssignNewTargetToPlayers();
    void AssignEnemies();
    void FindTargetAgain();

    // One more first-level hero on the first free board cell, for `heroPrice` coins; only
    // before the fight. False (with a message) when it cannot be had.
    bool BuyHero();
    // Bars shown for a hero level: ceil(lvl / 2), none below 1, at most 10.
    static int BarsFor(int32_t lvl);
    // The board cell (of the BoxFillerParent) no living hero stands on, first in board order;
    // null when the board is full.
    engine::GameObject* FreeCell() const;

private:
    void ShowLevelBars();
    void PlaceEnemies(const std::vector<int32_t>& kinds);
    const engine::Template* EnemyKind(int32_t kind) const;
    void ShowMessage(const std::string& text);
    void ClearMessage();
};
