/*
 * Reads the selected character's index from the profile once, in Awake, and uses it to pick both
 * the model and the animator's rig. The model lists must be filled before Awake runs, because
 * nothing here looks at them again. The first live manager is reachable through the static handle.
 */
#include "menu/player_selection_manager.h"

#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

engine::Handle<PlayerSelectionManager> PlayerSelectionManager::instance;

namespace {

// Makes `child` the first child of its parent: the others are taken off and put back after
// it, each keeping its local placement.
void MoveToFront(engine::GameObject* child) {
    engine::GameObject* parent = child->parent();
    if (!parent || parent->child(0) == child) return;
    // Copied first, because reparenting below changes the child list being walked.
    std::vector<engine::GameObject*> others;
    for (engine::GameObject* c : parent->children())
        if (c != child) others.push_back(c);
    // With children A, B, M and M as `child`, the passes give B, M, A and then M, A, B, so the
    // others keep their order.
    for (engine::GameObject* c : others) {
        c->SetParent(nullptr, false);
        c->SetParent(parent, false);
    }
}

}  // namespace

void PlayerSelectionManager::Awake() {
    if (!instance) instance = this;
    playerNumber = engine::PlayerPrefs::GetInt(keys::selectedPlayer);
    // A number past the scene's models (a damaged profile) leaves the scene as it was built.
    const bool known = playerNumber >= 0 && static_cast<size_t>(playerNumber) < realPlayerObjects.size();
    if (!known) {
        engine::Log("PlayerSelectionManager: no model for character " + std::to_string(playerNumber));
        return;
    }
    const auto n = static_cast<size_t>(playerNumber);
    if (engine::GameObject* model = realPlayerObjects[n].get(); model && rootObject) {
        // The model keeps its local placement, so it stands at the root's origin plus its own
        // offset.
        model->SetParent(rootObject.get(), false);
        MoveToFront(model);
        model->SetActive(true);
    }
    // Does not depend on the model: the list may be shorter than realPlayerObjects, and the
    // animator then keeps its controller.
    if (animator && n < avatars.size() && avatars[n]) animator->controller = avatars[n];
}

void PlayerSelectionManager::OnDestroy() {
    // A second manager going away must not clear the first one's handle.
    if (instance.get() == this) instance.reset();
}

REFLECT(PlayerSelectionManager) {
    r.Getter<engine::Handle<PlayerSelectionManager>>(
        "instance", [](PlayerSelectionManager&) { return PlayerSelectionManager::instance; });
    r.Field("playerNumber", &PlayerSelectionManager::playerNumber);
    r.Field("realPlayerObjects", &PlayerSelectionManager::realPlayerObjects);
    r.Field("victoryObjects", &PlayerSelectionManager::victoryObjects);
    r.Field("animator", &PlayerSelectionManager::animator);
    r.Field("rootObject", &PlayerSelectionManager::rootObject);
}
