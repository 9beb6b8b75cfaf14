// What every enemy agent of a world shares, so that a thousand of them stay cheap:
//   - a budget of line-of-sight ray casts per frame (an agent whose look finds the budget
//     spent looks again on its next think);
//   - how often an agent thinks, by its distance from the focus (the object tagged
//     `focusTag`, the player): every frame near it, every few frames far from it;
//   - the objects carrying a target tag, gathered at most once per frame for all agents
//     that look for one.
// The first agent to need it adds it to its world. When the focus is found, the navigation's
// avoidance detail is pointed at it too (focusNavigation).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/system.h"
#include "platform/core/transform.h"

namespace engine {

class GameObject;
class World;

class EnemyAIDirector : public System {
public:
    explicit EnemyAIDirector(World& world) : world_(world) {}

    static EnemyAIDirector* Of(World& world);

    int lineOfSightRaysPerFrame = 48;
    float nearDistance = 20.0f;  // think every frame within this
    float farDistance = 45.0f;   // think every midThinkFrames within this, else every farThinkFrames
    int midThinkFrames = 2;
    int farThinkFrames = 4;
    std::string focusTag = "Player";
    bool focusNavigation = true;

    // Takes one ray from this frame's budget; false when none is left.
    bool TakeRay();
    int raysUsedThisFrame() const { return raysUsed_; }
    // Frames until an agent this far from the focus thinks again (1 = next frame).
    int ThinkFrames(float distance) const;
    // The focus, or null; a lost focus is looked for again at most every few frames.
    GameObject* focus();
    // Active objects with the tag, in creation order, as of the first call in this frame.
    const std::vector<Handle<GameObject>>& Tagged(const std::string& tag);

    void BeginFrame() override;

private:
    struct TagList {
        uint64_t frame = ~uint64_t{0};
        std::vector<Handle<GameObject>> objects;
    };

    World& world_;
    int raysUsed_ = 0;
    std::map<std::string, TagList, std::less<>> tagged_;
    Handle<GameObject> focus_;
    uint64_t nextFocusSearch_ = 0;
};

}  // namespace engine
