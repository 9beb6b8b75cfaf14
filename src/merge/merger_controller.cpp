/*
 * Runs a hero through board and battle. On the board, pointer events move it, trigger callbacks
 * write hero names into the cells, and the release reads those names to settle the hero, send it
 * back or merge it. In battle, Update walks toward currentTarget while AttackEvent deals the
 * damage. Zero health is noticed in Update, not in GetDamage, and starts a one-way chain: DeadNow,
 * then FindNow a second later. A death and a merge each lower the manager's heroCount by one.
 */
#include "merge/merger_controller.h"

#include <cmath>
#include <limits>

#include "merge/board_pointer.h"
#include "merge/box_filler.h"
#include "merge/box_filler_parent.h"
#include "merge/hero_damage_receiver.h"
#include "merge/merger_ai.h"
#include "merge/merger_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/core/reflection.h"
#include "platform/core/renderers.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_behaviours.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event.h"

using engine::GameObject;
using engine::Vec3;

// Height is ignored, and the footprint is measured along the world's x and z axes. A collider 2
// wide on a cell scaled by 1.5 reaches 1.5 from its centre, so a hero 1.4 away stands on it and
// one 1.6 away does not. A cell without a box collider counts as one unit square.
bool StandsOn(const GameObject& hero, const GameObject& cell) {
    Vec3 centre = cell.transform.position();
    Vec3 half(0.5f);
    if (auto* box = cell.GetComponent<engine::BoxCollider>()) {
        centre = cell.transform.TransformPoint(box->center);
        half = box->size * cell.transform.lossyScale() * 0.5f;
    }
    const Vec3 p = hero.transform.position();
    return std::abs(p.x - centre.x) <= std::abs(half.x) && std::abs(p.z - centre.z) <= std::abs(half.z);
}

// ---------------------------------------------------------------- creation and the frame

void MergerController::Awake() {
    if (auto* board = engine::FindObjectOfType<BoxFillerParent>()) {
        GameObject* cells = board->gameObject();
        boxes.clear();
        for (size_t i = 0; i < static_cast<size_t>(BoxFillerParent::kCellCount) && i < cells->childCount(); ++i)
            boxes.emplace_back(cells->child(i));
    }
    // Replaces whatever currentHP held before, so a hero starts with full health.
    currentHP = initialHp;
    tempPos = transform().position();  // a snap-back before any drag stays put
}

void MergerController::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::P)) engine::Time::SetTimeScale(0.0f);
    // Each hero reads the keys itself. Besides restoring speed, R gives a hero without a target
    // its first search; one that already has a target keeps it.
    if (Input::GetKeyDown(KeyCode::R)) {
        engine::Time::SetTimeScale(1.0f);
        FindTarget();
    }

    // currentHP stays at or below zero during the second before removal; isDead makes the count
    // drop and DeadNow happen once.
    if (!isDead && currentHP <= 0) {
        isDead = true;
        if (auto manager = MergerManager::instance) manager->heroCount -= 1;
        DeadNow();
    }

    // Placed before the isDead return so the bar goes on sinking while the hero falls.
    EaseHealthBar(healthBar.get(), currentHP, initialHp);

    // A dying hero plays its fall where it stands.
    if (isDead) return;
    GameObject* target = currentTarget.get();
    if (!target) return;
    const Vec3 here = transform().position();
    const Vec3 there = target->transform.position();
    const float distance = glm::distance(here, there);
    if (distance <= attackDistance) return;
    const float step = kMoveSpeed * engine::Time::deltaTime();
    // A frame of 0.02 s gives a step of 0.04, so a target 4 units away brings the hero 1% of the
    // way. When the step covers the whole distance it lands on the target and does not overshoot.
    transform().SetPosition(distance <= step ? there : here + (there - here) * (step / distance));
    transform().LookAt(there);
    Attack();
}

// ---------------------------------------------------------------- dragging

bool MergerController::PointerWorld(const engine::PointerEvent& e, Vec3& out) const {
    // Without a main camera this returns false and leaves `out` untouched, so callers must check
    // the result before using the point.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vec2 s = BoardPointer::CanvasToScreen(*camera, e.position);
    out = BoardPointer::ScreenToWorldPoint(*camera, Vec3(s.x, s.y, screenPoint.z));
    return true;
}

void MergerController::SetLook(const engine::Material& material) {
    if (materialNumber != 0) return;  // no such slot on our renderers
    if (auto* own = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true)) own->material = material;
    if (skm) skm->material = material;
    if (mr) mr->material = material;
}

void MergerController::OnPointerDown(const engine::PointerEvent& e) {
    // A second press during a drag must not replace initialPosition and offset, which the running
    // drag still uses.
    if (isDragging) return;
    initialPosition = transform().position();
    isDragging = true;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Must come before PointerWorld, which takes its depth from screenPoint.z.
    screenPoint = camera->WorldToScreenPoint(initialPosition);
    Vec3 world;
    // Keeps the hero from jumping to the pointer. With the hero at x 3 and the pointer's world
    // point at x 2.6, offset is 0.4; moving the pointer to x 5 puts the hero at 5.4.
    if (PointerWorld(e, world)) offset = initialPosition - world;
}

