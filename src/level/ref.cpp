/*
 * Switches between two views by activating and deactivating their objects. Each switch hides the
 * view being left before it shows the other, so the two cameras are not both switched on along the
 * way. Other code reaches the switches through the shared Instance, taken by the first object to
 * wake.
 */
#include "level/ref.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

engine::Handle<Ref> Ref::Instance;

namespace {
// An empty handle is skipped, so the rest of the switch still happens.
void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.get()) g->SetActive(shown);
}
}  // namespace

void Ref::Awake() {
    if (!Instance) Instance = this;
}

void Ref::SwitchToRCC() {
    SetShown(TPCCamera, false);
    SetShown(RCCCamera, true);
    SetShown(RCCCanvas, true);
}

void Ref::SwitchToTPC() {
    SetShown(RCCCamera, false);
    SetShown(RCCCanvas, false);
    SetShown(TPCCamera, true);
}

REFLECT(Ref) {
    r.Field("RCCCanvas", &Ref::RCCCanvas);
    r.Field("RCCCamera", &Ref::RCCCamera);
    r.Field("TPCCamera", &Ref::TPCCamera);
    r.Getter<engine::Handle<Ref>>("Instance", [](Ref&) { return Ref::Instance; });
    r.Field("EnterCarBtn", &Ref::EnterCarBtn);
    r.Field("horizonalSpeed", &Ref::horizonalSpeed);
    r.Field("verticalSpeed", &Ref::verticalSpeed);
    r.Field("one", &Ref::one);
    r.Field("two", &Ref::two);
    r.Field("three", &Ref::three);
    r.Field("four", &Ref::four);
    r.Op("SwitchToRCC", &Ref::SwitchToRCC);
    r.Op("SwitchToTPC", &Ref::SwitchToTPC);
}
