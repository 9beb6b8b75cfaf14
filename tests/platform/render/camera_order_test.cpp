// The cameras in drawing order: every enabled one, lowest depth first, so that the last is the
// deepest, the one the world is seen through; the "MainCamera" tag gives no precedence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/render/world_pass.h"
#include "support/test_world.h"

namespace {

// One camera of a test scene. The component's enabled flag and its object's active flag are
// separate, so a case can switch a camera off in either way.
struct CameraSetup {
    const char* name;
    float depth;
    bool enabled;
    bool objectActive;
    bool mainTag;
};

// Builds a world with the cameras in the given order, which is also their creation order, and
// returns the object names as drawn.
std::vector<std::string> DrawOrder(const std::vector<CameraSetup>& setups) {
    testing_support::TestWorld w;
    for (const CameraSetup& c : setups) {
        engine::GameObject* o = w.CreateObject(c.name);
        if (c.mainTag) o->tag = "MainCamera";
        auto* camera = o->AddComponent<engine::Camera>();
        camera->depth = c.depth;
        camera->SetEnabled(c.enabled);
        o->SetActive(c.objectActive);
    }
    std::vector<std::string> names;
    // Names are copied out because the world, and the cameras with it, is destroyed on return.
    for (const engine::Camera* c : engine::render::CamerasInDrawOrder(w)) names.push_back(c->gameObject()->name);
    return names;
}

TEST(CameraOrder, EveryEnabledCameraLowestDepthFirst) {
    struct Case {
        const char* what;
        std::vector<CameraSetup> cameras;
        std::vector<std::string> order;
    };
    // In the last case C at depth -1 comes first, then B and A tie at 1. A has the tag and the
    // earlier name, so B before A can come only from creation order.
    const Case cases[] = {
        {"none", {}, {}},
        {"the kill camera over the gameplay camera",
         {{"Gameplay", 0, true, true, true}, {"KillCam", 5, true, true, false}},
         {"Gameplay", "KillCam"}},
        {"the victory camera over a kill camera still on, the gameplay camera off",
         {{"Gameplay", 0, false, true, true}, {"VictoryCam", 10, true, true, false}, {"KillCam", 5, true, true, false}},
         {"KillCam", "VictoryCam"}},
        {"a camera on a hidden object is not drawn",
         {{"Gameplay", 0, true, true, true}, {"KillCam", 5, true, false, false}},
         {"Gameplay"}},
        {"equal depths keep their creation order",
         {{"B", 1, true, true, false}, {"A", 1, true, true, true}, {"C", -1, true, true, false}},
         {"C", "B", "A"}},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawOrder(c.cameras), c.order) << c.what;
}

}  // namespace
