/*
 * Watches the game for broken rules at the end of each frame. EndFrame reads the stored coins,
 * counters and possessions, compares them with the snapshot of the frame before, and looks at the
 * ads, at a level that has just begun and at the player in a running level. Scene activation
 * resets the timers and asks for the level-start check. Findings go through Report, which keeps
 * the first per rule; the runner reports the rules about kills, files and the way to the menu into
 * the same list, and the `invariants` command reads it.
 */
#include "app/chaos/invariants.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ads/ads_services.h"
#include "ads/iron_source_ads_manager.h"
#include "app/autoplay/game_binds.h"
#include "app/autoplay/game_view.h"
#include "audio/game_puased.h"
#include "audio/settings_controller.h"
#include "level/game_manager.h"
#include "level/npc_spawner.h"
#include "level_ui/reward_progress.h"
#include "level_ui/special_offer.h"
#include "level_ui/trialpop_up_handler.h"
#include "level_ui/ui_manager.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/event_system.h"
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"

namespace chaos {
namespace {

using engine::PlayerPrefs;

// The most a menu action pays at once: the seventh daily reward.
constexpr int64_t kLargestMenuPayout = 30000;
// The complete panel's best multiplier; the level's base reward is paid once more times it.
constexpr int64_t kLargestMultiplier = 10;
constexpr double kFailPanelGrace = 2.0;    // unscaled seconds for a death to set the fail panel on its way
constexpr double kNoControlsGrace = 10.0;  // alive, no controls, no panel: a boss intro takes less
constexpr int kFreezeGraceFrames = 30;     // a pop-up opens or closes within half a second
constexpr double kLevelLimit = 600.0;      // game seconds a level may take

// Values that may only grow. They are compared from frame to frame, and through ProfileWatch
// across a kill as well.
const std::array<const char*, 4> kCounters = {keys::levelPlayed, keys::Levels, keys::Kills, keys::SessionCount};
using autoplay::BindOf;
using autoplay::First;

// The fail panel's two buttons.
const std::vector<std::string>& FailButtons() {
    static const std::vector<std::string> kFail = {BindOf<UI_Manager>(&UI_Manager::Handle_RevivePlayer),
                                                   BindOf<UI_Manager>(&UI_Manager::Handler_Fail_NoThanks)};
    return kFail;
}
// Buttons that only show while a level panel is up: the player is "in a panel" then.
const std::vector<std::string>& PanelButtons() {
    static const std::vector<std::string> kPanel = {BindOf<UI_Manager>(&UI_Manager::Handle_RevivePlayer),
                                                    BindOf<UI_Manager>(&UI_Manager::Handler_Fail_NoThanks),
                                                    BindOf<TrialpopUpHandler>(&TrialpopUpHandler::onPress_NoThanks),
                                                    BindOf<SpecialOffer>(&SpecialOffer::onPress_NoThanks),
                                                    BindOf<RewardProgress>(&RewardProgress::OnPress_NoThanks),
                                                    BindOf<UI_Manager>(&UI_Manager::Handler_NoThanks),
                                                    BindOf<UI_Manager>(&UI_Manager::Handler_Home),
                                                    BindOf<SettingsController>(&SettingsController::Handle_CloseBtn),
                                                    BindOf<GamePuased>(&GamePuased::Handle_CloseBtn)};
    return kPanel;
}

std::string Text(int64_t v) { return std::to_string(v); }

bool Owned(const ProfileWatch& p, const std::string& key) {
    auto it = p.possessions.find(key);
    return it != p.possessions.end() && it->second == 1;
}

bool AnyShown(const engine::World& world, const std::vector<std::string>& binds) {
    for (const auto& b : engine::EventSystem::PressableBindings(world))
        for (const std::string& bind : binds)
            if (b.bind == bind) return true;
    return false;
}

}  // namespace

// Spare ammo goes into the same map as the owned flags, so buying either shows up as a value that
// rose. The keys come from the catalogue, and CheckCoins relies on two snapshots having the same
// ones.
ProfileWatch ProfileWatch::Read() {
    ProfileWatch p;
    p.score = PlayerPrefs::GetInt(keys::score);
    for (const char* k : kCounters) p.counters[k] = PlayerPrefs::GetInt(k);
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        const std::string own = catalogue::GunOwnedKey(g);
        p.possessions[own] = PlayerPrefs::GetInt(own);
    }
    for (int c = 0; c < catalogue::CharacterCount(); ++c) {
        const std::string own = catalogue::CharacterOwnedKey(c);
        p.possessions[own] = PlayerPrefs::GetInt(own);
    }
    for (const catalogue::AmmoKind& kind : catalogue::AmmoKinds())
        p.possessions[kind.spareKey] = PlayerPrefs::GetInt(kind.spareKey);
    p.selectedWeapon = PlayerPrefs::GetInt(keys::selectedWeapon);
    p.selectedPlayer = PlayerPrefs::GetInt(keys::selectedPlayer);
    return p;
}

