/*
 * Rations sight rays, thinking and tag searches among the agents of one world. BeginFrame has to
 * run before the agents think, since it refills the ray budget they share. Frame numbers decide
 * when the focus and the tag lists are searched for again, so repeated calls in a frame reuse the
 * earlier result.
 */
#include "platform/enemy_ai/enemy_ai_director.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/nav/navigation_system.h"

namespace engine {
namespace {

constexpr uint64_t kFocusSearchFrames = 30;

}  // namespace

EnemyAIDirector* EnemyAIDirector::Of(World& world) {
    if (auto* d = world.GetSystem<EnemyAIDirector>()) return d;
    return world.AddSystem<EnemyAIDirector>(world);
}

void EnemyAIDirector::BeginFrame() {
    raysUsed_ = 0;
    focus();  // keeps the navigation's focus on the player from the first frame
}

bool EnemyAIDirector::TakeRay() {
    if (raysUsed_ >= lineOfSightRaysPerFrame) return false;
    ++raysUsed_;
    return true;
}

int EnemyAIDirector::ThinkFrames(float distance) const {
    if (!(distance > nearDistance)) return 1;  // also a distance that is not a number
    // With the defaults, 20 m gives 1 frame, 30 m gives 2 and 60 m gives 4.
    if (distance <= farDistance) return std::max(1, midThinkFrames);
    return std::max(1, farThinkFrames);
}

GameObject* EnemyAIDirector::focus() {
    if (GameObject* f = focus_.get(); f && f->activeInHierarchy()) return f;
    const uint64_t frame = world_.time().frameCount;
    if (frame < nextFocusSearch_) return nullptr;
    // Set before the search, so a failed one waits too: after frame 100 the next is at 130.
    nextFocusSearch_ = frame + kFocusSearchFrames;
    GameObject* found = world_.FindWithTag(focusTag);
    if (found && found != focus_.get() && focusNavigation)
        if (auto* nav = world_.GetSystem<NavigationSystem>()) nav->SetFocus(found);
    focus_ = Handle<GameObject>(found);
    return found;
}

const std::vector<Handle<GameObject>>& EnemyAIDirector::Tagged(const std::string& tag) {
    TagList& list = tagged_[tag];
    const uint64_t frame = world_.time().frameCount;
    if (list.frame != frame) {
        list.frame = frame;
        list.objects.clear();
        for (GameObject* o : world_.FindGameObjectsWithTag(tag)) list.objects.emplace_back(o);
    }
    return list.objects;
}

}  // namespace engine