void MergerController::OnPointerDrag(const engine::PointerEvent& e) {
    if (!isDragging) return;
    // Only the first drag step after a press records the snap-back position; later steps would
    // overwrite it with places along the way. OnPointerUp clears the flag for the next drag.
    if (!start) {
        start = true;
        tempPos = transform().position();
    }
    Vec3 world;
    // Only x and z follow the pointer; y stays at the height of the press, so the hero slides on a
    // level plane.
    if (PointerWorld(e, world))
        transform().SetPosition(Vec3(world.x + offset.x, initialPosition.y, world.z + offset.z));
    SetLook(highlightedMaterial);
    if (highlightedBox) highlightedBox->SetActive(true);
}

MergerController* MergerController::MergePartner(GameObject* cell) const {
    auto fits = [&](MergerController* h) {
        // The test against `this` is needed because OnPointerUp has already moved this hero onto
        // the cell, where it would match its own name.
        return h && h != this && !h->isDead && h->name == name && StandsOn(*h->gameObject(), *cell);
    };
    if (GameObject* touched = destroyable1.get())
        if (auto* h = touched->GetComponent<MergerController>(); fits(h)) return h;
    for (MergerController* h : engine::FindObjectsOfType<MergerController>())
        if (fits(h)) return h;
    return nullptr;
}

void MergerController::OnPointerUp(const engine::PointerEvent&) {
    start = false;
    SetLook(normalMaterial);
    if (highlightedBox) highlightedBox->SetActive(false);
    isDragging = false;

    // OnTriggerExit does not clear temp, so a hero released just outside the board still settles
    // on the last cell it entered.
    GameObject* cell = temp.get();
    BoxFiller* box = cell ? cell->GetComponent<BoxFiller>() : nullptr;
    if (!box) return;  // never over the board: stays where it was let go
    if (box->isOccupied && box->occupiedCharacter != name) {
        transform().SetPosition(tempPos);
        return;
    }
    // Only the flag is set here. The name is left to OnTriggerStay, because the check below needs
    // the previous one: a free cell has an empty name and ends the drop there, while an equal name
    // may mean a merge.
    box->isOccupied = true;
    transform().SetPosition(cell->transform.position());
    if (!drop || box->occupiedCharacter != name) return;

    // Two equal heroes become one of the next level. The partner is the equal hero standing
    // on this cell, so a hero touched elsewhere on the way is never the one removed; the top
    // level (no next hero) and the dying do not merge.
    if (isDead || !nextGiantElement) return;
    MergerController* partner = MergePartner(cell);
    // A hero put back on its own cell can find its own earlier mark there; with no partner it
    // simply stays.
    if (!partner) return;
    // Two heroes leave and one arrives, so five become four. Awake does not touch heroCount, which
    // is why the single decrement below is enough.
    engine::Instantiate(nextGiantElement, cell->transform.position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (GameObject* burst = particle.get()) {
        // Detached so that destroying this hero does not take the burst with it.
        burst->SetParent(nullptr, true);
        burst->SetActive(true);
    }
    engine::Destroy(partner->gameObject());
    engine::Destroy(gameObject());
    // Two heroes of the battle are now one: only then can the battle still be lost.
    if (auto manager = MergerManager::instance) manager->heroCount -= 1;
}

// ---------------------------------------------------------------- board bookkeeping

void MergerController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->GetComponent<BoxFiller>()) temp = ObjectRef(other.gameObject());
}

void MergerController::OnTriggerStay(engine::Collider& other) {
    // A dragged hero must not write its name into cells it passes over, or OnPointerUp would take
    // an occupied cell for one of its own kind.
    if (isDragging) return;
    if (auto* box = other.gameObject()->GetComponent<BoxFiller>()) {
        box->isOccupied = true;
        box->occupiedCharacter = name;
    }
}

void MergerController::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject()->GetComponent<BoxFiller>()) return;
    // Heroes that stand still mark their cells again at the next step, so only the cell a
    // dragged hero left stays free.
    for (const ObjectRef& cell : boxes)
        if (GameObject* c = cell.get())
            if (auto* box = c->GetComponent<BoxFiller>()) {
                box->isOccupied = false;
                box->occupiedCharacter.clear();
            }
}

void MergerController::OnCollisionEnter(const engine::Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag("Hero")) return;
    // Stays set after the heroes part, so it only says that a touch happened at some time.
    // MergePartner therefore checks where the touched hero stands now.
    drop = true;
    destroyable1 = ObjectRef(other);
    destroyable2 = ObjectRef(gameObject());
}

// ---------------------------------------------------------------- combat

void MergerController::FindTarget() {
    // A living target is kept even when another enemy comes closer; a new search needs an empty
    // handle.
    if (!currentTarget) currentTarget = FindNearestEnemy();
}