// Holds the rules reported by RunChaos and BeginLaunch too. Report does not check names against
// this list, so a rule missing here would be shown when violated but not among those held.
const std::vector<std::string>& Invariants::Names() {
    static const std::vector<std::string> kNames = {
        "coins-never-negative",           "payout-within-largest-reward",
        "nothing-owned-charged-again",    "level-with-owned-or-trial-gun-and-character",
        "counters-never-go-back",         "reward-only-after-whole-video",
        "one-full-screen-ad-at-a-time",   "time-frozen-exactly-under-pop-ups",
        "health-never-below-zero",        "dead-player-gets-fail-panel",
        "revive-only-through-fail-panel", "alive-player-has-controls-or-panel",
        "level-ends-within-ten-minutes",  "menu-reachable-within-120-s",
        "profile-whole-after-kill",       "outbox-whole-lines-after-kill",
        "kill-loses-at-most-last-frame",
    };
    return kNames;
}

Invariants::Invariants(engine::World& world) : world_(world) {}

// One checker per world: the runner and the `invariants` command reach the same list of violations
// through this call.
Invariants& Invariants::Of(engine::World& world) {
    if (auto* mine = world.GetSystem<Invariants>()) return *mine;
    return *world.AddSystem<Invariants>(world);
}

bool Invariants::Violated(const std::string& name) const {
    return std::any_of(violations_.begin(), violations_.end(), [&](const Violation& v) { return v.name == name; });
}

// Entries are appended and not removed, as the runner finds new ones by comparing the list's
// length with the number it has already handled.
void Invariants::Report(const std::string& name, const std::string& state) {
    if (Violated(name)) return;  // the first sighting is the one to replay
    violations_.push_back({name, static_cast<int64_t>(world_.time().frameCount), state});
}

int64_t Invariants::LargestPayout() const {
    int64_t level = 0;
    const GameManager* game = First<GameManager>(world_);
    if (game) level = std::max<int64_t>(level, game->levelReward);
    const int64_t kills = game ? game->killedEnemies : 0;
    const int64_t heads = game ? game->headshots : 0;
    // With 12 kills and 4 headshots the level is worth 12000 + 2000 = 14000, unless `levelReward`
    // is larger, and the limit is 140000. A level worth less than 3000, or no level at all, leaves
    // the limit at 30000.
    level = std::max(level, kills * 1000 + heads * 500);
    return std::max(kLargestMenuPayout, level * kLargestMultiplier);
}

void Invariants::OnSceneActivated(engine::Scene& scene) {
    // A negative time means that the timer is not running. `last_` is kept, so coins and counters
    // are still compared across the scene change.
    deadSince_ = -1.0;
    stuckSince_ = -1.0;
    freezeMismatchFrames_ = 0;
    levelStarting_ = autoplay::IsLevelScene(scene.name());
    // A paid trial lasts while its level is played again after a failure; the menu ends it.
    if (scene.name() == "Menu") {
        paidWeapon_.reset();
        paidPlayer_.reset();
    }
    levelSince_ = world_.time().time;
}

