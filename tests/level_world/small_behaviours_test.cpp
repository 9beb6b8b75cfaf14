// Cameras and the small scene behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "level/auto_rotate_camera_on_run.h"
#include "level/camera_follow.h"
#include "level/cash_effect.h"
#include "level/change_camera_angle.h"
#include "level/destroy_after_delay.h"
#include "level/disable_animator.h"
#include "level/foot_steps_animated.h"
#include "level/look_at_player.h"
#include "level/move_obstacle.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/shooter/simple_melee_ai.h"
#include "platform/shooter/third_person_camera.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Quat;
using engine::Vec3;
using testing_support::TestWorld;

// Gives the angle in degrees between two directions of any length but zero, which cannot be
// normalised. For nearly parallel vectors rounding can push the dot product slightly above 1,
// where acos returns NaN, hence the clamp.
float Angle(const Vec3& a, const Vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST(CameraFollowTest, ClosesAShareOfTheGapEachFrameAndJumpsOnALongFrame) {
    struct Case {
        float frame;     // seconds
        float fraction;  // of the gap closed in one frame
    };
    // The share is the follow speed of 5 times the frame time: 5 * 0.02 = 0.1 and 5 * 0.2 = 1. At
    // 0.5 s it would be 2.5, which is capped at 1 so the camera does not overshoot.
    for (const Case c : {Case{0.02f, 0.1f}, Case{0.2f, 1.0f}, Case{0.5f, 1.0f}}) {
        TestWorld w(c.frame);
        GameObject* target = w.CreateObject("Target");
        target->transform.SetPosition({10.0f, 0.0f, 20.0f});
        GameObject* eye = w.CreateObject("Eye");
        auto* follow = eye->AddComponent<CameraFollow>();
        follow->target = target;  // followSpeed 5, offset (0, 5, -10)
        const Vec3 goal = target->transform.position() + Vec3(0.0f, 5.0f, -10.0f);
        w.RunFrames(1);
        // The goal is (10, 5, 10), so a share of 0.1 puts the eye at (1, 0.5, 1) after one frame.
        const Vec3 expected = goal * c.fraction;  // from the origin
        EXPECT_LT(glm::distance(eye->transform.position(), expected), 1e-3f) << c.frame;
        // Measured from the eye's new position, so the camera has to turn after it has moved, not
        // before.
        EXPECT_LT(Angle(eye->transform.forward(), target->transform.position() - eye->transform.position()), 0.1f)
            << "looks at the target";
    }
    TestWorld w;
    GameObject* eye = w.CreateObject("Eye");
    eye->AddComponent<CameraFollow>();
    w.RunFrames(5);
    EXPECT_EQ(eye->transform.position(), Vec3(0.0f)) << "nothing to follow";
}

// A bystander facing +z at the origin: its animator and melee brain on the body, the watching
// component on the head.
struct Bystander {
    // Without an animator the pointer stays null and is handed to LookAtPlayer as null, which is
    // the case one test needs. The player already exists here because its member initialiser runs
    // before this body.
    explicit Bystander(bool aggressive, bool withAnimator = true) {
        body = w.CreateObject("Bystander");
        if (withAnimator) animator = body->AddComponent<engine::Animator>();
        auto* ai = body->AddComponent<engine::SimpleMeleeAI>();
        ai->aggressive = aggressive;
        ai->target = player;
        head = w.CreateObject("Head", body);
        head->transform.localPosition = {0.0f, 1.7f, 0.0f};
        look = head->AddComponent<LookAtPlayer>();
        look->playerTransform = player;
        look->characterAnimator = animator;
    }

    // Must stay above player, whose initialiser creates an object in this world; members are
    // initialised in the order they are declared.
    TestWorld w;
    GameObject* player = w.CreateObject("Player");
    GameObject* body = nullptr;
    GameObject* head = nullptr;
    engine::Animator* animator = nullptr;
    LookAtPlayer* look = nullptr;
};

TEST(LookAtPlayerTest, TheAnimatorPausesForAPeacefulCharacterWithinTenMetresAndTheHeadTurnsWithinSix) {
    struct Case {
        float distance;
        bool aggressive;
        bool animatorOn;
        bool turns;
    };
    // The first and third rows differ only in the aggressive flag, so they isolate its effect, and
    // the first and fourth only in distance, which separates pausing from turning.
    const Case cases[] = {
        {7.0f, false, false, false},
        {12.0f, false, true, false},
        {7.0f, true, true, false},
        {3.0f, false, false, true},
    };
    for (const Case& c : cases) {
        Bystander b(c.aggressive);
        // To the front right, so that turning shows.
        b.player->transform.SetPosition(Vec3(0.6f, 0.0f, 0.8f) * c.distance + Vec3(0.0f, 1.7f, 0.0f));
        b.w.RunFrames(1);
        // The direction (0.6, 0, 0.8) has length 1 and the player is at the head's height of 1.7,
        // so the case's distance is the real one: 7 gives an offset of (4.2, 0, 5.6). The margin
        // covers a body that moves within the frame.
        EXPECT_NEAR(b.look->distance, glm::distance(b.player->transform.position(), b.head->transform.position()),
                    0.05f);
        EXPECT_EQ(b.animator->enabled(), c.animatorOn) << c.distance << (c.aggressive ? " aggressive" : "");
        const bool turned = b.head->transform.localRotation != Quat(1, 0, 0, 0);  // the body may turn to fight
        EXPECT_EQ(turned, c.turns) << c.distance;
    }
}

TEST(LookAtPlayerTest, TheHeadNeverTurnsMuchFurtherThanTheLimitFromTheRootsFacing) {
    Bystander b(false);
    b.player->transform.SetPosition({0.0f, 1.7f, -3.0f});  // right behind
    b.w.RunFor(5.0);
    // The bystander is peaceful and starts out facing +z, so the head's angle to that axis stands
    // for its turn away from the root. The player is at 180 degrees, far more than the head may
    // turn.
    const float fromFacing = Angle(b.head->transform.forward(), Vec3(0, 0, 1));
    EXPECT_GT(fromFacing, 40.0f) << "it turns towards the player";
    EXPECT_LT(fromFacing, 61.0f) << "but no further than the limit";

    // In reach and in the limit: it ends up looking straight at the player.
    b.player->transform.SetPosition({2.0f, 1.7f, 3.0f});
    // The player is now about 3.6 m away and 34 degrees to the side, inside both the six metre
    // reach and the turning limit.
    b.w.RunFor(5.0);
    EXPECT_LT(Angle(b.head->transform.forward(), b.player->transform.position() - b.head->transform.position()), 1.0f);
}

TEST(LookAtPlayerTest, WithoutAnAnimatorNothingTurns) {
    Bystander b(false, false);
    b.player->transform.SetPosition({1.0f, 1.7f, 2.0f});
    b.w.RunFor(1.0);
    // At about 2.2 m a bystander with an animator would turn its head, so the missing animator is
    // what prevents it.
    EXPECT_EQ(b.head->transform.rotation(), Quat(1, 0, 0, 0));
    EXPECT_GT(b.look->distance, 2.0f) << "the distance is still measured";
}

TEST(FootStepsAnimatedTest, ThreeFootprintsShowInTurnWithAGapAndRestartAtTheSecond) {
    TestWorld w(0.05f);
    GameObject* trail = w.CreateObject("Trail");
    std::vector<GameObject*> prints;
    for (int i = 0; i < 3; ++i) {
        prints.push_back(w.CreateObject("Print" + std::to_string(i), trail));
        prints.back()->SetActive(false);
    }
    {
        engine::World::BuildScope scope(w);
        // The delay is set before the scope closes, so the trail does not begin stepping with its
        // default delay.
        trail->AddComponent<FootStepsAnimated>()->delay = 1.0f;
    }
    // Gives the index of the one visible print, -1 when none is visible and -2 when several are,
    // so an overlap can never pass for a valid step.
    auto shown = [&] {
        int which = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (prints[static_cast<size_t>(i)]->activeSelf()) which = i, ++count;
        return count > 1 ? -2 : which;
    };
    std::vector<int> seen;
    w.RunFor(0.5);  // the middle of each interval
    for (int k = 0; k < 8; ++k) {
        seen.push_back(shown());
        w.RunFor(1.0);
    }
    // The samples fall at 0.5 s, 1.5 s and so on. Print 0 shows only in the first round; after the
    // empty interval at 3.5 s the cycle is print 1, print 2, nothing.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, -1, 1, 2, -1, 1}));

    // Hidden, the trail holds; shown again, it carries on.
    trail->SetActive(false);
    // The counter is compared rather than the visible print, because a hidden parent leaves each
    // print's activeSelf as it was.
    const int held = trail->GetComponent<FootStepsAnimated>()->stepNum;
    w.RunFor(3.0);
    EXPECT_EQ(trail->GetComponent<FootStepsAnimated>()->stepNum, held);
    trail->SetActive(true);
    // One second equals the delay, so the trail takes about one step, enough to move the counter
    // on.
    w.RunFor(1.0);
    EXPECT_NE(trail->GetComponent<FootStepsAnimated>()->stepNum, held);
}

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() { engine::PlayerPrefs::SetStore(store.get()); }
    // PlayerPrefs is given a bare pointer while the fixture owns the store. This body runs before
    // the members are destroyed, so the pointer is cleared while the store still exists.
    ~EffectsTest() override { engine::PlayerPrefs::SetStore(nullptr); }

    engine::AudioSource* Sounds() {
        engine::World::BuildScope scope(w);
        GameObject* o = w.CreateObject("SoundManager");
        auto* channel = o->AddComponent<engine::AudioSource>();
        // Set so that the channel can only be playing because an effect started it, which is what
        // the caller checks.
        channel->playOnAwake = false;
        auto* sounds = o->AddComponent<SoundManager>();
        sounds->OtherSFXSource = channel;
        sounds->CoinEffect = engine::ClipSynth::Get("coin");
        return channel;
    }

    // Held in memory, and made anew for each test, so settings neither reach the player's saved
    // ones nor leak into another test.
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    TestWorld w;
};