// Distance is measured between object positions, not collider surfaces, and colliders whose object
// has no MergerAI are skipped. With enemies at 4 and 3 units the second replaces the first. If
// none is in range the returned handle is empty.
MergerController::ObjectRef MergerController::FindNearestEnemy() {
    const Vec3 here = transform().position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (engine::Collider* c : engine::Physics::OverlapSphere(here, detectionRadius, enemyLayer)) {
        GameObject* o = c->gameObject();
        if (!o->GetComponent<MergerAI>()) continue;
        const float d = glm::distance(o->transform.position(), here);
        if (!best || d < bestDistance) {  // the first of equals wins
            best = o;
            bestDistance = d;
        }
    }
    return ObjectRef(best);
}

void MergerController::Attack() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("attack", true);
}

void MergerController::AttackEvent() {
    GameObject* target = currentTarget.get();
    auto* enemy = target ? target->GetComponent<MergerAI>() : nullptr;
    // There is no range check: the hit lands wherever the target is by now. Damage 10 on 5 health
    // leaves -5, which the enemy's own Update takes as death.
    if (enemy && enemy->currentHp > 0) enemy->currentHp = LoweredBy(enemy->currentHp, weaponDamage);
}

void MergerController::FireProjectile() {
    if (!isProjectile || !projectilePrefab) return;
    GameObject* muzzle = projectileTransform.get();
    if (!muzzle) return;
    // The muzzle's rotation sets the line of flight, since a MergeEffect moves along its own
    // forward.
    engine::Instantiate(projectilePrefab, muzzle->transform.position(), muzzle->transform.rotation());
}

void MergerController::GetDamage(int damageAmount) {
    // Once health is at zero nothing changes it here, so even a negative amount cannot bring a
    // dying hero back.
    if (currentHP > 0) currentHP = LoweredBy(currentHP, damageAmount);
}

void MergerController::DeadNow() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("die", true);
    // Removed at once, while the object itself stays another second for the fall, so enemies do
    // not pick a hero that is already dying.
    if (auto* receiver = GetComponent<HeroDamageReceiver>()) engine::Destroy(receiver);
    Invoke(&MergerController::FindNow, 1.0f);
}

void MergerController::FindNow() {
    // The receiver is long gone by now, so enemies choosing again do not come back to this hero
    // although its object still exists.
    for (engine::EnemyBehaviours* b : engine::FindObjectsOfType<engine::EnemyBehaviours>()) b->Retarget();
    engine::Destroy(gameObject());
}

REFLECT(MergerController) {
    r.Field("isDragging", &MergerController::isDragging);
    r.Field("initialPosition", &MergerController::initialPosition);
    r.Field("screenPoint", &MergerController::screenPoint);
    r.Field("offset", &MergerController::offset);
    r.Field("boxes", &MergerController::boxes);
    r.Field("highlightedBox", &MergerController::highlightedBox);
    r.Field("skm", &MergerController::skm);
    r.Field("mr", &MergerController::mr);
    r.Field("highlightedMaterial", &MergerController::highlightedMaterial);
    r.Field("normalMaterial", &MergerController::normalMaterial);
    r.Field("materialNumber", &MergerController::materialNumber);
    r.Field("name", &MergerController::name);
    r.Field("nextGiantElement", &MergerController::nextGiantElement);
    r.Field("particle", &MergerController::particle);
    r.Field("initialHp", &MergerController::initialHp);
    r.Field("currentHP", &MergerController::currentHP);
    r.Field("healthBar", &MergerController::healthBar);
    r.Field("isProjectile", &MergerController::isProjectile);
    r.Field("projectileTransform", &MergerController::projectileTransform);
    r.Field("projectilePrefab", &MergerController::projectilePrefab);
    r.Field("isDead", &MergerController::isDead);
    r.Field("currentTarget", &MergerController::currentTarget);
    r.Field("enemyLayer", &MergerController::enemyLayer);
    r.Field("detectionRadius", &MergerController::detectionRadius);
    r.Field("attackDistance", &MergerController::attackDistance);
    r.Field("weaponDamage", &MergerController::weaponDamage);
    r.Field("start", &MergerController::start);
    r.Field("tempPos", &MergerController::tempPos);
    r.Field("temp", &MergerController::temp);
    r.Field("drop", &MergerController::drop);
    r.Field("destroyable1", &MergerController::destroyable1);
    r.Field("destroyable2", &MergerController::destroyable2);
    r.Op("FindTarget", &MergerController::FindTarget);
    r.Op("FindNearestEnemy", &MergerController::FindNearestEnemy);
    r.Op("Attack", &MergerController::Attack);
    r.Op("AttackEvent", &MergerController::AttackEvent);
    r.Op("FireProjectile", &MergerController::FireProjectile);
    r.Op("GetDamage", &MergerController::GetDamage);
    r.Op("DeadNow", &MergerController::DeadNow);
    r.Op("FindNow", &MergerController::FindNow);
}