void Invariants::EndFrame() {
    const ProfileWatch now = ProfileWatch::Read();
    // Ads come first, so a trial paid for in the same frame is known to the level-start check. The
    // first frame has no snapshot to compare with and just stores one.
    CheckAds();
    if (last_) CheckCoins(now);
    if (levelStarting_) {
        levelStarting_ = false;
        CheckLevelStart(now);
    }
    if (autoplay::IsLevelScene(autoplay::SceneName(world_))) CheckLevel();
    last_ = now;
}

void Invariants::CheckCoins(const ProfileWatch& now) {
    const ProfileWatch& was = *last_;
    if (now.score < 0) Report("coins-never-negative", "score " + Text(now.score) + " (was " + Text(was.score) + ")");
    // Widened before the subtraction, so a difference beyond 32 bits does not overflow.
    const int64_t delta = int64_t{now.score} - was.score;
    if (delta > LargestPayout())
        Report("payout-within-largest-reward",
               "score " + Text(was.score) + " -> " + Text(now.score) + ", largest payout " + Text(LargestPayout()));
    // A fall must buy something in the same frame: 5000 to 4000 passes if a gun's flag goes from 0
    // to 1 or spare ammo rises, and is reported if nothing rose. A negative score was already
    // reported above.
    if (delta < 0 && now.score >= 0) {
        bool gained = false;
        for (const auto& [key, value] : now.possessions)
            if (value > was.possessions.at(key)) gained = true;
        if (!gained)
            Report("nothing-owned-charged-again",
                   "score " + Text(was.score) + " -> " + Text(now.score) + " and nothing new owned");
    }
    for (const auto& [key, value] : now.counters)
        if (value < was.counters.at(key))
            Report("counters-never-go-back", "\"" + key + "\" " + Text(was.counters.at(key)) + " -> " + Text(value));
}

void Invariants::CheckAds() {
    AdsServices* ads = AdsServices::Current();
    if (!ads) return;
    const uint64_t granted = ads->mediation().rewardsGranted();
    const uint64_t paid = IronSourceAdsManager::rewardsPaid;
    // Both counts start from the first frame that has ads, so payouts from before the checker
    // started are left out.
    if (!rewardCountsKnown_) {
        rewardCountsKnown_ = true;
        grantedAtStart_ = granted;
        paidAtStart_ = paid;
        lastPaid_ = paid;
    }
    // The rule runs one way: two videos finished and one payout passes, one finished and two
    // payouts does not.
    if (paid - paidAtStart_ > granted - grantedAtStart_)
        Report("reward-only-after-whole-video", Text(static_cast<int64_t>(paid - paidAtStart_)) + " payouts for " +
                                                    Text(static_cast<int64_t>(granted - grantedAtStart_)) +
                                                    " videos watched to the end");
    if (paid != lastPaid_) {
        // Whatever a paid video selected may be played once, owned or not.
        paidWeapon_ = PlayerPrefs::GetInt(keys::selectedWeapon);
        paidPlayer_ = PlayerPrefs::GetInt(keys::selectedPlayer);
        lastPaid_ = paid;
    }
    if (ads->mediation().showing() && ads->appOpen().showing())
        Report("one-full-screen-ad-at-a-time", std::string(engine::sdk::AdKindName(ads->mediation().showing()->kind)) +
                                                   " ad and app-open ad on screen together");
}

void Invariants::CheckLevelStart(const ProfileWatch& now) {
    const int32_t gun = now.selectedWeapon, hero = now.selectedPlayer;
    // Index 0 passes without an ownership lookup; any other needs the owned flag or a match with
    // the selection seen at the last payout.
    const bool gunOk = gun == 0 || Owned(now, catalogue::GunOwnedKey(gun)) || (paidWeapon_ && *paidWeapon_ == gun);
    const bool heroOk = hero == 0 || Owned(now, catalogue::CharacterOwnedKey(hero)) ||
                        (paidPlayer_ && *paidPlayer_ == hero);
    if (!gunOk || !heroOk)
        Report("level-with-owned-or-trial-gun-and-character",
               "level started with gun " + Text(gun) + (gunOk ? "" : " (not owned, no paid trial)") +
                   " and character " + Text(hero) + (heroOk ? "" : " (not owned, no paid trial)"));
}

