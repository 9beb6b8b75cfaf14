// What must hold in every frame of the game, however oddly it is played: the coin balance, the
// counters that only go up, the rewarded videos, the full-screen ads, the game clock under the
// pop-ups, the player's life and controls, and levels that end. A system of the world: it looks
// after every frame (it changes nothing) and keeps the first violation of each rule, with the
// frame and a few words of the state that broke it.
//
// The hostile autoplay (`--autoplay N --chaos`) checks these while it plays, and the driver's
// `invariants` command reports them, so a recorded session replayed through `--driver` shows the
// same violation.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/core/world.h"

namespace chaos {

struct Violation {
    std::string name;   // one of Invariants::Names()
    int64_t frame = 0;  // the world's frame count when it was seen
    std::string state;  // what was seen, in a few words
};

// The profile values the rules watch, read in one go.
struct ProfileWatch {
    int32_t score = 0;
    std::map<std::string, int32_t> counters;     // only ever go up
    std::map<std::string, int32_t> possessions;  // what coins buy: owned flags and spare bullets
    int32_t selectedWeapon = 0;
    int32_t selectedPlayer = 0;

    static ProfileWatch Read();
};

class Invariants : public engine::System {
public:
    explicit Invariants(engine::World& world);

    // Every rule by name, in the order reports list them.
    static const std::vector<std::string>& Names();
    // The world's checker, added on first use.
    static Invariants& Of(engine::World& world);

    void EndFrame() override;
    void OnSceneActivated(engine::Scene& scene) override;

    const std::vector<Violation>& violations() const { return violations_; }
    bool Violated(const std::string& name) const;
    // Records a violation found outside the frame's checks (a relaunch, a menu out of reach).
    void Report(const std::string& name, const std::string& state);

    // The largest amount one frame may add to the coin balance now.
    int64_t LargestPayout() const;

private:
    void CheckCoins(const ProfileWatch& now);
    void CheckAds();
    void CheckLevel();
    void CheckLevelStart(const ProfileWatch& now);

    engine::World& world_;
    std::vector<Violation> violations_;
    std::optional<ProfileWatch> last_;
    uint64_t grantedAtStart_ = 0, paidAtStart_ = 0, lastPaid_ = 0;
    bool rewardCountsKnown_ = false;
    // Selections a paid video made: the trial a level may start with although not owned, also
    // when the level is played again after a failure, until the menu comes back.
    std::optional<int32_t> paidWeapon_, paidPlayer_;
    bool levelStarting_ = false;  // a level scene became active; checked at its first frame end
    double levelSince_ = 0.0;     // game time when the level scene became active
    double deadSince_ = -1.0;     // unscaled time of the player's death, while dead
    bool failPanelSinceDeath_ = false;
    double stuckSince_ = -1.0;  // unscaled time since the player is alive without controls or panel
    int freezeMismatchFrames_ = 0;
};

}  // namespace chaos