TEST_F(EffectsTest, ACashEffectRingsOnlyWithSoundsOnAndAlwaysClearsItselfAfterOnePointTwoSeconds) {
    // The value 0.5 shows that anything other than zero counts as sounds on, not just 1.
    for (const float soundValue : {0.0f, 1.0f, 0.5f}) {
        engine::AudioSource* channel = Sounds();
        // Must be written before the effect is added: the sound starts within AddComponent, and
        // playing is checked without running a frame.
        engine::PlayerPrefs::SetFloat("soundValue", soundValue);
        GameObject* burst = w.CreateObject("Burst");
        burst->AddComponent<CashEffect>();
        Handle<GameObject> alive(burst);
        EXPECT_EQ(channel->isPlaying(), soundValue != 0.0f) << soundValue;
        // The two waits end at 1.1 s and 1.3 s, one on either side of the 1.2 s lifetime.
        w.RunFor(1.1);
        EXPECT_TRUE(alive) << soundValue;
        w.RunFor(0.2);
        EXPECT_FALSE(alive) << soundValue;
        // The next round creates its own SoundManager, so the old one has to go first, and the
        // extra frame lets the removal take effect. Otherwise the effect could ring on the old
        // channel.
        w.Destroy(channel->gameObject());
        w.RunFrames(1);
    }
}

