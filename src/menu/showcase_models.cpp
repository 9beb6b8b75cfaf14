#include "menu/showcase_models.h"

#include <string>

#include "menu/change_material.h"
#include "menu/player_selection_manager.h"
#include "platform/anim/animator.h"
#include "menu/weapon_variant.h"
#include "platform/core/world.h"

namespace showcase {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Vec3;

constexpr std::array<CharacterLook, kCharacterCount> kCharacters = {{
    {"RUSTY", {0.55f, 0.35f, 0.2f, 1}, {0.95f, 0.8f, 0.65f, 1}, {0.25f, 0.2f, 0.15f, 1}},
    {"NOVA", {0.2f, 0.45f, 0.9f, 1}, {0.9f, 0.75f, 0.6f, 1}, {0.1f, 0.15f, 0.35f, 1}},
    {"TANK", {0.3f, 0.5f, 0.25f, 1}, {0.75f, 0.55f, 0.4f, 1}, {0.2f, 0.25f, 0.1f, 1}},
    {"VIPER", {0.1f, 0.7f, 0.45f, 1}, {0.85f, 0.7f, 0.55f, 1}, {0.05f, 0.25f, 0.15f, 1}},
    {"BLAZE", {0.9f, 0.35f, 0.1f, 1}, {0.95f, 0.8f, 0.65f, 1}, {0.4f, 0.1f, 0.05f, 1}},
    {"GHOST", {0.85f, 0.85f, 0.9f, 1}, {0.7f, 0.7f, 0.75f, 1}, {0.4f, 0.4f, 0.45f, 1}},
    {"TITAN", {0.6f, 0.15f, 0.6f, 1}, {0.6f, 0.45f, 0.35f, 1}, {0.9f, 0.75f, 0.1f, 1}},
    {"SHADOW", {0.15f, 0.15f, 0.18f, 1}, {0.5f, 0.4f, 0.35f, 1}, {0.8f, 0.1f, 0.15f, 1}},
}};

constexpr std::array<GunLook, kGunCount> kGuns = {{
    {{0.3f, 0.3f, 0.32f, 1}, {}},
    {{0.25f, 0.22f, 0.18f, 1}, {}},
    {{0.45f, 0.3f, 0.18f, 1}, {}},
    {{0.2f, 0.25f, 0.2f, 1}, {}},
    {{0.3f, 0.35f, 0.25f, 1}, {}},
    {{0.3f, 0.3f, 0.32f, 1}, {0.95f, 0.78f, 0.2f, 1}},   // golden pistol
    {{0.25f, 0.22f, 0.18f, 1}, {0.35f, 0.5f, 0.2f, 1}},  // camo rifle
    {{0.45f, 0.3f, 0.18f, 1}, {0.8f, 0.1f, 0.1f, 1}},    // dragon shotgun
    {{0.2f, 0.25f, 0.2f, 1}, {0.85f, 0.92f, 1.0f, 1}},   // arctic sniper
    {{0.3f, 0.35f, 0.25f, 1}, {1.0f, 0.45f, 0.05f, 1}},  // inferno launcher
}};

GameObject* Part(GameObject* parent, const std::string& name, Shape shape, Vec3 size, Vec3 at, Color color,
                 Vec3 eulerDegrees = Vec3(0.0f)) {
    GameObject* o = engine::World::Current().CreateObject(name, parent);
    o->transform.localPosition = at;
    o->transform.localRotation = engine::EulerToQuat(eulerDegrees);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->material = {name, color};
    return o;
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void BuildBody(GameObject* root, const CharacterLook& look, bool armsUp) {
    Part(root, "Legs", Shape::Box, {0.45f, 0.8f, 0.3f}, {0, 0.4f, 0}, look.accent);
    Part(root, "Torso", Shape::Capsule, {0.6f, 0.9f, 0.4f}, {0, 1.2f, 0}, look.body);
    Part(root, "Head", Shape::Sphere, Vec3(0.38f), {0, 1.85f, 0}, look.head);
    const float armAngle = armsUp ? 160.0f : 10.0f;
    Part(root, "ArmL", Shape::Capsule, {0.16f, 0.7f, 0.16f}, {-0.42f, 1.25f, 0}, look.body, {0, 0, -armAngle});
    Part(root, "ArmR", Shape::Capsule, {0.16f, 0.7f, 0.16f}, {0.42f, 1.25f, 0}, look.body, {0, 0, armAngle});
}

}  // namespace

const std::array<CharacterLook, kCharacterCount>& CharacterLooks() { return kCharacters; }
const std::array<GunLook, kGunCount>& GunLooks() { return kGuns; }

GameObject* BuildCharacterModel(int index, GameObject* parent) {
    engine::World::BuildScope scope(engine::World::Current());  // fields first, then wake
    const int c = Clamp(index, 0, kCharacterCount - 1);
    const CharacterLook& look = kCharacters[static_cast<size_t>(c)];
    GameObject* root = engine::World::Current().CreateObject("Character" + std::to_string(c), parent);
    if (c != 7) {
        BuildBody(root, look, false);
        return root;
    }
    // The last character has an alternate look it changes into once it is in a level.
    GameObject* skin1 = engine::World::Current().CreateObject("Skin1", root);
    BuildBody(skin1, look, false);
    GameObject* skin2 = engine::World::Current().CreateObject("Skin2", root);
    BuildBody(skin2, {look.name, look.accent, look.head, look.body}, false);
    skin2->SetActive(false);
    auto* change = root->AddComponent<ChangeMaterial>();
    change->skin1 = skin1;
    change->skin2 = skin2;
    return root;
}

GameObject* BuildVictoryFigure(int index, GameObject* parent) {
    const int c = Clamp(index, 0, kCharacterCount - 1);
    GameObject* root = engine::World::Current().CreateObject("Victory" + std::to_string(c), parent);
    BuildBody(root, kCharacters[static_cast<size_t>(c)], true);
    return root;
}

GameObject* BuildGunModel(int index, GameObject* parent) {
    engine::World::BuildScope scope(engine::World::Current());  // fields first, then wake
    const int g = Clamp(index, 0, kGunCount - 1);
    const Color body = kGuns[static_cast<size_t>(g)].body;
    const Color metal{0.15f, 0.15f, 0.17f, 1};
    GameObject* root = engine::World::Current().CreateObject("Gun" + std::to_string(g), parent);
    std::vector<GameObject*> parts;
    switch (g % 5) {
        case 0:  // pistol
            parts.push_back(Part(root, "Slide", Shape::Box, {0.12f, 0.14f, 0.5f}, {0, 0.06f, 0}, body));
            parts.push_back(Part(root, "Grip", Shape::Box, {0.1f, 0.28f, 0.14f}, {0, -0.12f, -0.14f}, body, {-15, 0, 0}));
            break;
        case 1:  // rifle
            parts.push_back(Part(root, "Body", Shape::Box, {0.12f, 0.2f, 0.9f}, {0, 0, 0}, body));
            parts.push_back(Part(root, "Barrel", Shape::Cylinder, {0.05f, 0.5f, 0.05f}, {0, 0.03f, 0.65f}, metal, {90, 0, 0}));
            parts.push_back(Part(root, "Magazine", Shape::Box, {0.08f, 0.3f, 0.12f}, {0, -0.22f, 0.1f}, metal, {10, 0, 0}));
            parts.push_back(Part(root, "Stock", Shape::Box, {0.1f, 0.22f, 0.35f}, {0, -0.04f, -0.6f}, body));
            break;
        case 2:  // shotgun
            parts.push_back(Part(root, "Body", Shape::Box, {0.14f, 0.18f, 0.6f}, {0, 0, -0.2f}, body));
            parts.push_back(Part(root, "BarrelL", Shape::Cylinder, {0.06f, 0.7f, 0.06f}, {-0.035f, 0.04f, 0.45f}, metal, {90, 0, 0}));
            parts.push_back(Part(root, "BarrelR", Shape::Cylinder, {0.06f, 0.7f, 0.06f}, {0.035f, 0.04f, 0.45f}, metal, {90, 0, 0}));
            break;
        case 3:  // sniper rifle
            parts.push_back(Part(root, "Body", Shape::Box, {0.1f, 0.16f, 0.9f}, {0, 0, -0.2f}, body));
            parts.push_back(Part(root, "Barrel", Shape::Cylinder, {0.04f, 0.9f, 0.04f}, {0, 0.02f, 0.7f}, metal, {90, 0, 0}));
            parts.push_back(Part(root, "Scope", Shape::Cylinder, {0.08f, 0.35f, 0.08f}, {0, 0.16f, 0}, metal, {90, 0, 0}));
            break;
        default:  // rocket launcher
            parts.push_back(Part(root, "Tube", Shape::Cylinder, {0.22f, 1.2f, 0.22f}, {0, 0.1f, 0}, body, {90, 0, 0}));
            parts.push_back(Part(root, "Warhead", Shape::Cone, {0.2f, 0.3f, 0.2f}, {0, 0.1f, 0.72f}, metal, {90, 0, 0}));
            parts.push_back(Part(root, "Grip", Shape::Box, {0.08f, 0.22f, 0.12f}, {0, -0.12f, -0.1f}, metal));
            break;
    }
    if (g >= 5) {
        auto* variant = root->AddComponent<WeaponVariant>();
        variant->gunsMaterial = {"gun" + std::to_string(g) + "_skin", kGuns[static_cast<size_t>(g)].skin};
        variant->gunNum = std::to_string(g);
        for (GameObject* p : parts) variant->mesh.push_back(p->GetComponent<engine::MeshRenderer>());
    }
    return root;
}

PlayerSelectionManager* AddPlayerSelection(GameObject* holder, GameObject* rootObject, GameObject* victorySpot,
                                           engine::Animator* animator) {
    engine::World::BuildScope scope(engine::World::Current());
    auto* selection = holder->AddComponent<PlayerSelectionManager>();
    selection->rootObject = rootObject;
    selection->animator = animator;
    VictoryShowcase::figures.Connect(selection);
    for (int c = 0; c < kCharacterCount; ++c) {
        GameObject* model = BuildCharacterModel(c, holder);
        model->SetActive(false);
        selection->realPlayerObjects.push_back(model);
        GameObject* figure = BuildVictoryFigure(c, victorySpot);
        figure->SetActive(false);
        selection->victoryObjects.push_back(figure);
    }
    return selection;
}

}  // namespace showcase