void Invariants::CheckLevel() {
    const double now = world_.time().unscaledTime;
    // Measured in game time, so time spent under a pop-up that stops the clock does not use up the
    // limit.
    if (world_.time().time - levelSince_ > kLevelLimit)
        Report("level-ends-within-ten-minutes",
               "level scene open for " + Text(static_cast<int64_t>(kLevelLimit)) + " s of game time");

    // The game clock stops exactly while a freezing pop-up is open.
    const NPCSpawner* spawner = First<NPCSpawner>(world_);
    const bool won = spawner && spawner->completed;
    // The weapon trial leaves the clock alone once the level is won.
    const bool popUp = First<SpecialOffer>(world_, true) || (First<TrialpopUpHandler>(world_, true) && !won) ||
                       First<SettingsController>(world_, true) || First<GamePuased>(world_, true);
    const bool frozen = engine::Time::timeScale() == 0.0f;
    // Counts frames in a row that disagree; one that agrees, or an ad on screen, starts again from
    // 0. With a grace of 30 the 31st is reported.
    freezeMismatchFrames_ = frozen != popUp && !autoplay::AdOnScreen() ? freezeMismatchFrames_ + 1 : 0;
    if (freezeMismatchFrames_ > kFreezeGraceFrames)
        Report("time-frozen-exactly-under-pop-ups", frozen ? "game time frozen with no freezing pop-up open"
                                                           : "a freezing pop-up open while game time runs");

    engine::ThirdPersonController* player = autoplay::Player(world_);
    if (!player) return;
    // Rounding down keeps a small debt visible: -0.4 is shown as -1, not 0.
    if (player->health < 0.0f)
        Report("health-never-below-zero", "player health " + Text(static_cast<int64_t>(std::floor(player->health))));
    const bool dead = player->IsDead() || player->health <= 0.0f;
    // An ad or a load counts as a panel, so neither the dead nor the stuck player is reported
    // while one is up.
    const bool inPanel = AnyShown(world_, PanelButtons()) || autoplay::AdOnScreen() || world_.loading();
    if (dead) {
        // Starts the clock on the first dead frame and forgets any fail panel from an earlier
        // death.
        if (deadSince_ < 0.0) {
            deadSince_ = now;
            failPanelSinceDeath_ = false;
        }
        if (AnyShown(world_, FailButtons())) failPanelSinceDeath_ = true;
        const GameManager* game = First<GameManager>(world_);
        const bool onItsWay = game && game->LevelFail;
        // Dead since 100.0, the player is reported once the time passes 102.0, unless the fail is
        // flagged or a panel is up. Those hold the report back but do not restart the clock.
        if (!onItsWay && !inPanel && !failPanelSinceDeath_ && now - deadSince_ > kFailPanelGrace)
            Report("dead-player-gets-fail-panel",
                   "player dead " + Text(static_cast<int64_t>(now - deadSince_)) + " s with no fail panel on its way");
        if (failPanelSinceDeath_ && !inPanel && !onItsWay && now - deadSince_ > kFailPanelGrace)
            Report("dead-player-gets-fail-panel", "player still dead after the fail panel closed (health " +
                                                      Text(static_cast<int64_t>(player->health)) + ")");
        stuckSince_ = -1.0;
        return;
    }
    // The first living frame after a death. The panel must have been seen at the end of at least
    // one dead frame for the revival to count as its doing.
    if (deadSince_ >= 0.0) {
        if (!failPanelSinceDeath_)
            Report("revive-only-through-fail-panel", "a dead player came back with no fail panel");
        deadSince_ = -1.0;
    }
    // The wait must be unbroken: controls, a panel or a won level sets it back to the start.
    if (!player->inputEnabled && !inPanel && !won) {
        if (stuckSince_ < 0.0) stuckSince_ = now;
        if (now - stuckSince_ > kNoControlsGrace)
            Report("alive-player-has-controls-or-panel", "player alive without controls and without a panel for " +
                                                             Text(static_cast<int64_t>(kNoControlsGrace)) + " s");
    } else {
        stuckSince_ = -1.0;
    }
}

}  // namespace chaos
