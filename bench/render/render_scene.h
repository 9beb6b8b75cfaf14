// A level-like scene for the renderer's benchmark: ground, obstacles, a player with a gun, a
// ring of monsters (each a group of shapes), a boss, a guide line, pick-ups and a HUD canvas.
#pragma once

#include <cmath>
#include <string>

#include "platform/core/camera.h"
#include "platform/core/renderers.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

namespace bench_scene {

using namespace engine;

// Each call adds another MeshRenderer, so one object can carry several shapes, as the car does
// with its body and cabin. `offset` moves the shape away from the object's origin, which lets a
// figure keep its origin at the feet.
inline MeshRenderer* AddShape(GameObject* o, Shape s, Vec3 size, Color c, Vec3 offset = Vec3(0.0f)) {
    auto* m = o->AddComponent<MeshRenderer>();
    m->shape = s;
    m->size = size;
    m->offset = offset;
    m->material.color = c;
    return m;
}

inline GameObject* Part(World& w, GameObject* parent, const char* name, Vec3 at, Shape s, Vec3 size, Color c) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform.localPosition = at;
    AddShape(o, s, size, c);
    return o;
}

// A monster: body, head, two eyes, two arms, two horns (8 shapes).
inline GameObject* Monster(World& w, Vec3 at, float scale, Color skin) {
    GameObject* m = w.CreateObject("Monster");
    m->tag = "Enemy";
    m->transform.localPosition = at;
    m->transform.localScale = Vec3(scale);
    // The offset is half the body's 1.6 height, so the body spans 0 to 1.6 and the monster's
    // origin is at its feet. Callers can therefore place it at y = 0.
    AddShape(m, Shape::Capsule, {0.9f, 1.6f, 0.9f}, skin, {0, 0.8f, 0});
    Part(w, m, "Head", {0, 1.85f, 0}, Shape::Sphere, Vec3(0.75f), skin);
    // The eyes sit at positive z, so the face points along +z, the side LookAt has to turn towards
    // the player. They lie about 0.37 from the head's centre, right at the surface of a sphere
    // 0.75 across; a smaller z would sink them into the head.
    Part(w, m, "EyeL", {-0.16f, 1.95f, 0.32f}, Shape::Sphere, Vec3(0.16f), Color{1, 0.9f, 0.2f, 1});
    Part(w, m, "EyeR", {0.16f, 1.95f, 0.32f}, Shape::Sphere, Vec3(0.16f), Color{1, 0.9f, 0.2f, 1});
    Part(w, m, "ArmL", {-0.6f, 1.0f, 0.1f}, Shape::Box, {0.22f, 0.9f, 0.22f}, skin);
    Part(w, m, "ArmR", {0.6f, 1.0f, 0.1f}, Shape::Box, {0.22f, 0.9f, 0.22f}, skin);
    Part(w, m, "HornL", {-0.2f, 2.3f, 0}, Shape::Cone, {0.14f, 0.35f, 0.14f}, Color{0.95f, 0.9f, 0.8f, 1});
    Part(w, m, "HornR", {0.2f, 2.3f, 0}, Shape::Cone, {0.14f, 0.35f, 0.14f}, Color{0.95f, 0.9f, 0.8f, 1});
    return m;
}

// Using one point as both anchor and pivot makes `pos` the gap between matching points of parent
// and widget. With anchor 1 the offset must be negative to move inwards, with anchor 0 positive.
// As the anchor is a single point, sizeDelta is the full size.
inline void Widget(GameObject* o, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchor(anchor);
    rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
}

inline Image* AddImage(GameObject* o, std::string sprite, Color c) {
    auto* img = o->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = c;
    return img;
}

// Sets only the text's own fields. The rectangle it is laid out in comes from Widget or Stretch,
// called on the same object beforehand.
inline Text* AddText(GameObject* o, std::string text, int size, Color c, TextAnchor a = TextAnchor::MiddleCenter,
                     bool bold = false) {
    auto* t = o->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = c;
    t->alignment = a;
    t->bold = bold;
    return t;
}

