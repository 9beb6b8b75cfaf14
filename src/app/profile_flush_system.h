// Writes the profile's changed keys to disk: at the end of every frame that changed something
// (safe against a killed process), and fully synced at pause, scene change and quit (safe
// against a power cut).
#pragma once

#include "platform/core/system.h"
#include "platform/prefs/prefs_store.h"

namespace app {

class ProfileFlushSystem : public engine::System {
public:
    explicit ProfileFlushSystem(engine::PrefsStore& store) : store_(store) {}

    void EndFrame() override {
        if (store_.dirty()) store_.Flush(engine::Durability::Normal);
    }
    void OnSceneActivated(engine::Scene&) override { store_.Flush(engine::Durability::Full); }
    void OnApplicationPause(bool paused) override {
        if (paused) store_.Flush(engine::Durability::Full);
    }
    void OnQuit() override { store_.Flush(engine::Durability::Full); }

private:
    engine::PrefsStore& store_;
};

}  // namespace app
