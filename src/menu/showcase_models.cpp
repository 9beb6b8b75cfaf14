/*
 * Assembles characters and guns from primitive shapes, one child object per shape under a root
 * named after the catalogue row. Each builder clamps its index, reads the row and hands every
 * shape to Part, so colours and kinds come from the catalogue while the gun measurements live
 * here. AddPlayerSelection uses the character builders to fill a PlayerSelectionManager with a
 * hidden model and a hidden victory figure for each character.
 */
#include "menu/showcase_models.h"

#include <string>

#include "menu/change_material.h"
#include "menu/character_figure.h"
#include "menu/player_selection_manager.h"
#include "menu/weapon_variant.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "profile/game_catalogue.h"

namespace showcase {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Vec3;

using catalogue::Ammo;

// The size goes to the renderer and not to the transform's scale, so `size` and `at` are both in
// the parent's units. The name serves for the object and its material.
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

// An index outside the catalogue gets the nearest row: with 5 rows, 7 becomes 4 and -2 becomes 0.
// Expects lo <= hi.
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void BuildBody(GameObject* root, const FigureLook& look, Pose pose) {
    for (const FigurePart& part : CharacterFigure(look, pose))
        Part(root, part.name, part.shape, part.size, part.at, part.color, part.euler);
}

}  // namespace

GameObject* BuildCharacterModel(int index, GameObject* parent) {
    engine::World::BuildScope scope(engine::World::Current());  // fields first, then wake
    const int c = Clamp(index, 0, catalogue::CharacterCount() - 1);
    const catalogue::Character& row = catalogue::CharacterAt(c);
    GameObject* root = engine::World::Current().CreateObject("Character" + std::to_string(c), parent);
    if (!row.twoLooks) {
        BuildBody(root, LookOf(row), Pose::Standing);
        return root;
    }
    // The last character has an alternate look it changes into once it is in a level.
    GameObject* skin1 = engine::World::Current().CreateObject("Skin1", root);
    BuildBody(skin1, LookOf(row), Pose::Standing);
    // Both looks are built up front under one root, so moving or hiding the root takes the two
    // along. The second starts hidden, which leaves one look visible until the swap.
    GameObject* skin2 = engine::World::Current().CreateObject("Skin2", root);
    BuildBody(skin2, LookOf(row, true), Pose::Standing);
    skin2->SetActive(false);
    auto* change = root->AddComponent<ChangeMaterial>();
    change->skin1 = skin1;
    change->skin2 = skin2;
    return root;
}

// Uses the row's first look even for a character with two, and adds no ChangeMaterial.
GameObject* BuildVictoryFigure(int index, GameObject* parent) {
    const int c = Clamp(index, 0, catalogue::CharacterCount() - 1);
    const catalogue::Character& row = catalogue::CharacterAt(c);
    GameObject* root = engine::World::Current().CreateObject("Victory" + std::to_string(c), parent);
    BuildBody(root, LookOf(row), Pose::Cheering);
    return root;
}