TEST_F(EffectsTest, DestroyAfterDelayEndsItsObjectOnTime) {
    GameObject* puff = w.CreateObject("Puff");
    {
        engine::World::BuildScope scope(w);
        // Set inside the scope, so the component counts down from 2 s and not from its default.
        puff->AddComponent<DestroyAfterDelay>()->delay = 2.0f;
    }
    Handle<GameObject> alive(puff);
    w.RunFor(1.9);
    EXPECT_TRUE(alive);
    w.RunFor(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(EffectsTest, DisableAnimatorStopsTheAnimatorOnItsObjectFromAnAnimationEvent) {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip clip{"Wave", 1.0f, false, {}};
    // The event comes at 1.0 s, between the checks at 0.5 s and 1.2 s. It names the method as a
    // string, so renaming DisableNow has to be repeated here or the event no longer reaches it.
    clip.AddEvent(1.0f, "DisableNow");
    controller->AddState("Wave", clip);
    GameObject* figure = w.CreateObject("Figure");
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->controller = controller;
    figure->AddComponent<DisableAnimator>();
    w.RunFor(0.5);
    EXPECT_TRUE(animator->enabled());
    w.RunFor(0.7);
    EXPECT_FALSE(animator->enabled());

    // On an object with no animator it does nothing.
    GameObject* bare = w.CreateObject("Bare");
    auto* other = w.CreateObject("Other")->AddComponent<engine::Animator>();
    // Called directly, since an object without an animator has no clip to send the event. The
    // animator on the other object would reveal a search beyond the component's own object.
    bare->AddComponent<DisableAnimator>()->DisableNow();
    EXPECT_TRUE(other->enabled()) << "only its own object's animator";
}

TEST_F(EffectsTest, AMovingObstacleSpinsAboutItsOwnUpAxis) {
    GameObject* o = w.CreateObject("Spinner");
    const Quat tilt = glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));  // its up now points along +z
    o->transform.SetRotation(tilt);
    o->AddComponent<moveObstacle>()->speed = 90.0f;
    w.RunFor(1.0);
    // The spin stands on the right so that it applies in the object's own axes; the other way
    // round it would turn about the world's up. Forward goes from (0, -1, 0) to (1, 0, 0).
    const Quat expected = tilt * glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    // The two degrees allow for the run ending a frame early or late.
    EXPECT_LT(Angle(o->transform.forward(), expected * Vec3(0, 0, 1)), 2.0f);
    EXPECT_LT(Angle(o->transform.up(), Vec3(0, 0, 1)), 0.01f) << "the spin axis stays put";
}

