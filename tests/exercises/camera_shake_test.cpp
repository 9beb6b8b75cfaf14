/*
 * Shakes cameras in a small test world whose time is advanced by hand, and checks where they stand
 * during and after the shake. A RoutineRunner must exist before a shake is created, since the
 * shake runs on it. The tests keep only a weak_ptr to each shake, so its expiry shows when the
 * shake has ended and been freed. The last tests go through Q3Script, which picks the camera
 * itself.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "exercises/camera_shake.h"
#include "exercises/q3_script.h"
#include "exercises/routine_runner.h"
#include "platform/core/camera.h"
#include "platform/core/reflection.h"
#include "support/test_world.h"

using engine::Camera;
using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// The position is local to the parent, or to the world when there is none. The orthographic size
// matters because the shake's reach grows with it: 5 allows 0.5 and 2 allows 0.2.
Camera* MakeCamera(TestWorld& w, const char* name, Vec3 local, float orthographicSize, GameObject* parent = nullptr) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform.localPosition = local;
    auto* camera = o->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = orthographicSize;
    return camera;
}

Vec3 Local(const Camera* camera) { return camera->transform().localPosition; }

}  // namespace

TEST(CameraShake, ShakesEachCameraWithinATenthOfItsHeightThenPutsItBackAtZDepth) {
    TestWorld w(0.05f);
    w.CreateObject("runner")->AddComponent<RoutineRunner>();
    GameObject* rig = w.CreateObject("rig");
    // The parent stands 100 units off, so a shake that mixed up world and local positions would
    // throw the narrow camera far beyond its reach of 0.2.
    rig->transform.localPosition = {100.0f, 0.0f, 0.0f};
    Camera* wide = MakeCamera(w, "wide", {2.0f, 3.0f, 7.0f}, 5.0f);
    Camera* narrow = MakeCamera(w, "narrow", {-1.0f, 4.0f, -2.0f}, 2.0f, rig);  // local, not world

    std::weak_ptr<CameraShake> shake = CameraShake::Create({wide, narrow});
    EXPECT_FALSE(shake.expired()) << "the running shake keeps itself alive";

    // The start's z is not compared, because the shake sets z to 0 whatever it was.
    struct Track {
        Camera* camera;
        Vec3 start;
        float reach;  // a tenth of the height, on both axes
        float furthest = 0.0f;
    };
    std::vector<Track> tracks = {{wide, {2.0f, 3.0f, 7.0f}, 0.5f}, {narrow, {-1.0f, 4.0f, -2.0f}, 0.2f}};
    // Ends short of the shake's 1.5 seconds, so each check sees it running. The first pass comes
    // before any frame, so z must be 0 as soon as Create returns.
    while (w.time().time < 1.4) {
        for (Track& t : tracks) {
            const Vec3 p = Local(t.camera);
            EXPECT_EQ(p.z, 0.0f);
            // The small extra allows for float rounding at the edge of the reach.
            EXPECT_LE(std::abs(p.x - t.start.x), t.reach + 1e-5f);
            EXPECT_LE(std::abs(p.y - t.start.y), t.reach + 1e-5f);
            // Remembers the largest offset on either axis; without it, a shake that never moved a
            // camera would pass the limits above.
            t.furthest = std::max({t.furthest, std::abs(p.x - t.start.x), std::abs(p.y - t.start.y)});
        }
        w.RunFrames(1);
    }
    for (const Track& t : tracks) EXPECT_GT(t.furthest, 0.0f) << t.camera->gameObject()->name << " never moved";
    EXPECT_FALSE(shake.expired());

    // Takes the time to about 1.6 seconds, just past the end.
    w.RunFor(0.2);
    EXPECT_EQ(Local(wide), Vec3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(Local(narrow), Vec3(-1.0f, 4.0f, 0.0f));
    EXPECT_TRUE(shake.expired()) << "a finished shake is freed";
    w.RunFrames(3);
    EXPECT_EQ(Local(wide), Vec3(2.0f, 3.0f, 0.0f)) << "nothing moves after the end";
}

TEST(CameraShake, AnEmptyShakeLastsOneAndAHalfSecondsAndMovesNothing) {
    TestWorld w(0.05f);
    w.CreateObject("runner")->AddComponent<RoutineRunner>();
    Camera* bystander = MakeCamera(w, "bystander", {1.0f, 2.0f, 3.0f}, 5.0f);

    std::weak_ptr<CameraShake> shake = CameraShake::Create({});
    // 1.45 and then 1.55 seconds bracket the end at 1.5.
    w.RunFor(1.45);
    EXPECT_FALSE(shake.expired());
    w.RunFor(0.1);
    EXPECT_TRUE(shake.expired());
    // Its z is still 3, so a camera that was not passed in is not flattened either.
    EXPECT_EQ(Local(bystander), Vec3(1.0f, 2.0f, 3.0f));
}

TEST(CameraShake, OutlivesADestroyedCameraAndPutsCamerasBackWhenItsRunnerGoes) {
    TestWorld w(0.05f);
    GameObject* runner = w.CreateObject("runner");
    runner->AddComponent<RoutineRunner>();
    Camera* doomed = MakeCamera(w, "doomed", {0.0f, 0.0f, 0.0f}, 5.0f);
    Camera* kept = MakeCamera(w, "kept", {5.0f, 6.0f, 1.0f}, 5.0f);

    std::weak_ptr<CameraShake> shake = CameraShake::Create({doomed, kept});
    w.RunFor(0.5);
    // Destroyed a third of the way through; the shake has to skip it and still finish with the
    // other camera by 1.7 seconds.
    w.Destroy(doomed->gameObject());
    w.RunFor(1.2);
    EXPECT_TRUE(shake.expired());
    EXPECT_EQ(Local(kept), Vec3(5.0f, 6.0f, 0.0f));

    // The first shake left z at 0, so the camera is set back to its old spot for the second.
    kept->transform().localPosition = {5.0f, 6.0f, 1.0f};
    shake = CameraShake::Create({kept});
    w.RunFor(0.5);
    // Only 0.5 of the 1.5 seconds have passed, so what ends the shake here is the loss of its
    // runner.
    w.Destroy(runner);
    w.RunFrames(2);
    EXPECT_TRUE(shake.expired()) << "the shake ends with its runner";
    EXPECT_EQ(Local(kept), Vec3(5.0f, 6.0f, 0.0f)) << "and does not leave the camera off its spot";
    EXPECT_FALSE(RoutineRunner::instance);
}

TEST(CameraShake, TheLastRunnerCreatedRunsTheShake) {
    TestWorld w(0.05f);
    GameObject* older = w.CreateObject("older");
    older->AddComponent<RoutineRunner>();
    auto* newer = w.CreateObject("newer")->AddComponent<RoutineRunner>();
    EXPECT_EQ(RoutineRunner::instance.get(), newer);
    Camera* camera = MakeCamera(w, "camera", {0.0f, 0.0f, 0.0f}, 5.0f);

    std::weak_ptr<CameraShake> shake = CameraShake::Create({camera});
    // Had the shake been started on the older runner, it would end with it, as the test above
    // shows.
    w.Destroy(older);  // the shake does not run there
    w.RunFor(0.5);
    EXPECT_FALSE(shake.expired());
    // The camera started at the origin and z stays 0, so a difference must come from x or y.
    EXPECT_NE(Local(camera), Vec3(0.0f));
}

TEST(Q3Script, ShakeCameraShakesTheMainCameraAlone) {
    TestWorld w(0.05f);
    w.CreateObject("runner")->AddComponent<RoutineRunner>();
    Camera* main = MakeCamera(w, "main", {0.0f, 1.0f, -10.0f}, 5.0f);
    main->gameObject()->tag = "MainCamera";
    Camera* other = MakeCamera(w, "other", {3.0f, 3.0f, -10.0f}, 5.0f);
    // The greater depth sets this camera apart, so the choice has to follow the tag and not the
    // depth.
    other->depth = 5.0f;
    auto* q3 = w.CreateObject("q3")->AddComponent<Q3Script>();

    // Called by name, so this also fails if the method is not registered for reflection.
    ASSERT_TRUE(engine::Reflection::Call("Q3Script", "ShakeCamera", q3, {}).ok);
    w.RunFrames(1);
    EXPECT_EQ(Local(main).z, 0.0f);
    // Compared with z at 0, not -10, so that the flattened z alone cannot pass for a shake.
    EXPECT_NE(Local(main), Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Local(other), Vec3(3.0f, 3.0f, -10.0f));
    w.RunFor(1.6);
    EXPECT_EQ(Local(main), Vec3(0.0f, 1.0f, 0.0f));
}

TEST(Q3Script, WithoutARunnerOrAMainCameraNothingShakesAndTheLogSaysWhy) {
    TestWorld w(0.05f);
    auto* q3 = w.CreateObject("q3")->AddComponent<Q3Script>();
    q3->ShakeCamera();
    EXPECT_TRUE(w.log.Contains("no main camera"));

    // It carries no tag, yet the complaint moves on to the runner: with no tagged camera, this one
    // serves as the main camera.
    Camera* main = MakeCamera(w, "main", {0.0f, 1.0f, -10.0f}, 5.0f);
    q3->ShakeCamera();
    EXPECT_TRUE(w.log.Contains("no RoutineRunner"));
    w.RunFor(0.5);
    // z is still -10, so the call gave up before touching the camera.
    EXPECT_EQ(Local(main), Vec3(0.0f, 1.0f, -10.0f));
}
