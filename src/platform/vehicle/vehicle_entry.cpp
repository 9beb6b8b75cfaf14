/*
 * Seats a tagged object in a vehicle and lets it out again. GetIn deactivates the driver and hands
 * control to the VehicleController; GetOut takes control back and places the driver beside the
 * vehicle. In between, Update carries the hidden driver along. While nobody drives, Update looks
 * for a candidate and shows the enter control when one is in range. seated_ remembers that someone
 * got in, so a driver destroyed meanwhile can be told from an empty seat.
 */
#include "platform/vehicle/vehicle_entry.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {
namespace {

constexpr uint64_t kLookupEveryFrames = 30;  // a missing driver is looked for again this often
constexpr float kExitSnap = 1.5f;            // how far from the door the mesh may be

// Ignores height, so enterRange is a radius on the ground plane.
float FlatDistance(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    d.y = 0.0f;
    return glm::length(d);
}

}  // namespace

VehicleController* VehicleEntry::Vehicle() const {
    // An assigned vehicle wins; otherwise the controller on this same object is used.
    if (VehicleController* v = vehicle.get()) return v;
    return GetComponent<VehicleController>();
}

GameObject* VehicleEntry::Candidate() {
    GameObject* c = candidate_.get();
    if ((!c || !c->activeInHierarchy()) && Time::frameCount() >= nextLookupFrame_) {
        // Set before the search, so a failed one waits as well: after a miss at frame 100 the next
        // search is at 130.
        nextLookupFrame_ = Time::frameCount() + kLookupEveryFrames;
        candidate_ = World::Current().FindWithTag(driverTag);
        c = candidate_.get();
    }
    return c && c->activeInHierarchy() ? c : nullptr;
}

bool VehicleEntry::CanEnter() const {
    if (isDriving()) return false;
    const GameObject* c = candidate_.get();
    // Being const, this cannot refresh the cached candidate, so it searches on each call while the
    // cache is empty or inactive.
    if (!c || !c->activeInHierarchy()) c = World::Current().FindWithTag(driverTag);
    return c && FlatDistance(c->transform.position(), transform().position()) <= enterRange;
}

void VehicleEntry::ShowEnterControl(bool show) {
    // Touches the control only when its state differs, since Update calls this every frame.
    if (GameObject* b = enterControl.get(); b && b->activeSelf() != show) b->SetActive(show);
}

bool VehicleEntry::GetIn() {
    if (isDriving()) {
        Log("VehicleEntry: '" + gameObject()->name + "' already has a driver.");
        return false;
    }
    GameObject* c = Candidate();
    // Bypasses the lookup delay, so a driver that has just appeared can get in at once.
    if (!c) c = World::Current().FindWithTag(driverTag);
    if (!c || FlatDistance(c->transform.position(), transform().position()) > enterRange) {
        Log("VehicleEntry: nobody tagged '" + driverTag + "' within " + std::to_string(enterRange) + " m of '" +
            gameObject()->name + "'.");
        return false;
    }
    // Keeps a driver found by the direct search as the cached candidate, ready for after it gets
    // out.
    candidate_ = c;
    driver = c;
    seated_ = true;
    c->transform.SetPosition(transform().position());
    c->SetActive(false);
    if (VehicleController* v = Vehicle()) v->canControl = true;
    // Update returns early while there is a driver, so the control has to be hidden here.
    ShowEnterControl(false);
    return true;
}

Vec3 VehicleEntry::ExitPoint() const {
    const Transform& t = transform();
    const Vec3 door = t.TransformPoint(exitOffset);
    if (!NavMesh::HasMesh()) return Vec3(door.x, t.position().y, door.z);
    NavMeshHit hit;
    if (NavMesh::SamplePosition(door, hit, kExitSnap)) return hit.position;
    // The same offset mirrored to the other side: x of -1.5 becomes 1.5. It is tried when no mesh
    // lies near the first door.
    const Vec3 other = t.TransformPoint(Vec3(-exitOffset.x, exitOffset.y, exitOffset.z));
    if (NavMesh::SamplePosition(other, hit, kExitSnap)) return hit.position;
    return Vec3(door.x, t.position().y, door.z);  // nowhere better: step out anyway
}

bool VehicleEntry::GetOut() {
    if (!isDriving()) return false;
    GameObject* d = driver.get();
    // Cleared before the driver is placed, because Update moves whatever this handle holds back to
    // the vehicle.
    driver.reset();
    seated_ = false;
    if (VehicleController* v = Vehicle()) {
        v->canControl = false;
        // The controller ignores pedals without a driver but does not reset them; one left down
        // would act as soon as somebody got in again.
        v->gasPedal = v->brakePedal = false;
    }
    Vec3 f = transform().forward();
    f.y = 0.0f;
    // Position and rotation are set while the driver is still inactive, so it reappears already
    // standing at the exit.
    d->transform.SetPosition(ExitPoint());
    // A vehicle pointing straight up or down gives no flat direction, and the driver then keeps
    // its old rotation.
    if (glm::dot(f, f) > 1e-8f) d->transform.SetRotation(LookRotation(glm::normalize(f)));
    d->SetActive(true);
    return true;
}

void VehicleEntry::Start() { ShowEnterControl(false); }

void VehicleEntry::Update() {
    if (GameObject* d = driver.get()) {
        // Whoever keeps an eye on the driver finds it where the vehicle is.
        d->transform.SetPosition(transform().position());
        return;
    }
    if (seated_) {
        // The driver was destroyed in the seat: nobody drives any more.
        seated_ = false;
        // The car loses its input and coasts to a stop.
        if (VehicleController* v = Vehicle()) v->canControl = false;
    }
    GameObject* c = Candidate();
    ShowEnterControl(c && FlatDistance(c->transform.position(), transform().position()) <= enterRange);
}

REFLECT(VehicleEntry) {
    r.Field("vehicle", &VehicleEntry::vehicle);
    r.Field("driverTag", &VehicleEntry::driverTag);
    r.Field("enterRange", &VehicleEntry::enterRange);
    r.Field("exitOffset", &VehicleEntry::exitOffset);
    r.Field("enterControl", &VehicleEntry::enterControl);
    r.Field("driver", &VehicleEntry::driver);
    r.Getter<bool>("isDriving", [](VehicleEntry& e) { return e.isDriving(); });
    r.Getter<bool>("CanEnter", [](VehicleEntry& e) { return e.CanEnter(); });
    r.Op("GetIn", &VehicleEntry::GetIn);
    r.Op("GetOut", &VehicleEntry::GetOut);
}

}  // namespace engine
