// Civilians, traffic, the drivable car and the small touches of the level scenes.
#include "scenes/level_world.h"

#include <array>
#include <memory>
#include <string>

#include "level/auto_rotate_camera_on_run.h"
#include "level/camera_follow.h"
#include "level/car_controller.h"
#include "level/cash_effect.h"
#include "level/change_camera_angle.h"
#include "level/civilians_manager.h"
#include "level/destroy_after_delay.h"
#include "level/disable_animator.h"
#include "level/foot_steps_animated.h"
#include "level/look_at_player.h"
#include "level/move_obstacle.h"
#include "level/ref.h"
#include "menu/rotate_object.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/camera.h"
#include "platform/core/renderers.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/shooter/simple_melee_ai.h"
#include "platform/shooter/third_person_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/route_follower.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_dashboard.h"
#include "platform/vehicle/vehicle_entry.h"
#include "platform/vehicle/vehicle_pedal.h"
#include "scenes/scene_build.h"

namespace scenes {
namespace {

using engine::Shape;

// ---- civilians: five walkers on the level's mesh, a pause of 2 to 5 s between walks
constexpr int32_t kCivilians = 5;
constexpr float kMinWalkDelay = 2.0f;
constexpr float kMaxWalkDelay = 5.0f;
constexpr float kWalkSpeed = 1.4f;
// The colours of one walker, read by CivilianTemplate. The name is a bare pointer that the
// template's lambda copies and reads later, so it must point at text that lives for the whole run,
// such as a literal.
struct CivilianLook {
    const char* name;
    Color shirt, trousers, skin, hair;
};
// The manager never draws the last look; it stays as the scene's spare.
// clang-format off
constexpr std::array<CivilianLook, 4> kCivilianLooks = {{
    {"Shopper", {0.85f, 0.3f, 0.3f, 1.0f}, {0.2f, 0.25f, 0.45f, 1.0f}, {0.93f, 0.76f, 0.62f, 1.0f}, {0.3f, 0.2f, 0.1f, 1.0f}},
    {"Jogger", {0.2f, 0.7f, 0.4f, 1.0f}, {0.15f, 0.15f, 0.15f, 1.0f}, {0.62f, 0.45f, 0.33f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}},
    {"Worker", {0.95f, 0.65f, 0.15f, 1.0f}, {0.3f, 0.3f, 0.35f, 1.0f}, {0.8f, 0.62f, 0.5f, 1.0f}, {0.55f, 0.4f, 0.2f, 1.0f}},
    {"Tourist", {0.35f, 0.6f, 0.9f, 1.0f}, {0.85f, 0.8f, 0.65f, 1.0f}, {0.96f, 0.82f, 0.7f, 1.0f}, {0.85f, 0.75f, 0.4f, 1.0f}},
}};
// clang-format on

// ---- traffic: a square road 4 m wide round the ground, 55 m out from the middle (clear of
// every obstacle of both layouts and of the border wall)
constexpr float kRoadHalf = 55.0f;
// The strips are centred on the 55 m square, so the tarmac runs from 53 m to 57 m out on each
// side.
constexpr float kRoadWidth = 4.0f;
constexpr Color kRoadColor{0.22f, 0.22f, 0.24f, 1.0f};
constexpr Color kRoadMarkColor{0.95f, 0.95f, 0.9f, 1.0f};
// The order matters: neighbouring entries, and the last with the first, must share a side of the
// square, because a car drives straight from one to the next. A diagonal step would take it across
// the ground.
constexpr std::array<Vec3, 4> kRouteCorners = {{{kRoadHalf, 0.0f, -kRoadHalf},
                                                {kRoadHalf, 0.0f, kRoadHalf},
                                                {-kRoadHalf, 0.0f, kRoadHalf},
                                                {-kRoadHalf, 0.0f, -kRoadHalf}}};
struct CarPlan {
    int startCorner;  // the car starts here, driving to the next corner
    float speed;      // m/s
    Color paint;
};
// Corners 0 and 2 are opposite, so the cars start half a lap apart, 220 m of a 440 m round. Their
// equal speeds keep that gap as long as neither one stops.
constexpr std::array<CarPlan, 2> kCars = {
    {{0, 7.0f, {0.15f, 0.35f, 0.8f, 1.0f}}, {2, 7.0f, {0.95f, 0.85f, 0.2f, 1.0f}}}};
constexpr Vec3 kCarBody{1.8f, 0.7f, 4.2f};
constexpr Vec3 kCarCabin{1.6f, 0.6f, 2.2f};
// With the centre at z 1.6 the zone runs from -2.15 to 5.35, and the body ends at 2.1, so it
// reaches 3.25 m beyond the front bumper. Sideways it stands 0.7 m clear of the body on each
// flank.
constexpr Vec3 kCarStopZone{3.2f, 2.0f, 7.5f};  // the trigger: the car and the road ahead of it
constexpr Vec3 kCarStopZoneCenter{0.0f, 1.0f, 1.6f};
// Also the height of the wheel centres in kWheelSpots, which puts the bottom of each tyre on the
// ground, and the radius given to the drivable car's controller. Changing it here keeps all three
// in step.
constexpr float kWheelRadius = 0.4f;
constexpr float kWheelSpinPerFrame = 12.0f;  // degrees, about the axle
// Front is +z, and the front pair must stay first: AddVehicle makes wheels 0 and 1 the steering
// ones by index alone.
constexpr std::array<Vec3, 4> kWheelSpots = {{{0.9f, kWheelRadius, 1.35f},
                                              {-0.9f, kWheelRadius, 1.35f},
                                              {0.9f, kWheelRadius, -1.35f},
                                              {-0.9f, kWheelRadius, -1.35f}}};
constexpr Color kTyreColor{0.08f, 0.08f, 0.08f, 1.0f};
constexpr Color kHubColor{0.75f, 0.75f, 0.78f, 1.0f};
constexpr Color kGlassColor{0.55f, 0.75f, 0.9f, 1.0f};

// ---- the drivable car
constexpr Color kPlayerCarPaint{0.8f, 0.1f, 0.12f, 1.0f};
constexpr float kEnterRange = 4.0f;
constexpr const char* kGetInHint = "GET IN!";
constexpr float kGetInHintSeconds = 20.0f;
constexpr int kOverlayOrder = 10;  // over the level HUD
// Canvas places (top-left corner, size): the enter button on the HUD's right edge, clear of
// the score and kill counter above it; the overlay's pedals under the right thumb.
constexpr Vec2 kEnterButtonAt{1090, 300}, kEnterButtonSize{160, 70};
constexpr Vec2 kGasAt{1110, 470}, kGasSize{130, 210};
constexpr Vec2 kBrakeAt{960, 540}, kBrakeSize{130, 140};
constexpr Vec2 kSpeedAt{560, 640}, kSpeedSize{160, 50};
constexpr Vec2 kExitAt{1110, 100}, kExitSize{140, 60};
constexpr Color kButtonColor{0.1f, 0.55f, 0.3f, 0.95f};
constexpr Color kExitColor{0.8f, 0.25f, 0.2f, 0.95f};
constexpr Color kPedalColor{0.2f, 0.2f, 0.22f, 0.85f};

// ---- dressing
constexpr int kFootprints = 6;
// Print i lies (i + 1) strides from the spawn, so six prints run from 0.75 m to 4.5 m.
constexpr float kFootprintStride = 0.75f;
constexpr float kFootprintDelay = 0.35f;
constexpr Color kFootprintColor{0.2f, 0.16f, 0.12f, 1.0f};
struct SignSpot {
    Vec3 at;
    Color board;
    float speed;  // degrees per second
};
// A negative speed turns the board the other way. All three spots lie inside the road, whose inner
// edge is 53 m out.
constexpr std::array<SignSpot, 3> kSigns = {{{{51.0f, 0.0f, 0.0f}, {0.95f, 0.3f, 0.5f, 1.0f}, 40.0f},
                                             {{-51.0f, 0.0f, 0.0f}, {0.3f, 0.8f, 0.95f, 1.0f}, -30.0f},
                                             {{0.0f, 0.0f, 52.0f}, {0.95f, 0.75f, 0.2f, 1.0f}, 50.0f}}};
struct BystanderSpot {
    Vec3 at;
    float yaw;
    Color coat;
};
constexpr std::array<BystanderSpot, 2> kBystanders = {{{{-6.0f, 0.0f, -17.0f}, 120.0f, {0.45f, 0.3f, 0.6f, 1.0f}},
                                                       {{6.5f, 0.0f, -14.0f}, -120.0f, {0.3f, 0.45f, 0.35f, 1.0f}}}};
constexpr float kWaveSeconds = 3.0f;
// Serves both as the drone's starting place relative to the player and as the offset CameraFollow
// keeps, so the drone begins where it is meant to hover instead of flying in.
constexpr Vec3 kDroneOffset{-3.0f, 2.4f, -3.5f};  // low enough that it looks ahead, not down
constexpr float kDroneFollowSpeed = 2.5f;
constexpr float kRotorSpeed = 900.0f;

// ---- the coin burst
constexpr int kBurstCoins = 6;
constexpr Color kCoinColor{0.98f, 0.8f, 0.2f, 1.0f};

// ================================================================ helpers

// A bold caption over the whole of its widget.
engine::Text* Caption(GameObject* parent, const std::string& text, int fontSize) {
    return AddLabel(parent, {.name = "Text", .text = text, .fontSize = fontSize, .bold = true});
}

// An object passed in wins; otherwise the scene is searched for a ThirdPersonCamera. The result is
// null when there is none, so callers must allow for that: AddCameraHelpers then does nothing, and
// AddVehicle hands the null on to Ref.
GameObject* ThirdPersonCameraObject(GameObject* given) {
    if (given) return given;
    auto* camera = engine::World::Current().FindObjectOfType<engine::ThirdPersonCamera>(true);
    return camera ? camera->gameObject() : nullptr;
}

// A wheel: the object turns about its x axle; the tyre beneath it lies on its side, with a
// hub mark so the turning shows.
GameObject* Wheel(GameObject* parent, const std::string& name, const Vec3& at) {
    // Two objects are needed because two rotations are: the outer one is left free for the
    // rolling, while the tyre's fixed tilt sits on the child. Spinning the tilted object itself
    // would mix the two.
    GameObject* wheel = Placed(name, parent, at);
    GameObject* tyre = NewObject("Tyre", wheel);
    // The cylinder stands along y, so a quarter turn about z lays its axis along the x axle.
    tyre->transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    Mesh(tyre, Shape::Cylinder, {2 * kWheelRadius, 0.3f, 2 * kWheelRadius}, kTyreColor);
    // At 0.32 the mark is slightly longer than the 0.3 tyre is wide, so it shows by 0.01 m on both
    // faces instead of being buried inside.
    Mesh(tyre, Shape::Box, {0.3f, 0.32f, 0.12f}, kHubColor);
    return wheel;
}

// A car's body on `car`, its wheels under a "Wheels" holder (returned).
GameObject* CarBody(GameObject* car, const Color& paint) {
    // The 0.35 is the clearance under the body, which therefore fills y 0.35 to 1.05. CarCollider
    // repeats the same figure, so change both together.
    Mesh(car, Shape::Box, kCarBody, paint, {0.0f, 0.35f + kCarBody.y / 2.0f, 0.0f});
    // The cabin: a painted roof over a band of windows all round.
    const float cabinY = 0.35f + kCarBody.y + kCarCabin.y / 2.0f;
    // The painted box is 0.05 m smaller than the glass on every side, so the glass hides it where
    // the two overlap. Paint fills y 1.05 to 1.65 and glass only 1.12 to 1.48, which leaves a
    // painted roof above and a sill below.
    Mesh(car, Shape::Box, {kCarCabin.x - 0.1f, kCarCabin.y, kCarCabin.z - 0.1f}, paint, {0.0f, cabinY, -0.3f});
    Mesh(car, Shape::Box, {kCarCabin.x, kCarCabin.y * 0.6f, kCarCabin.z}, kGlassColor, {0.0f, cabinY - 0.05f, -0.3f});
    // The lamps sit on the +z face, the end that must point along the direction of travel.
    Mesh(car, Shape::Box, {0.3f, 0.12f, 0.05f}, {1.0f, 0.95f, 0.7f, 1.0f}, {0.6f, 0.8f, kCarBody.z / 2.0f});
    Mesh(car, Shape::Box, {0.3f, 0.12f, 0.05f}, {1.0f, 0.95f, 0.7f, 1.0f}, {-0.6f, 0.8f, kCarBody.z / 2.0f});
    // A holder of their own lets callers walk the wheels without meeting other children of the
    // car. They are added in kWheelSpots order, which AddVehicle depends on.
    GameObject* wheels = NewObject("Wheels", car);
    for (size_t i = 0; i < kWheelSpots.size(); ++i) Wheel(wheels, "Wheel" + std::to_string(i), kWheelSpots[i]);
    return wheels;
}

// The solid shape of a car, so that shots and rays meet it.
void CarCollider(GameObject* car) {
    // Clearance, body and cabin add up to 1.65 m. Centring the box at half of that makes it stand
    // on the ground, so it also closes the gap beneath the body.
    const float height = 0.35f + kCarBody.y + kCarCabin.y;
    Box(car, {kCarBody.x, height, kCarBody.z}, {0.0f, height / 2.0f, 0.0f}, false);
}

// ================================================================ civilians

engine::Template CivilianTemplate(const CivilianLook& look) {
    // The look is captured by value because the lambda runs whenever a walker is made, long after
    // the reference passed in may have gone.
    return {std::string("Civilian_") + look.name, [look] {
                GameObject* person = NewObject(std::string("Civilian_") + look.name);
                auto* agent = person->AddComponent<engine::NavMeshAgent>();
                agent->speed = kWalkSpeed;
                agent->acceleration = 4.0f;
                agent->angularSpeed = 360.0f;
                agent->radius = 0.35f;
                agent->height = 1.8f;
                // One object, several shapes: a walker costs its mover and nothing else.
                Mesh(person, Shape::Box, {0.42f, 0.8f, 0.28f}, look.trousers, {0.0f, 0.4f, 0.0f});
                Mesh(person, Shape::Capsule, {0.55f, 0.75f, 0.38f}, look.shirt, {0.0f, 1.15f, 0.0f});
                Mesh(person, Shape::Sphere, {0.3f, 0.32f, 0.3f}, look.skin, {0.0f, 1.68f, 0.0f});
                // The hair is a little wider than the head and set 0.02 m back, so it caps the
                // skull and leaves the face, on the +z side, uncovered.
                Mesh(person, Shape::Sphere, {0.31f, 0.16f, 0.31f}, look.hair, {0.0f, 1.8f, -0.02f});
                return person;
            }};
}

// ================================================================ traffic

void BuildRoad(GameObject* parent) {
    GameObject* road = NewObject("Road", parent);
    // The extra road width carries each strip to 57 m, past the crossing strip's centre line, so
    // the four corners are filled. Without it a 2 m square would be missing at each outer corner.
    const float length = 2 * kRoadHalf + kRoadWidth;
    const std::array<std::pair<Vec3, Vec3>, 4> strips = {{
        {{kRoadHalf, 0.01f, 0.0f}, {kRoadWidth, 0.02f, length}},
        {{-kRoadHalf, 0.01f, 0.0f}, {kRoadWidth, 0.02f, length}},
        {{0.0f, 0.01f, kRoadHalf}, {length, 0.02f, kRoadWidth}},
        {{0.0f, 0.01f, -kRoadHalf}, {length, 0.02f, kRoadWidth}},
    }};
    for (const auto& [at, size] : strips) Mesh(road, Shape::Box, size, kRoadColor, at)->castShadows = false;
    // Dashes down the middle, every 8 m.
    for (float d = -kRoadHalf + 4.0f; d < kRoadHalf - 2.0f; d += 8.0f) {
        // Here d runs from -51 to 45, giving 13 dashes on each side of the square, and none falls
        // in a corner where two strips cross. Their tops reach y 0.035, above the road's 0.02, so
        // they are not hidden by it.
        for (float side : {kRoadHalf, -kRoadHalf}) {
            Mesh(road, Shape::Box, {0.2f, 0.03f, 3.0f}, kRoadMarkColor, {side, 0.02f, d})->castShadows = false;
            Mesh(road, Shape::Box, {3.0f, 0.03f, 0.2f}, kRoadMarkColor, {d, 0.02f, side})->castShadows = false;
        }
    }
}

CarController* BuildCar(GameObject* parent, int index, const CarPlan& plan) {
    // The modulo closes the loop: a car starting at corner 3 heads for corner 0, while one
    // starting at 2 heads for 3.
    const size_t start = static_cast<size_t>(plan.startCorner) % kRouteCorners.size();
    const size_t next = (start + 1) % kRouteCorners.size();

    // The route: its own object, so that stopping one car leaves the other driving.
    GameObject* route = NewObject("CarRoute" + std::to_string(index), parent);
    // The points are created in corner order, so the index given to targetPoint below means the
    // same corner as in kRouteCorners.
    for (size_t i = 0; i < kRouteCorners.size(); ++i) Placed("Point" + std::to_string(i), route, kRouteCorners[i]);

    // Turns the car to face its first target before it moves: from corner 0 the difference is (0,
    // 0, 110), so it looks along +z. Neighbouring corners must differ, as a zero vector cannot be
    // normalized.
    const Vec3 heading = kRouteCorners[next] - kRouteCorners[start];
    GameObject* car = Placed("Car" + std::to_string(index), parent, kRouteCorners[start]);
    car->transform.localRotation = engine::LookRotation(glm::normalize(heading));
    GameObject* wheels = CarBody(car, plan.paint);
    for (GameObject* w : wheels->children()) {
        auto* turn = w->AddComponent<RotateObject>();
        turn->axisName = "x";
        turn->speed = kWheelSpinPerFrame;
    }
    CarCollider(car);
    // A second box on the same car, this one a trigger, unlike the solid one from CarCollider. The
    // two need different sizes because the zone has to be met before the bodywork is.
    Box(car, kCarStopZone, kCarStopZoneCenter, true);

    auto* follower = route->AddComponent<engine::RouteFollower>();
    follower->vehicle = car;
    follower->speed = plan.speed;
    follower->targetPoint = static_cast<int32_t>(next);

    auto* controller = car->AddComponent<CarController>();
    controller->wheelObject = wheels;
    controller->path = route;
    return controller;
}

// ================================================================ the drivable car

GameObject* BuildOverlay(engine::VehicleController* vehicle) {
    // Builds the driving controls on a canvas of their own, apart from the HUD, so the whole set
    // can be shown or hidden by one object. AddVehicle adds the exit button to it afterwards.
    GameObject* canvas = NewObject("VehicleCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kOverlayOrder;

    GameObject* gas = AddPanel(
        canvas, {.name = "GasPedal", .place = TopLeft(kGasAt, kGasSize), .color = kPedalColor, .takesHits = true});
    Caption(gas, "GAS", 26);
    auto* gasPedal = gas->AddComponent<engine::VehiclePedal>();
    gasPedal->vehicle = vehicle;
    gasPedal->pedal = engine::VehiclePedal::kGas;

    GameObject* brake = AddPanel(
        canvas,
        {.name = "BrakePedal", .place = TopLeft(kBrakeAt, kBrakeSize), .color = kPedalColor, .takesHits = true});
    Caption(brake, "BRAKE", 24);
    auto* brakePedal = brake->AddComponent<engine::VehiclePedal>();
    brakePedal->vehicle = vehicle;
    brakePedal->pedal = engine::VehiclePedal::kBrake;

    GameObject* speed = AddPanel(
        canvas, {.name = "Speed", .place = TopLeft(kSpeedAt, kSpeedSize), .color = Color{0.0f, 0.0f, 0.0f, 0.45f}});
    // The dashboard keeps a pointer to the caption made here, so the speed label must live as long
    // as the canvas does. "0 km/h" is only the text it starts with.
    auto* dashboard = canvas->AddComponent<engine::VehicleDashboard>();
    dashboard->vehicle = vehicle;
    dashboard->speedText = Caption(speed, "0 km/h", 28);

    engine::AnchorToEdges(canvas);
    // Starts hidden, like the vehicle camera, because the level begins with the player on foot.
    canvas->SetActive(false);
    return canvas;
}

}  // namespace

// ================================================================ builders

std::vector<engine::Template> CivilianTemplates() {
    // Keeps the order of kCivilianLooks, so the look the manager leaves out is the last one,
    // "Tourist". A look added at the end would become the spare and bring "Tourist" into use.
    std::vector<engine::Template> out;
    for (const CivilianLook& look : kCivilianLooks) out.push_back(CivilianTemplate(look));
    return out;
}

CiviliansManager* AddCivilians(GameObject* layoutRoot, engine::NavMeshSurface* surface) {
    // A null surface means the scene is searched for one. If none exists yet the manager receives
    // null, so build the mesh surface before calling this without one.
    if (!surface) surface = engine::World::Current().FindObjectOfType<engine::NavMeshSurface>(true);
    auto* manager = NewObject("Civilians", layoutRoot)->AddComponent<CiviliansManager>();
    manager->civilianPrefab = CivilianTemplates();
    manager->navMeshSurface = surface;
    manager->numCivilians = kCivilians;
    manager->minWalkDelay = kMinWalkDelay;
    manager->maxWalkDelay = kMaxWalkDelay;
    return manager;
}

// Lays the road first and then the cars, all under one "Traffic" object. The controllers come back
// in kCars order.
std::vector<CarController*> AddTraffic(GameObject* parent) {
    GameObject* traffic = NewObject("Traffic", parent);
    BuildRoad(traffic);
    std::vector<CarController*> cars;
    for (size_t i = 0; i < kCars.size(); ++i) cars.push_back(BuildCar(traffic, static_cast<int>(i), kCars[i]));
    return cars;
}

// Builds the car and the two ways of seeing it, then joins them through buttons: a press reaches
// VehicleEntry for the car and Ref for the canvas and cameras. Without a HUD canvas there is no
// enter button, and the fields for it keep their defaults.
GameObject* AddVehicle(GameObject* parent, GameObject* hudCanvas, const Vec3& at, float yawDegrees,
                       GameObject* thirdPersonCamera) {
    GameObject* car = Placed("PlayerCar", parent, at, yawDegrees);
    GameObject* wheels = CarBody(car, kPlayerCarPaint);
    CarCollider(car);
    auto* vehicle = car->AddComponent<engine::VehicleController>();
    vehicle->wheelRadius = kWheelRadius;
    // The front pair (the first two) steers as it rolls; the back pair only rolls.
    for (size_t i = 0; i < wheels->childCount(); ++i)
        (i < 2 ? vehicle->steeringWheels : vehicle->wheels).emplace_back(wheels->child(i));

    // The delay component sits on the hint and not on the car, so only the text goes after 20 s.
    // At 2.6 m it floats 0.95 m above the roof.
    GameObject* hint = Placed("GetInHint", car, {0.0f, 2.6f, 0.0f});
    auto* hintText = hint->AddComponent<engine::WorldText>();
    hintText->text = kGetInHint;
    hintText->color = kWhite;
    hintText->size = 0.45f;
    hint->AddComponent<DestroyAfterDelay>()->delay = kGetInHintSeconds;

    // The camera is not a child of the car; it learns what to follow through its target alone.
    GameObject* eye = NewObject("VehicleCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->depth = 1.0f;
    eye->AddComponent<engine::VehicleCamera>()->target = car;
    eye->SetActive(false);

    GameObject* overlay = BuildOverlay(vehicle);

    auto* entry = car->AddComponent<engine::VehicleEntry>();
    entry->vehicle = vehicle;
    entry->enterRange = kEnterRange;

    // Ref gets an object of its own because the overlay and the camera it is given are themselves
    // inactive to begin with.
    GameObject* switcher = NewObject("VehicleViews");
    auto* ref = switcher->AddComponent<Ref>();
    ref->RCCCanvas = overlay;
    ref->RCCCamera = eye;
    ref->TPCCamera = ThirdPersonCameraObject(thirdPersonCamera);

    GameObject* exit = AddPanel(
        overlay, {.name = "ExitCarBtn", .place = TopLeft(kExitAt, kExitSize), .color = kExitColor, .takesHits = true});
    Caption(exit, "EXIT", 26);
    auto* exitButton = exit->AddComponent<engine::Button>();
    // Both bindings are needed: the entry knows the vehicle but not the views, and Ref knows the
    // views but not the vehicle. The enter button below pairs its two calls in the same way.
    Bind(exitButton, entry, &engine::VehicleEntry::GetOut);
    Bind(exitButton, ref, &Ref::SwitchToTPC);

    if (hudCanvas) {
        GameObject* enter = AddPanel(hudCanvas, {.name = "EnterCarBtn",
                                                 .place = TopLeft(kEnterButtonAt, kEnterButtonSize),
                                                 .color = kButtonColor,
                                                 .takesHits = true});
        Caption(enter, "DRIVE", 28);
        auto* enterButton = enter->AddComponent<engine::Button>();
        Bind(enterButton, entry, &engine::VehicleEntry::GetIn);
        Bind(enterButton, ref, &Ref::SwitchToRCC);
        // Hidden at first, as the player may spawn far from the car. The entry and Ref both hold
        // this same button, so a change to when it shows has to consider the two of them.
        enter->SetActive(false);
        entry->enterControl = enter;
        ref->EnterCarBtn = enter;
    }
    return car;
}

void AddLevelDressing(GameObject* parent, GameObject* player, const Vec3& spawn, const Vec3& missionStart) {
    GameObject* dressing = NewObject("Dressing", parent);

    // Footprints leading off from the spawn towards the mission start, one at a time.
    Vec3 way = missionStart - spawn;
    // Height is dropped so that the trail stays level even when the mission start is higher or
    // lower than the spawn.
    way.y = 0.0f;
    // Points closer than 1 mm on the ground give no usable direction, and normalizing zero would
    // spread NaN into every print. A start straight above the spawn, say, falls back to +z.
    way = glm::dot(way, way) > 1e-6f ? glm::normalize(way) : Vec3(0, 0, 1);
    // The way turned by a quarter in the ground plane: (0, 0, 1) gives (1, 0, 0). It has unit
    // length because the way does, so the 0.15 below is in metres.
    const Vec3 side(way.z, 0.0f, -way.x);
    GameObject* trail = Placed("FootstepTrail", dressing, spawn);
    trail->transform.localRotation = engine::LookRotation(way);
    for (int i = 0; i < kFootprints; ++i) {
        const float across = (i % 2 == 0 ? 0.15f : -0.15f);
        GameObject* print = NewObject("Footprint" + std::to_string(i), trail);
        // The position is set in world space, while the rotation below is local. An identity local
        // rotation lets the print take the trail's heading, so its 0.5 m length points along the
        // way.
        print->transform.SetPosition(spawn + way * (kFootprintStride * static_cast<float>(i + 1)) + side * across +
                                     Vec3(0.0f, 0.02f, 0.0f));
        print->transform.localRotation = engine::Quat(1, 0, 0, 0);
        Mesh(print, Shape::Cylinder, {0.3f, 0.02f, 0.5f}, kFootprintColor)->castShadows = false;
        // Prints start hidden so that FootStepsAnimated on the trail can bring them out in turn.
        print->SetActive(false);
    }
    trail->AddComponent<FootStepsAnimated>()->delay = kFootprintDelay;

    // Signs by the road that turn slowly on their poles.
    for (size_t i = 0; i < kSigns.size(); ++i) {
        // The pole's top is at 3 m and the board's lower edge at 2.85 m, so they overlap and no
        // gap shows. The third sign's board can swing 0.2 m over the road, but a traffic car is
        // only 1.65 m high.
        GameObject* pole = Placed("Sign" + std::to_string(i), dressing, kSigns[i].at);
        Mesh(pole, Shape::Cylinder, {0.15f, 3.0f, 0.15f}, {0.6f, 0.6f, 0.62f, 1.0f}, {0.0f, 1.5f, 0.0f});
        GameObject* board = Placed("Board", pole, {0.0f, 3.4f, 0.0f});
        Mesh(board, Shape::Box, {2.4f, 1.1f, 0.12f}, kSigns[i].board);
        board->AddComponent<moveObstacle>()->speed = kSigns[i].speed;
    }

    // Bystanders near the spawn: each waves once, then, while the player is near, holds
    // still and turns its head to watch.
    static const auto waveController = [] {
        // Built once, on the first call, and shared by the bystanders. Its events must therefore
        // hold nothing that belongs to one person; they find the arm through the animator passed
        // to them.
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Bystander";
        engine::AnimationClip wave{"Wave", kWaveSeconds, false, {}};
        // Swings fall at 0, 0.5, 1, 1.5 and 2 s with angles 150, 110, 150, 110, 150. The arm then
        // stays up until it is lowered at 2.6 s.
        for (int k = 0; k < 5; ++k) {
            const float angle = k % 2 == 0 ? 150.0f : 110.0f;
            wave.AddEvent(0.5f * static_cast<float>(k), [angle](engine::Animator& a) {
                // The arm is looked up by name, so it must match the "Arm" object created below;
                // if it does not, the wave silently does nothing.
                if (GameObject* arm = a.gameObject()->Find("Arm"))
                    arm->transform.SetLocalEulerAngles({0.0f, 0.0f, angle});
            });
        }
        // Lowering has to come before the event at 3 s that disables the animator, or the arm
        // would stay raised.
        wave.AddEvent(kWaveSeconds - 0.4f, [](engine::Animator& a) {
            if (GameObject* arm = a.gameObject()->Find("Arm")) arm->transform.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        });
        wave.AddEvent(kWaveSeconds, OpName<DisableAnimator>(&DisableAnimator::DisableNow));
        c->AddState("Wave", wave);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    for (size_t i = 0; i < kBystanders.size(); ++i) {
        const BystanderSpot& spot = kBystanders[i];
        // A null parent leaves the bystanders outside "Dressing", so their spots are scene
        // coordinates and they do not move with the rest of the dressing.
        GameObject* person = Placed("Bystander" + std::to_string(i), nullptr, spot.at, spot.yaw);
        Mesh(person, Shape::Box, {0.42f, 0.8f, 0.28f}, {0.2f, 0.2f, 0.25f, 1.0f}, {0.0f, 0.4f, 0.0f});
        Mesh(person, Shape::Capsule, {0.58f, 0.8f, 0.4f}, spot.coat, {0.0f, 1.15f, 0.0f});
        // The object's origin is the shoulder and the mesh hangs below it, so a turn about z
        // swings the whole arm. Zero leaves it hanging, and 150 degrees lifts it up and outwards
        // on the +x side.
        GameObject* arm = Placed("Arm", person, {0.34f, 1.45f, 0.0f});
        Mesh(arm, Shape::Capsule, {0.16f, 0.7f, 0.16f}, spot.coat, {0.0f, -0.3f, 0.0f});
        // The head is its own object so that LookAtPlayer can turn it without the body. The nose
        // and eyes on the +z side make the turning visible.
        GameObject* head = Placed("Head", person, {0.0f, 1.72f, 0.0f});
        Mesh(head, Shape::Sphere, {0.32f, 0.34f, 0.32f}, {0.9f, 0.74f, 0.6f, 1.0f});
        Mesh(head, Shape::Box, {0.06f, 0.08f, 0.1f}, {0.85f, 0.6f, 0.5f, 1.0f}, {0.0f, -0.01f, 0.17f});
        Mesh(head, Shape::Box, {0.2f, 0.04f, 0.02f}, {0.1f, 0.1f, 0.1f, 1.0f}, {0.0f, 0.05f, 0.155f});

        auto* animator = person->AddComponent<engine::Animator>();
        animator->controller = waveController;
        // Needed on the same person as the animator, since the clip's last event calls DisableNow
        // on this component.
        person->AddComponent<DisableAnimator>();
        auto* ai = person->AddComponent<engine::SimpleMeleeAI>();
        ai->aggressive = false;
        // With no player the AI keeps whatever target it has by default.
        if (player) ai->target = player;

        auto* look = head->AddComponent<LookAtPlayer>();
        look->playerTransform = player;
        look->characterAnimator = animator;
    }

    // A little drone that tags along above the player.
    GameObject* drone = Placed("HelperDrone", dressing, (player ? player->transform.position() : spawn) + kDroneOffset);
    Mesh(drone, Shape::Box, {0.5f, 0.16f, 0.5f}, {0.25f, 0.27f, 0.3f, 1.0f});
    Mesh(drone, Shape::Sphere, {0.14f, 0.14f, 0.14f}, {0.9f, 0.2f, 0.2f, 1.0f}, {0.0f, -0.06f, 0.25f});
    for (int k = 0; k < 4; ++k) {
        // Rotors 0 to 3 go to (+x, +z), (-x, +z), (+x, -z) and (-x, -z). Even ones spin one way
        // and odd ones the other, so the left and right pairs turn against each other.
        const Vec3 at{k % 2 == 0 ? 0.38f : -0.38f, 0.1f, k < 2 ? 0.38f : -0.38f};
        GameObject* rotor = Placed("Rotor" + std::to_string(k), drone, at);
        Mesh(rotor, Shape::Box, {0.42f, 0.02f, 0.06f}, {0.85f, 0.85f, 0.88f, 1.0f});
        rotor->AddComponent<moveObstacle>()->speed = k % 2 == 0 ? kRotorSpeed : -kRotorSpeed;
    }
    auto* follow = drone->AddComponent<CameraFollow>();
    follow->target = player;
    follow->followSpeed = kDroneFollowSpeed;
    follow->offset = kDroneOffset;
}

// When given null, call it only after the third-person camera is in the scene, because the search
// happens once and a miss is passed over without a word.
void AddCameraHelpers(GameObject* thirdPersonCamera) {
    GameObject* rig = ThirdPersonCameraObject(thirdPersonCamera);
    if (!rig) return;
    rig->AddComponent<ChangeCameraAngle>();
    rig->AddComponent<AutoRotateCameraOnRun>();
}

engine::Template CashEffectTemplate() {
    return {"CashEffect", [] {
                GameObject* burst = NewObject("CashEffect");
                for (int k = 0; k < kBurstCoins; ++k) {
                    // Steps of 60 degrees spread six coins evenly round a full circle, each 0.12 m
                    // higher than the last, from 0.6 to 1.2 m. A different kBurstCoins needs a
                    // different step, or the ring will have a gap or overlap.
                    const float a = glm::radians(60.0f * static_cast<float>(k));
                    const Vec3 at{0.45f * std::cos(a), 0.6f + 0.12f * static_cast<float>(k), 0.45f * std::sin(a)};
                    Mesh(burst, Shape::Cylinder, {0.3f, 0.05f, 0.3f}, kCoinColor, at)->material.unlit = true;
                }
                burst->AddComponent<CashEffect>();
                return burst;
            }};
}

// Hands over a factory and not a burst: CashEffectTemplate creates no coins until its lambda is
// called.
void RegisterWorldEffects() { engine::Resources::RegisterTemplate(CashEffectTemplate()); }

}  // namespace scenes
