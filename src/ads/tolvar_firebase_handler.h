// Analytics start-up: 4 s after this component starts it asks the analytics SDK to check its
// platform dependencies (on the SDK's background thread); the answer comes back on the main
// thread and either switches analytics on for the run or leaves it off for good. Until then
// design events and ad lifecycle events are dropped.
#pragma once

#include "platform/core/component.h"
#include "platform/sdk/analytics_sdk.h"

class TolvarFirebaseHandler : public engine::Component {
    COMPONENT(TolvarFirebaseHandler)
public:
    engine::sdk::DependencyStatus dependencyStatus = engine::sdk::DependencyStatus::UnavailableOther;

    void Start() override;
    // Schedules the initialisation just as the start does.
    void FirebaseInit_External();
    void FirebaseInit();
    void InitializeFirebase();

private:
    void OnDependencyStatus(engine::sdk::DependencyStatus status);
};