GameObject* BuildGunModel(int index, GameObject* parent) {
    engine::World::BuildScope scope(engine::World::Current());  // fields first, then wake
    const int g = Clamp(index, 0, catalogue::GunCount() - 1);
    const catalogue::Gun& gun = catalogue::GunAt(g);
    const Color body = gun.model;
    const Color metal{0.15f, 0.15f, 0.17f, 1};
    GameObject* root = engine::World::Current().CreateObject("Gun" + std::to_string(g), parent);
    // Kept so that a skin can reach the renderer of each part after the switch.
    std::vector<GameObject*> parts;
    switch (gun.ammo) {
        case Ammo::Pistol:
            parts.push_back(Part(root, "Slide", Shape::Box, {0.12f, 0.14f, 0.5f}, {0, 0.06f, 0}, body));
            parts.push_back(
                Part(root, "Grip", Shape::Box, {0.1f, 0.28f, 0.14f}, {0, -0.12f, -0.14f}, body, {-15, 0, 0}));
            break;
        // Cylinders have their length along y, hence the 90 degree turn about x that lays a barrel
        // along z. This one is 0.5 long and centred at 0.65, so it runs from 0.4 to 0.9 and starts
        // 0.05 inside the body, which ends at 0.45.
        case Ammo::Rifle:
            parts.push_back(Part(root, "Body", Shape::Box, {0.12f, 0.2f, 0.9f}, {0, 0, 0}, body));
            parts.push_back(
                Part(root, "Barrel", Shape::Cylinder, {0.05f, 0.5f, 0.05f}, {0, 0.03f, 0.65f}, metal, {90, 0, 0}));
            parts.push_back(
                Part(root, "Magazine", Shape::Box, {0.08f, 0.3f, 0.12f}, {0, -0.22f, 0.1f}, metal, {10, 0, 0}));
            parts.push_back(Part(root, "Stock", Shape::Box, {0.1f, 0.22f, 0.35f}, {0, -0.04f, -0.6f}, body));
            break;
        // The body ends at -0.2 + 0.3 = 0.1, just where the barrels begin (0.45 - 0.35).
        case Ammo::Shotgun:
            parts.push_back(Part(root, "Body", Shape::Box, {0.14f, 0.18f, 0.6f}, {0, 0, -0.2f}, body));
            parts.push_back(Part(root, "BarrelL", Shape::Cylinder, {0.06f, 0.7f, 0.06f}, {-0.035f, 0.04f, 0.45f}, metal,
                                 {90, 0, 0}));
            parts.push_back(Part(root, "BarrelR", Shape::Cylinder, {0.06f, 0.7f, 0.06f}, {0.035f, 0.04f, 0.45f}, metal,
                                 {90, 0, 0}));
            break;
        case Ammo::Sniper:
            parts.push_back(Part(root, "Body", Shape::Box, {0.1f, 0.16f, 0.9f}, {0, 0, -0.2f}, body));
            parts.push_back(
                Part(root, "Barrel", Shape::Cylinder, {0.04f, 0.9f, 0.04f}, {0, 0.02f, 0.7f}, metal, {90, 0, 0}));
            parts.push_back(
                Part(root, "Scope", Shape::Cylinder, {0.08f, 0.35f, 0.08f}, {0, 0.16f, 0}, metal, {90, 0, 0}));
            break;
        // The tube ends at 0.6 and the cone covers 0.57 to 0.87, so the two overlap by 0.03 and
        // show no gap.
        case Ammo::Rocket:
            parts.push_back(Part(root, "Tube", Shape::Cylinder, {0.22f, 1.2f, 0.22f}, {0, 0.1f, 0}, body, {90, 0, 0}));
            parts.push_back(
                Part(root, "Warhead", Shape::Cone, {0.2f, 0.3f, 0.2f}, {0, 0.1f, 0.72f}, metal, {90, 0, 0}));
            parts.push_back(Part(root, "Grip", Shape::Box, {0.08f, 0.22f, 0.12f}, {0, -0.12f, -0.1f}, metal));
            break;
    }
    // The metal parts are listed too, not just those in the body colour. For gun 3 the material is
    // named "gun3_skin" and gunNum is "3".
    if (gun.skin) {
        auto* variant = root->AddComponent<WeaponVariant>();
        variant->gunsMaterial = {"gun" + std::to_string(g) + "_skin", gun.skinColor};
        variant->gunNum = std::to_string(g);
        for (GameObject* p : parts) variant->mesh.push_back(p->GetComponent<engine::MeshRenderer>());
    }
    return root;
}

// Each figure is a part's centre plus or minus half its length, so a changed part in BuildGunModel
// needs its span changed here. The rifle's rear is the stock, -0.6 - 0.175 = -0.775, and its front
// the barrel, 0.65 + 0.25 = 0.9.
engine::Vec2 GunModelSpan(int index) {
    // The rearmost and foremost ends of the parts BuildGunModel lays along z.
    switch (catalogue::GunAt(Clamp(index, 0, catalogue::GunCount() - 1)).ammo) {
        case Ammo::Pistol: return {-0.25f, 0.25f};  // the slide
        case Ammo::Rifle: return {-0.775f, 0.9f};   // stock to barrel
        case Ammo::Shotgun: return {-0.5f, 0.8f};   // body to barrels
        case Ammo::Sniper: return {-0.65f, 1.15f};  // body to barrel
        case Ammo::Rocket: return {-0.6f, 0.87f};   // tube to warhead
    }
    // Reached only for an ammunition value outside the cases above, for which BuildGunModel adds
    // no parts.
    return {-0.5f, 0.5f};
}

PlayerSelectionManager* AddPlayerSelection(GameObject* holder, GameObject* rootObject, GameObject* victorySpot,
                                           engine::Animator* animator) {
    // Holds back the manager's Awake until the lists below are filled, since Awake picks the model
    // from them.
    engine::World::BuildScope scope(engine::World::Current());
    auto* selection = holder->AddComponent<PlayerSelectionManager>();
    selection->rootObject = rootObject;
    selection->animator = animator;
    VictoryShowcase::figures.Connect(selection);
    // Both lists grow in the same pass, so one character index fits both. The rigs in `avatars`
    // are left for the caller to fill.
    for (int c = 0; c < catalogue::CharacterCount(); ++c) {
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