TEST_F(EffectsTest, TheCameraHelpersBecomeSharedAndRestartReloadsTheScene) {
    int builds = 0;
    w.RegisterScene({"Game",
                     2,
                     [&] {
                         // Counts how often the scene is built: once for ActivateNow and once more
                         // for Restart, which makes the 2 expected at the end.
                         ++builds;
                         GameObject* rig = w.CreateObject("Camera");
                         rig->AddComponent<engine::ThirdPersonCamera>();
                         rig->AddComponent<AutoRotateCameraOnRun>();
                         rig->AddComponent<ChangeCameraAngle>();
                         // A second ChangeCameraAngle, created after the rig's, must not take over
                         // the shared instance. The check on the name relies on this order.
                         w.CreateObject("Second")->AddComponent<ChangeCameraAngle>();
                     },
                     {}});
    ASSERT_TRUE(w.ActivateNow("Game"));
    w.RunFrames(1);
    auto* run = AutoRotateCameraOnRun::Instance.get();
    ASSERT_NE(run, nullptr);
    ChangeCameraAngle* angle = ChangeCameraAngle::instance.get();
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->gameObject()->name, "Camera") << "the first one created";
    EXPECT_EQ(angle->cameraScr.get(), angle->gameObject()->GetComponent<engine::ThirdPersonCamera>());

    run->SetIsRunning(true);
    EXPECT_TRUE(run->isRunning);
    run->SetIsRunning(false);
    EXPECT_FALSE(run->isRunning);

    // Restart destroys the rig, so run and angle dangle once the scene has reloaded; only the
    // handle can still be asked about it.
    Handle<GameObject> oldRig(run->gameObject());
    run->Restart();
    // Frames have to pass before the reload is complete, so the results are not read straight
    // after Restart.
    w.RunFrames(2);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(oldRig);
    // The old rig is known to be gone by now, so an instance that is still set must belong to the
    // new one.
    EXPECT_NE(AutoRotateCameraOnRun::Instance.get(), nullptr) << "the reloaded rig is shared now";
}

}  // namespace