// `monsters` groups in a ring around the player, facing it.
inline void Build(World& w, int monsters) {
    // Nothing is cleared first, so building twice into one world doubles the scene. Only the ring
    // depends on `monsters`; the rest is the same for every count, so a difference in cost between
    // counts comes from the ring.
    GameObject* sun = w.CreateObject("Sun");
    sun->transform.SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 1.0f;

    GameObject* ground = w.CreateObject("Ground");
    // Half the 0.1 thickness below zero puts the top face at y = 0, the level on which the figures
    // and wheels stand.
    ground->transform.localPosition = {0, -0.05f, 0};
    AddShape(ground, Shape::Box, {120, 0.1f, 120}, Color{0.42f, 0.62f, 0.3f, 1});
    const Color rock{0.55f, 0.52f, 0.5f, 1};
    for (int i = 0; i < 12; ++i) {
        // Steps of 0.52 radians, just under 30 degrees, spread the 12 obstacles over almost a full
        // turn. The distance cycles through 18, 24 and 30.
        const float a = i * 0.52f;
        GameObject* o = w.CreateObject("Obstacle");
        o->transform.localPosition = {std::cos(a) * (18.0f + i % 3 * 6.0f), 1.0f, std::sin(a) * (18.0f + i % 3 * 6.0f)};
        o->transform.SetEulerAngles({0, i * 23.0f, 0});
        // The centre stays at y = 1 while the height runs from 2 to 5, so taller obstacles reach
        // into the ground: at i = 3 the box spans -1.5 to 3.5. None floats, as the lowest height,
        // 2, just touches y = 0.
        AddShape(o, i % 2 ? Shape::Box : Shape::Cylinder, {2.5f, 2.0f + i % 4, 2.5f}, rock);
    }
    // Cars and a civilian.
    GameObject* car = w.CreateObject("Car");
    car->transform.localPosition = {-7, 0, 9};
    car->transform.SetEulerAngles({0, 30, 0});
    AddShape(car, Shape::Box, {1.8f, 0.7f, 4.0f}, Color{0.85f, 0.15f, 0.15f, 1}, {0, 0.55f, 0});
    // The cabin starts at 0.85 and the body ends at 0.9, so the two overlap slightly and leave no
    // gap.
    AddShape(car, Shape::Box, {1.6f, 0.6f, 2.0f}, Color{0.7f, 0.85f, 0.95f, 1}, {0, 1.15f, -0.3f});
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.3f}) {
            GameObject* wheel = Part(w, car, "Wheel", {x, 0.35f, z}, Shape::Cylinder, {0.7f, 0.25f, 0.7f},
                                     Color{0.1f, 0.1f, 0.1f, 1});
            // The cylinder stands upright by default, 0.25 tall and 0.7 across. A quarter turn
            // about z lays its axis across the car, and the centre at 0.35 then rests the rim on
            // the ground.
            wheel->transform.SetLocalEulerAngles({0, 0, 90});
        }
    GameObject* civ = w.CreateObject("Civilian");
    civ->transform.localPosition = {6, 0, 10};
    AddShape(civ, Shape::Capsule, {0.6f, 1.7f, 0.6f}, Color{0.2f, 0.5f, 0.9f, 1}, {0, 0.85f, 0});
    Part(w, civ, "Head", {0, 1.9f, 0}, Shape::Sphere, Vec3(0.45f), Color{0.95f, 0.8f, 0.65f, 1});

    // No position is set, so the player stays at the origin. The ring's centre and the LookAt
    // targets below are written as the origin too; moving the player means changing them as well.
    GameObject* player = w.CreateObject("Player");
    player->tag = "Player";
    AddShape(player, Shape::Capsule, {0.7f, 1.8f, 0.7f}, Color{0.2f, 0.3f, 0.6f, 1}, {0, 0.9f, 0});
    Part(w, player, "Head", {0, 1.95f, 0}, Shape::Sphere, Vec3(0.5f), Color{0.96f, 0.8f, 0.66f, 1});
    Part(w, player, "Gun", {0.35f, 1.3f, 0.55f}, Shape::Box, {0.12f, 0.18f, 0.8f}, Color{0.2f, 0.2f, 0.22f, 1});

    const Color skins[] = {{0.35f, 0.65f, 0.25f, 1}, {0.55f, 0.3f, 0.7f, 1}, {0.8f, 0.35f, 0.15f, 1}};
    for (int i = 0; i < monsters; ++i) {
        // The product is a float before the division, so the angle does not collapse to whole
        // steps. Angle 0 lies on +z, ahead of the camera. With 20 monsters the step is 18 degrees,
        // so i = 5 lands at a quarter turn with r = 9, that is at (9, 0, 0).
        const float a = 6.2831853f * i / std::max(monsters, 1);
        // Five distances, 9 to 19, take turns. With 1000 monsters each holds 200, and neighbours
        // at distance 9 are only about 0.28 apart, so the groups overlap heavily.
        const float r = 9.0f + (i % 5) * 2.5f;
        GameObject* m = Monster(w, {std::sin(a) * r, 0, std::cos(a) * r}, 1.0f, skins[i % 3]);
        // Must follow the placement, as the direction depends on where the monster stands. The
        // target has the same height as the feet, so the monster turns without tilting.
        m->transform.LookAt({0, 0, 0});
    }
    // Comes on top of the requested count: Build(w, 20) makes 21 monster groups, 168 monster
    // shapes. The name is replaced afterwards, but the "Enemy" tag from Monster stays.
    GameObject* boss = Monster(w, {0, 0, 16}, 2.2f, Color{0.7f, 0.1f, 0.15f, 1});
    boss->name = "Boss";
    boss->transform.LookAt({0, 0, 0});
    GameObject* label = w.CreateObject("BossName", boss);
    // In the boss's scaled space this is 2.9 * 2.2 = 6.38 above the ground, clear of the horns,
    // which end near 2.48 * 2.2 = 5.45.
    label->transform.localPosition = {0, 2.9f, 0};
    auto* wt = label->AddComponent<WorldText>();
    wt->text = "Boss";
    wt->color = Color{1, 0.3f, 0.3f, 1};
    wt->size = 0.4f;

    GameObject* guide = w.CreateObject("GuideLine");
    auto* line = guide->AddComponent<LineRenderer>();
    // Raised 0.05 above the ground's top face, so the line does not fight with it for the same
    // depth.
    line->SetPositions({{0, 0.05f, 0}, {3, 0.05f, 4}, {4, 0.05f, 9}, {8, 0.05f, 12}});
    line->width = 0.35f;
    line->material.color = Color{1, 0.85f, 0.2f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        GameObject* coin = w.CreateObject("Coin");
        coin->transform.localPosition = {-3.0f + i * 1.5f, 0.8f, 5};
        auto* s = coin->AddComponent<SpriteRenderer>();
        s->sprite = "coin";
        s->size = {0.8f, 0.8f};
    }
    GameObject* box = w.CreateObject("LootBox");
    box->transform.localPosition = {3, 0.4f, 3};
    AddShape(box, Shape::Box, Vec3(0.8f), Color{0.6f, 0.38f, 0.17f, 1});
    GameObject* letter = w.CreateObject("Letter");
    letter->transform.localPosition = {-4, 1.0f, 3};
    auto* lt = letter->AddComponent<WorldText>();
    lt->text = "A";
    lt->color = Color{0.2f, 0.9f, 1, 1};
    lt->size = 1.0f;

    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 4.5f, -6.5f};
    // From behind and above the player the view drops 3 over a distance of 10.5, about 16 degrees.
    // The position has to be set first, as the aim is taken from it.
    cam->transform.LookAt({0, 1.5f, 4});
    cam->AddComponent<Camera>();

    // ---- the HUD
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* top = w.CreateObject("TopBar", canvas);
    // The fixed width equals the 1280 pixels of the benchmark's frame; a different frame width
    // would need this number looked at too.
    Widget(top, {0, 0}, {0, 0}, {1280, 70});
    AddImage(top, "", Color{0, 0, 0, 0.35f});
    GameObject* coinIcon = w.CreateObject("CoinIcon", top);
    Widget(coinIcon, {0, 0.5f}, {20, 0}, {48, 48});
    AddImage(coinIcon, "coin", Color{1, 1, 1, 1});
    GameObject* coins = w.CreateObject("Coins", top);
    // The icon covers 20 to 68 from the bar's edge, so starting at 76 leaves a gap of 8.
    Widget(coins, {0, 0.5f}, {76, 0}, {200, 48});
    AddText(coins, "1 250", 30, Color{1, 1, 1, 1}, TextAnchor::MiddleLeft, true);
    GameObject* kills = w.CreateObject("Kills", top);
    Widget(kills, {0.5f, 0.5f}, {0, 0}, {400, 48});
    AddText(kills, "Kills 3 / 20", 30, Color{1, 1, 1, 1}, TextAnchor::MiddleCenter, true);

    GameObject* health = w.CreateObject("HealthBack", canvas);
    Widget(health, {0, 1}, {20, -20}, {320, 28});
    AddImage(health, "", Color{0.1f, 0.1f, 0.1f, 0.6f});
    GameObject* fill = w.CreateObject("HealthFill", health);
    fill->AddComponent<RectTransform>()->Stretch(3);
    auto* hf = AddImage(fill, "", Color{0.3f, 0.85f, 0.3f, 1});
    hf->fillMethod = FillMethod::Horizontal;
    hf->fillAmount = 0.7f;

    GameObject* gun = w.CreateObject("GunIcon", canvas);
    Widget(gun, {1, 1}, {-40, -150}, {240, 120});
    AddImage(gun, "gun_1", Color{1, 1, 1, 1})->preserveAspect = true;
    GameObject* reload = w.CreateObject("Reload", gun);
    // Deliberately outside its parent: from -70 and 64 wide it ends at -6, beside the gun picture
    // instead of over it.
    Widget(reload, {0, 0}, {-70, 20}, {64, 64});
    auto* rf = AddImage(reload, "circle", Color{1, 0.8f, 0.2f, 0.9f});
    rf->fillMethod = FillMethod::Radial360;
    rf->fillAmount = 0.6f;

    GameObject* fire = w.CreateObject("FireButton", canvas);
    Widget(fire, {1, 1}, {-60, -20}, {200, 110});
    AddImage(fire, "button", Color{0.9f, 0.25f, 0.2f, 0.95f});
    fire->AddComponent<Button>();
    GameObject* fireLabel = w.CreateObject("Label", fire);
    fireLabel->AddComponent<RectTransform>()->Stretch();
    AddText(fireLabel, "FIRE", 34, Color{1, 1, 1, 1}, TextAnchor::MiddleCenter, true);

    GameObject* portrait = w.CreateObject("Portrait", canvas);
    Widget(portrait, {0, 0}, {20, 90}, {96, 96});
    AddImage(portrait, "character_2", Color{1, 1, 1, 1});
    GameObject* bossPic = w.CreateObject("BossPortrait", canvas);
    Widget(bossPic, {1, 0}, {-20, 90}, {96, 96});
    AddImage(bossPic, "boss_0", Color{1, 1, 1, 1});
    for (int i = 0; i < 3; ++i) {
        GameObject* star = w.CreateObject("Star", canvas);
        // The middle star is centred; 52-wide stars at a spacing of 60 leave gaps of 8.
        Widget(star, {0.5f, 0}, {-60.0f + i * 60.0f, 90}, {52, 52});
        AddImage(star, i < 2 ? "star" : "star_empty", Color{1, 1, 1, 1});
    }
    GameObject* bar = w.CreateObject("Scrollbar", canvas);
    Widget(bar, {1, 0.5f}, {-10, -40}, {16, 240});
    AddImage(bar, "", Color{0, 0, 0, 0.3f});
    auto* sb = bar->AddComponent<Scrollbar>();
    sb->direction = ScrollbarDirection::TopToBottom;
    sb->size = 0.3f;
    sb->SetValue(0.4f);
}

}  // namespace bench_scene
