// The level world's builders: civilians in a layout, the traffic, the dressing and the coin burst.
#include <string>

#include "level/car_controller.h"
#include "level/cash_effect.h"
#include "level/civilians_manager.h"
#include "level/foot_steps_animated.h"
#include "platform/core/resources.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/vehicle/route_follower.h"
#include "scenes/level_world.h"
#include "world_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Calls the level's own builder functions, lets the world run and checks what they made. Builders
// that create objects directly run inside a BuildScope, which closes before the first frame.
// Results are then reached through returned controllers or by object name, so renaming an object
// in a builder breaks the lookups here.
class LevelWorldTest : public world_testing::WorldTest {};

TEST_F(LevelWorldTest, CiviliansWalkOnlyOnceTheirLayoutIsShownAndThenFiveOfThemWalk) {
    // Has to exist before AddCivilians runs, because that call is not handed a surface and must
    // find this one itself.
    engine::NavMeshSurface* surface = Ground();
    GameObject* layout = w.CreateObject("OrdinaryLayout");
    // Hidden before the manager is added, so its start is held back until the layout is shown.
    layout->SetActive(false);
    {
        engine::World::BuildScope scope(w);
        CiviliansManager* m = scenes::AddCivilians(layout);
        EXPECT_EQ(m->navMeshSurface.get(), surface) << "the level's surface is found";
        EXPECT_EQ(m->civilianPrefab.size(), scenes::CivilianTemplates().size());
    }
    w.RunFor(1.0);
    EXPECT_EQ(w.FindAny("Civilian1"), nullptr) << "a hidden layout has nobody walking";

    layout->SetActive(true);
    w.RunFrames(1);
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        ASSERT_NE(w.FindAny("Waypoint" + n), nullptr) << n;
        GameObject* civilian = w.FindAny("Civilian" + n);
        ASSERT_NE(civilian, nullptr) << n;
        EXPECT_NE(civilian->GetComponent<engine::NavMeshAgent>(), nullptr);
        EXPECT_TRUE(civilian->GetComponent<engine::NavMeshAgent>()->isOnNavMesh()) << n;
    }
    EXPECT_EQ(w.FindAny("Civilian6"), nullptr);

    // They set off.
    const Vec3 from = w.FindAny("Civilian1")->transform.position();
    w.RunFor(6.0);
    // This is the net distance from the start, and a walker may turn back on a new destination, so
    // the bar is low for six seconds of walking.
    EXPECT_GT(glm::distance(w.FindAny("Civilian1")->transform.position(), from), 0.5f);
}

TEST_F(LevelWorldTest, ACarOfTheTrafficStopsWhileThePlayerStandsInItsWayAndTheOtherDrivesOn) {
    std::vector<CarController*> cars;
    {
        engine::World::BuildScope scope(w);
        cars = scenes::AddTraffic(nullptr);
    }
    ASSERT_EQ(cars.size(), 2u);
    w.RunFrames(30);
    GameObject* first = cars[0]->gameObject();
    GameObject* second = cars[1]->gameObject();

    // In front of the first car.
    GameObject* player = Player(first->transform.position() + first->transform.forward() * 3.0f);
    w.RunFrames(2);
    const Vec3 held = first->transform.position();
    // Taken at the same moment as the first car's position, so both cars are judged over the same
    // two seconds and the stop is shown to be the first car's alone.
    const Vec3 other = second->transform.position();
    w.RunFor(2.0);
    EXPECT_LT(glm::distance(first->transform.position(), held), 1e-4f);
    EXPECT_GT(glm::distance(second->transform.position(), other), 5.0f);

    player->transform.SetPosition(Vec3(0.0f));
    w.RunFor(1.0);
    EXPECT_GT(glm::distance(first->transform.position(), held), 3.0f);
}

TEST_F(LevelWorldTest, TheCarsGoRoundTheWholeRoad) {
    std::vector<CarController*> cars;
    {
        engine::World::BuildScope scope(w);
        cars = scenes::AddTraffic(nullptr);
    }
    GameObject* car = cars[0]->gameObject();
    auto* follower = cars[0]->path->GetComponent<engine::RouteFollower>();
    const int startTarget = follower->targetPoint;
    int corners = 0;
    int last = startTarget;
    // The 6,000 frames are only a ceiling; the loop ends as soon as the fifth change of target is
    // seen.
    for (int k = 0; k < 100 * 60 && corners < 5; ++k) {
        w.RunFrames(1);
        // Any change of index counts, so the step from the last point back to the first is a
        // corner like the others.
        if (follower->targetPoint != last) {
            last = follower->targetPoint;
            ++corners;
        }
        const Vec3 p = car->transform.position();
        // Checked on every frame, so leaving the road between two corners is caught too, and the
        // test ends at the first such frame.
        ASSERT_LE(std::abs(p.x), 56.0f);
        ASSERT_LE(std::abs(p.z), 56.0f);
    }
    EXPECT_GE(corners, 5) << "the loop goes on past its last point";
}

TEST_F(LevelWorldTest, TheDressingLivensTheSpawnAndTheDroneTagsAlong) {
    Ground();
    GameObject* player = Player({0.0f, 0.0f, -20.0f});
    {
        engine::World::BuildScope scope(w);
        scenes::AddLevelDressing(nullptr, player, {0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 0.0f});
    }
    w.RunFor(1.0);
    auto* trail = w.FindAny("Dressing/FootstepTrail")->GetComponent<FootStepsAnimated>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->footsteps.size(), 6u);
    // The trail runs from z = -20 to z = 0, so a print with z of 0 or more would lie past its end.
    for (const auto& f : trail->footsteps) EXPECT_LT(f->transform.position().z, 0.0f) << "between spawn and mission";

    player->transform.SetPosition({10.0f, 0.0f, -10.0f});
    w.RunFor(6.0);
    GameObject* drone = w.FindAny("Dressing/HelperDrone");
    // The offset is in world axes: with the player at (10, 0, -10) the drone should hover at (7,
    // 2.4, -13.5).
    EXPECT_LT(glm::distance(drone->transform.position(), player->transform.position() + Vec3(-3.0f, 2.4f, -3.5f)),
              0.2f);
    EXPECT_NE(w.FindAny("Bystander0/Head"), nullptr);
}

TEST_F(LevelWorldTest, TheCoinBurstLoadsByNameAndClearsItself) {
    // Must come before the load, which finds the template only by its registered name.
    scenes::RegisterWorldEffects();
    engine::Template burst = engine::Resources::LoadTemplate("CashEffect");
    ASSERT_TRUE(static_cast<bool>(burst));
    GameObject* o = engine::Instantiate(burst, Vec3(1.0f), engine::Quat(1, 0, 0, 0));
    ASSERT_NE(o->GetComponent<CashEffect>(), nullptr);
    // A handle turns false once its object is destroyed, while the raw pointer would dangle after
    // the wait below.
    engine::Handle<GameObject> alive(o);
    // Just past the effect's life of 1.2 s.
    w.RunFor(1.3);
    EXPECT_FALSE(alive);
}

}  // namespace
