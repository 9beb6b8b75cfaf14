/*
 * Brings analytics up in steps: a delayed call asks for the dependency check, its answer is
 * stored, and only an Available answer turns collection on and sets the shared Constant flag.
 * Without ad services the chain ends quietly before the check. Both entry points schedule the same
 * delayed step, so calling each of them runs the check twice.
 */
#include "ads/tolvar_firebase_handler.h"

#include <string>

#include "ads/ads_services.h"
#include "ads/logging.h"
#include "platform/core/reflection.h"
#include "profile/constant.h"

namespace {
constexpr float kInitDelaySeconds = 4.0f;
}

void TolvarFirebaseHandler::Start() { Invoke(&TolvarFirebaseHandler::FirebaseInit, kInitDelaySeconds); }

void TolvarFirebaseHandler::FirebaseInit_External() { Invoke(&TolvarFirebaseHandler::FirebaseInit, kInitDelaySeconds); }

void TolvarFirebaseHandler::FirebaseInit() {
    auto* services = AdsServices::Current();
    if (!services) return;
    // The answer arrives later, when this component may be destroyed; the handle then tests false
    // and the answer is dropped, where a raw this would dangle.
    engine::Handle<TolvarFirebaseHandler> self(this);
    services->analytics().CheckAndFixDependencies([self](engine::sdk::DependencyStatus status) {
        if (self) self->OnDependencyStatus(status);
    });
}

void TolvarFirebaseHandler::OnDependencyStatus(engine::sdk::DependencyStatus status) {
    dependencyStatus = status;
    if (status == engine::sdk::DependencyStatus::Available) {
        InitializeFirebase();
    } else {
        // Nothing retries: analytics stays off for the rest of the run.
        Logging::Log(" ZK >>Could not resolve all Firebase dependencies: " +
                     std::string(engine::sdk::DependencyStatusName(status)));
    }
}

void TolvarFirebaseHandler::InitializeFirebase() {
    Logging::Log("ZK >> Firebase Initialized.");
    if (auto* services = AdsServices::Current()) services->analytics().SetCollectionEnabled(true);
    Constant::firebaseInitialized = true;
}

REFLECT(TolvarFirebaseHandler) {
    r.Field("dependencyStatus", &TolvarFirebaseHandler::dependencyStatus);
    r.Op("FirebaseInit_External", &TolvarFirebaseHandler::FirebaseInit_External);
}
