// A world-wide service stepped with the frame: physics, navigation, input, SDK pumps, the
// profile flush, rendering. Each overrides the hooks it needs.
#pragma once

namespace engine {

class Scene;

class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}                // before anything of the frame runs
    virtual void FixedStep(float dt) {}         // after the components' FixedUpdate
    virtual void AfterUpdate() {}               // after Update, delayed calls and routines
    virtual void EndFrame() {}                  // after destroys and scene changes
    virtual void OnSceneActivated(Scene& s) {}  // a newly built scene is now active
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnQuit() {}
};

}  // namespace engine
