// A hero of the merge battle. On the board the player drags it with the pointer: dropped on a
// free cell it stands there, dropped on a cell held by another kind of hero it goes back to
// where the drag began, and dropped on an equal hero it touched on the way the two become one
// hero of the next level. Its trigger volume keeps the cells' bookkeeping. In the fight it
// walks toward the nearest enemy unit and attacks through its attack animation, whose events
// call AttackEvent (and FireProjectile for a ranged hero); enemies hurt it through
// HeroDamageReceiver, which calls GetDamage.
//
// Our renderers hold one material each, so a renderer's only material slot is slot 0: with
// `materialNumber` 0 the drag swaps that material, with any other number it swaps nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/renderers.h"
#include "platform/core/template.h"

namespace engine {
class Image;
class MeshRenderer;
}  // namespace engine

class BoxFiller;

class MergerController : public engine::Component {
    COMPONENT(MergerController)
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    bool isDragging = false;
    engine::Vec3 initialPosition{0.0f};            // where the press found the hero
    engine::Vec3 screenPoint{0.0f};                // that point on screen; its depth is kept while dragging
    engine::Vec3 offset{0.0f};                     // hero minus the pointer's world point at the press
    std::vector<ObjectRef> boxes;                  // the board's 15 cells
    ObjectRef highlightedBox;                      // shown while dragged
    engine::Handle<engine::MeshRenderer> skm, mr;  // further renderers that change look with the hero
    engine::Material highlightedMaterial, normalMaterial;
    int32_t materialNumber = 0;
    std::string name;                   // kind and level; only equal names merge
    engine::Template nextGiantElement;  // the hero a merge makes
    ObjectRef particle;                 // merge burst, a hidden child until it plays
    int32_t initialHp = 100;
    int32_t currentHP = 100;
    engine::Handle<engine::Image> healthBar;
    bool isProjectile = false;
    ObjectRef projectileTransform;
    engine::Template projectilePrefab;
    bool isDead = false;
    ObjectRef currentTarget;  // an enemy unit
    int32_t enemyLayer = 0;   // layer mask searched for enemies
    float detectionRadius = 10.0f;
    float attackDistance = 1.5f;
    int32_t weaponDamage = 10;
    bool start = false;
    engine::Vec3 tempPos{0.0f};  // where the current drag began
    ObjectRef temp;              // the last cell entered
    bool drop = false;           // has touched another hero
    ObjectRef destroyable1, destroyable2;

    static constexpr float kMoveSpeed = 2.0f;  // units per second toward the target

    void Awake() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void FindTarget();
    ObjectRef FindNearestEnemy();
    void Attack();
    void AttackEvent();
    void FireProjectile();
    void GetDamage(int damageAmount);
    void DeadNow();
    void FindNow();

private:
    // The pointer's world point at the depth of the press.
    bool PointerWorld(const engine::PointerEvent& e, engine::Vec3& out) const;
    void SetLook(const engine::Material& material);
    // The equal hero this one merges with on `cell`: the one it touched when that one stands
    // there, else any other equal hero standing there.
    MergerController* MergePartner(engine::GameObject* cell) const;
};

// Whether a hero stands on a cell: its position over the cell's footprint.
bool StandsOn(const engine::GameObject& hero, const engine::GameObject& cell);
