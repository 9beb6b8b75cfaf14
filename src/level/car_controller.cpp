#include "level/car_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider.h"

namespace {

// The wheels' turning component belongs to the showcase behaviours, which sit beside this
// library in the build; it is found by its type name.
constexpr std::string_view kTurningComponent = "RotateObject";

bool IsPlayer(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    return o && o->CompareTag("Player");
}

}  // namespace

void CarController::Update() {
    engine::GameObject* holder = wheelObject.get();
    if (!holder) return;
    // A car with more wheels than the list has room for gets room for them all.
    if (holder->childCount() > wheels.size()) wheels.resize(holder->childCount());
    for (size_t k = 0; k < holder->childCount(); ++k) wheels[k] = holder->child(k);
}

void CarController::SetWheelsTurning(bool on) {
    for (const auto& w : wheels) {
        engine::GameObject* wheel = w.get();
        if (!wheel) continue;
        for (const auto& c : wheel->components())
            if (c->alive() && c->TypeName() == kTurningComponent) c->SetEnabled(on);
    }
}

void CarController::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (engine::GameObject* route = path.get()) route->SetActive(false);
    SetWheelsTurning(false);
}

void CarController::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (engine::GameObject* route = path.get()) route->SetActive(true);
    SetWheelsTurning(true);
}

REFLECT(CarController) {
    r.Field("wheelObject", &CarController::wheelObject);
    r.Field("wheels", &CarController::wheels);
    r.Field("path", &CarController::path);
}
