#include "app/autoplay/bot.h"

#include <array>
#include <cmath>
#include <limits>

#include "app/autoplay/game_binds.h"
#include "app/autoplay/game_view.h"
#include "level/npc_spawner.h"
#include "level/pickup_collider.h"
#include "level_ui/complete_reward.h"
#include "level_ui/move_object.h"
#include "level_ui/reward_progress.h"
#include "level_ui/special_offer.h"
#include "level_ui/trialpop_up_handler.h"
#include "level_ui/ui_manager.h"
#include "menu/menu_manager.h"
#include "menu/menu_navigator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/look_drag.h"
#include "platform/input/virtual_joystick.h"

namespace autoplay {
namespace {

using engine::Value;
using engine::Vec2;
using engine::Vec3;

constexpr double kSceneSettle = 0.5;    // a look round before the first tap in a new scene
constexpr double kReplanSeconds = 1.0;  // a fresh path now and then, in case something pushed the player
constexpr double kStuckCheck = 1.5;     // walking this long without getting anywhere...
constexpr float kStuckMetres = 0.3f;
constexpr double kSidestepSeconds = 0.6;  // ...takes a step aside
constexpr double kRetrySeconds = 2.0;     // a tap that changed nothing is tried once more, then declined
constexpr float kFallbackDt = 1.0f / 60.0f;
constexpr float kFacingEnough = 0.5f;  // cosine of the widest angle between facing and target
constexpr float kNudgeStick = 0.6f;

// Each level pop-up by the buttons it shows: the first is the one to take, the last the one
// that declines.
struct PanelDef {
    const char* name;
    std::vector<std::string> binds;
};
const std::array<PanelDef, 5>& LevelPanels() {
    static const std::array<PanelDef, 5> kPanels = {{
        {"fail",
         {BindOf<UI_Manager>(&UI_Manager::Handle_RevivePlayer),
          BindOf<UI_Manager>(&UI_Manager::Handler_Fail_NoThanks)}},
        {"trial",
         {BindOf<TrialpopUpHandler>(&TrialpopUpHandler::onPress_TrialpopUpGuns),
          BindOf<TrialpopUpHandler>(&TrialpopUpHandler::onPress_NoThanks)}},
        {"offer",
         {BindOf<SpecialOffer>(&SpecialOffer::onPress_Claim), BindOf<SpecialOffer>(&SpecialOffer::onPress_NoThanks)}},
        {"gun",
         {BindOf<RewardProgress>(&RewardProgress::OnPress_ClaimButton),
          BindOf<RewardProgress>(&RewardProgress::OnPress_NoThanks)}},
        {"complete",
         {BindOf<CompleteReward>(&CompleteReward::HandleRewardedVideo), BindOf<MoveObject>(&MoveObject::StopSliderFn),
          BindOf<UI_Manager>(&UI_Manager::Handler_Home), BindOf<UI_Manager>(&UI_Manager::Handler_NoThanks)}},
    }};
    return kPanels;
}

// The ways out of a level a player can tap, best first.
const std::array<std::string, 5>& Exits() {
    static const std::array<std::string, 5> kExits = {
        BindOf<UI_Manager>(&UI_Manager::Handler_Home), BindOf<UI_Manager>(&UI_Manager::Handler_NoThanks),
        BindOf<UI_Manager>(&UI_Manager::Handler_Fail_NoThanks),
        BindOf<RewardProgress>(&RewardProgress::OnPress_NoThanks), BindOf<NPCSpawner>(&NPCSpawner::Home)};
    return kExits;
}

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

Bot::Bot(BotSettings settings, Hands* hands)
    : s_(settings), hands_(hands ? hands : &Hands::Direct()), rng_(settings.randomSeed) {}

float Bot::Value01() const {
    if (!s_.ownRandom) return engine::Random::value();
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
}

float Bot::Between(float lo, float hi) const {
    if (!s_.ownRandom) return engine::Random::Range(lo, hi);
    return lo + (hi - lo) * Value01();
}

int Bot::Below(int n) const {
    if (!s_.ownRandom) return engine::Random::Range(0, n);
    return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<uint64_t>(n));
}

double Bot::Reaction() const { return Between(s_.reactMin, s_.reactMax); }

bool Bot::Chance(float p) const { return p > 0.0f && Value01() < p; }

void Bot::ReleaseHands() {
    hands_->Stick(Vec2(0.0f));
    walking_ = false;
}

void Bot::Think(engine::World& world) {
    const double now = world.time().unscaledTime;
    const std::string scene = SceneName(world);
    const uint64_t count = SceneWatch::Of(world).activations();
    if (scene != scene_ || count != sceneCount_) {
        scene_ = scene;
        sceneCount_ = count;
        OnNewScene(world, scene);
    }
    // Nothing to do but watch while an ad plays or the next scene loads.
    if (AdOnScreen() || world.loading() || !world.activeScene()) {
        ReleaseHands();
        lastThought_ = now;
        return;
    }
    if (scene == "Menu")
        Menu(world, now);
    else if (IsLevelScene(scene))
        Level(world, now);
    else
        Elsewhere(world, now);
    lastThought_ = now;
}

void Bot::OnNewScene(engine::World& world, const std::string& scene) {
    ReleaseHands();
    choice_.reset();
    target_ = nullptr;
    player_ = nullptr;
    camera_ = nullptr;
    missionStart_ = nullptr;
    lookedForMissionStart_ = false;
    givingUp_ = false;
    revives_ = 0;
    sidestepUntil_ = 0.0;
    nextTapAt_ = world.time().unscaledTime + kSceneSettle + Reaction();
}

bool Bot::TapNow(engine::World& world, const Tappable& t, double now) {
    nextTapAt_ = now + Reaction();
    std::string what = t.bind;
    if (auto arg = engine::AsText(t.arg); arg && !t.arg.isNull()) what += " " + *arg;
    const bool reached = t.button && hands_->Tap(world, t.point) == t.button->gameObject();
    engine::Log("Autoplay: tapped " + what + (reached ? "" : " (something else took the tap)"));
    return reached;
}

// ---------------------------------------------------------------- menu

void Bot::Menu(engine::World& world, double now) {
    ReleaseHands();
    if (now < nextTapAt_) return;
    nextTapAt_ = now + Reaction();
    const auto buttons = LookAtButtons(world);
    // Play on the gun screen, Next on the hero screen, Play on the home screen: whichever
    // shows is the way into the next level.
    const Value guns("Guns");
    static const std::array<std::string, 3> kWays = {BindOf<Menu_Manager>(&Menu_Manager::goToGame),
                                                     BindOf<MenuNavigator>(&MenuNavigator::OpenScreen),
                                                     BindOf<Menu_Manager>(&Menu_Manager::onPress_PlayMainMenu)};
    const std::array<const Tappable*, 3> ways = {FindAny(buttons, kWays[0]), FindAny(buttons, kWays[1], &guns),
                                                 FindAny(buttons, kWays[2])};
    const engine::GameObject* cover = nullptr;
    for (const Tappable* way : ways) {
        if (!way) continue;
        if (!way->covered) {
            TapNow(world, *way, now);
            return;
        }
        cover = way->cover;
        break;
    }
    // A pop-up that opened by itself is in the way (or a side screen is open): close it.
    if (const Tappable* closer = FindCloser(buttons, cover)) TapNow(world, *closer, now);
}

// ---------------------------------------------------------------- level

void Bot::Level(engine::World& world, double now) {
    if (givingUp_) {
        ReleaseHands();
        if (now >= nextTapAt_) Leave(world, LookAtButtons(world), now);
        return;
    }
    if (Panels(world, now)) {
        ReleaseHands();
        return;
    }
    Play(world, now);
}

bool Bot::Leave(engine::World& world, const std::vector<Tappable>& buttons, double now) {
    for (const std::string& exit : Exits())
        if (const Tappable* t = FindTappable(buttons, exit)) return TapNow(world, *t, now);
    if (const Tappable* closer = FindCloser(buttons, nullptr)) return TapNow(world, *closer, now);
    nextTapAt_ = now + Reaction();
    return false;
}

bool Bot::Panels(engine::World& world, double now) {
    const auto buttons = LookAtButtons(world);
    const PanelDef* shown = nullptr;
    for (const PanelDef& p : LevelPanels()) {
        for (const std::string& bind : p.binds)
            if (FindTappable(buttons, bind)) shown = &p;
        if (shown) break;
    }
    if (!shown) {
        choice_.reset();
        // Something else with a close button is open over the level (its settings): close it.
        const Tappable* closer = FindCloser(buttons, nullptr);
        if (!closer) return false;
        if (now >= nextTapAt_) TapNow(world, *closer, now);
        return true;
    }

    if (!choice_ || choice_->panel != shown->name) {
        Choice c;
        c.panel = shown->name;
        const std::string name = shown->name;
        c.bind = shown->binds.back();
        if (name == "fail") {
            if (revives_ < s_.maxRevivesPerLevel && Chance(s_.reviveChance)) c.bind = shown->binds[0];
        } else if (name == "complete") {
            const float roll = Value01();
            if (roll < s_.multiplyChance)
                c.bind = shown->binds[0];
            else if (roll < s_.multiplyChance + s_.sliderChance)
                c.bind = shown->binds[1];
            else
                c.bind = Chance(s_.homeChance) ? shown->binds[2] : shown->binds[3];
        } else if (Chance(s_.offerChance)) {
            c.bind = shown->binds[0];
            // The weapon trial shows one button per gun: pick one of them.
            std::vector<const Tappable*> options;
            for (const Tappable& t : buttons)
                if (!t.covered && t.bind == c.bind) options.push_back(&t);
            if (!options.empty()) c.arg = options[static_cast<size_t>(Below(static_cast<int>(options.size())))]->arg;
        }
        c.at = now + Reaction();
        choice_ = c;
    }

    Choice& c = *choice_;
    if (now < c.at || now < nextTapAt_) return true;
    const Tappable* t = FindTappable(buttons, c.bind, c.arg.isNull() ? nullptr : &c.arg);
    if (!t || c.tries >= 2) {
        // The choice is gone or changed nothing twice (no video to show): decline instead.
        c.bind = shown->binds.back();
        c.arg = Value{};
        t = FindTappable(buttons, c.bind);
    }
    if (!t) {
        // The declining button is hidden for now; any button of the pop-up will do.
        for (const std::string& bind : shown->binds)
            if ((t = FindTappable(buttons, bind))) break;
    }
    if (!t) return true;
    if (t->bind == LevelPanels()[0].binds[0]) ++revives_;  // the fail panel's revive
    TapNow(world, *t, now);
    ++c.tries;
    c.at = now + kRetrySeconds;
    return true;
}

void Bot::Play(engine::World& world, double now) {
    if (!player_) player_ = Player(world);
    engine::ThirdPersonController* player = player_.get();
    if (!player || player->IsDead() || !player->CanMove()) {
        ReleaseHands();
        return;
    }
    const Vec3 at = player->transform().position();
    if (!lookedForMissionStart_) {
        lookedForMissionStart_ = true;
        if (PickupCollider* start = First<PickupCollider>(world)) missionStart_ = start->gameObject();
    }
    const std::vector<Monster> monsters = LivingMonsters(world, at);

    // What to walk to: the mission start, then the letters, then a monster that keeps away
    // (the boss first).
    std::optional<Vec3> goal;
    if (missionStart_ && missionStart_->activeInHierarchy()) {
        goal = missionStart_->transform.position();
    } else {
        float best = std::numeric_limits<float>::max();
        for (engine::GameObject* letter : ActiveWithTag(world, "Alphabet")) {
            const float d = FlatDistance(at, letter->transform.position());
            if (d < best) {
                best = d;
                goal = letter->transform.position();
            }
        }
        if (!goal && !monsters.empty()) {
            const Monster* far = &monsters.front();
            for (const Monster& m : monsters)
                if (m.boss) far = &m;
            if (far->distance > s_.engageDistance) goal = far->root->transform.position();
        }
    }

    // Monsters in reach of their claws: back away from them, shooting as one goes.
    Vec3 away{0.0f};
    for (const Monster& m : monsters) {
        if (m.distance >= s_.retreatDistance) break;
        Vec3 d = at - m.root->transform.position();
        d.y = 0.0f;
        if (glm::dot(d, d) > 1e-6f) away += glm::normalize(d) * (s_.retreatDistance - m.distance);
    }
    if (glm::dot(away, away) > 1e-6f)
        Hold(*player, StickToward(*player, glm::normalize(away)), now);
    else if (goal)
        WalkTo(*player, *goal, now);
    else
        ReleaseHands();
    Aim(world, *player, monsters, now);
}

Vec2 Bot::StickToward(const engine::ThirdPersonController& player, const Vec3& direction) const {
    const float yaw = player.inputYaw();
    Vec2 stick{glm::dot(direction, engine::YawRight(yaw)), glm::dot(direction, engine::YawForward(yaw))};
    const float length = glm::length(stick);
    return length > 1e-4f ? stick / length : Vec2(0.0f);
}

void Bot::Hold(const engine::ThirdPersonController& player, Vec2 stick, double now) {
    // A thumb that pushes and gets nowhere (a wall, a crate) steps aside for a moment.
    const Vec3 at = player.transform().position();
    if (glm::length(stick) < 0.3f) {
        lastSpot_ = at;
        lastSpotAt_ = now;
    } else if (now - lastSpotAt_ >= kStuckCheck) {
        if (FlatDistance(at, lastSpot_) < kStuckMetres) {
            sidestep_ = Vec2(Chance(0.5f) ? 1.0f : -1.0f, -0.3f);
            sidestepUntil_ = now + kSidestepSeconds;
            plannedAt_ = -1e9;  // and a fresh path afterwards
        }
        lastSpot_ = at;
        lastSpotAt_ = now;
    }
    hands_->Stick(now < sidestepUntil_ ? sidestep_ : stick);
}

void Bot::WalkTo(const engine::ThirdPersonController& player, const Vec3& goal, double now) {
    const Vec3 at = player.transform().position();
    if (!walking_ || glm::distance(goal, goal_) > 0.5f || now - plannedAt_ > kReplanSeconds) {
        steer_.Plan(at, goal);
        goal_ = goal;
        plannedAt_ = now;
        walking_ = true;
    }
    Hold(player, steer_.Stick(at, player.inputYaw()), now);
}

void Bot::Aim(engine::World& world, const engine::ThirdPersonController& player, const std::vector<Monster>& monsters,
              double now) {
    if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = PlayerCamera(world);
    engine::ThirdPersonCamera* camera = camera_.get();
    if (!camera || !camera->inputEnabled || monsters.empty()) {
        target_ = nullptr;
        return;
    }
    // The nearest monster when it is close, else the boss when there is one.
    const Monster* pick = &monsters.front();
    if (pick->distance > s_.retreatDistance)
        for (const Monster& m : monsters)
            if (m.boss && m.distance <= s_.aimDistance) pick = &m;
    if (pick->distance > s_.aimDistance) {
        target_ = nullptr;
        return;
    }
    if (target_.get() != pick->root) {
        target_ = pick->root;
        aimHead_ = Chance(pick->boss ? s_.bossHeadShotChance : s_.headShotChance);
    }
    const Vec3 point = aimHead_ && pick->head ? *pick->head : pick->body;
    const float dt = lastThought_ >= 0.0 && now > lastThought_ ? static_cast<float>(now - lastThought_) : kFallbackDt;
    const LookAngles want = AnglesToward(*camera, point);
    hands_->Drag(LookDragToward(*camera, want, s_.turnDegreesPerSecond * dt));

    // The gun only fires at what lies in front of the character, and a character that is not
    // firing faces where it last walked: a nudge of the stick towards the monster turns it.
    const Vec3 from = player.transform().position();
    Vec3 toTarget = point - from;
    toTarget.y = 0.0f;
    Vec3 facing = player.transform().forward();
    facing.y = 0.0f;
    if (glm::dot(toTarget, toTarget) < 1e-6f || glm::dot(facing, facing) < 1e-6f) return;
    toTarget = glm::normalize(toTarget);
    if (glm::dot(glm::normalize(facing), toTarget) >= kFacingEnough) return;
    hands_->Stick(StickToward(player, toTarget) * kNudgeStick);
}

// ---------------------------------------------------------------- other scenes

void Bot::Elsewhere(engine::World& world, double now) {
    ReleaseHands();
    // The start-up scene moves on by itself; anywhere else the bot finds its way back.
    if (scene_ == "Startup" || now < nextTapAt_) return;
    const auto buttons = LookAtButtons(world);
    if (const Tappable* closer = FindCloser(buttons, nullptr))
        TapNow(world, *closer, now);
    else if (const Tappable* home = FindWayToMenu(buttons))
        TapNow(world, *home, now);  // the merge board, say: its MENU button
    else
        nextTapAt_ = now + Reaction();
}

}  // namespace autoplay
