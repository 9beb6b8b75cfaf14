#include "scenes/game_pictures.h"

#include <algorithm>
#include <vector>

#include "platform/render/painter.h"
#include "platform/render/sprite_art.h"
#include "profile/game_catalogue.h"

namespace scenes {
namespace {

using catalogue::GunPaint;
using engine::Color;
using engine::Vec2;
using engine::render::Painter;
using engine::render::Picture;
using engine::render::Sdf;
using engine::render::sdf::Box;
using engine::render::sdf::Circle;
using engine::render::sdf::Polygon;
using engine::render::sdf::Segment;

constexpr int kPortraitSize = 128;
const Color kDark{0.12f, 0.12f, 0.14f, 1.0f};
const Color kRed{0.9f, 0.18f, 0.18f, 1.0f};

Color Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Sdf Poly(std::vector<Vec2> pts) {
    return [pts = std::move(pts)](Vec2 p) { return Polygon(p, pts); };
}
Sdf CircleAt(Vec2 c, float r) {
    return [c, r](Vec2 p) { return Circle(p, c, r); };
}
Sdf BoxAt(Vec2 c, Vec2 half, float cr = 0.0f) {
    return [c, half, cr](Vec2 p) { return Box(p, c, half, cr); };
}
Sdf Line(Vec2 a, Vec2 b, float r) {
    return [a, b, r](Vec2 p) { return Segment(p, a, b, r); };
}

// ---------------------------------------------------------------- guns (2:1, y runs 0..0.5)

void Pistol(Painter& p, const GunPaint& c) {
    p.Fill(Poly({{.3f, .2f}, {.46f, .2f}, {.42f, .45f}, {.25f, .45f}}), c.wood);
    p.Stroke([](Vec2 q) { return std::max(Circle(q, {.5f, .25f}, .06f), .22f - q.y); }, .025f, c.body);
    p.FillGradient(BoxAt({.52f, .16f}, {.3f, .06f}, .015f), c.accent, c.body, .1f, .22f);
    p.Fill(BoxAt({.84f, .17f}, {.03f, .035f}), Shade(c.body, .7f));
    p.Fill(BoxAt({.3f, .1f}, {.02f, .015f}), c.body);
}

void Rifle(Painter& p, const GunPaint& c) {
    p.Fill(Poly({{.27f, .15f}, {.27f, .27f}, {.04f, .34f}, {.04f, .19f}}), c.wood);
    p.Fill(Poly({{.48f, .24f}, {.57f, .24f}, {.62f, .42f}, {.53f, .44f}}), c.body);
    p.Fill(Poly({{.35f, .24f}, {.42f, .24f}, {.39f, .37f}, {.32f, .37f}}), c.body);
    p.FillGradient(BoxAt({.47f, .2f}, {.21f, .055f}, .01f), c.accent, c.body, .14f, .26f);
    p.Fill(BoxAt({.84f, .19f}, {.13f, .014f}), c.body);
    p.Fill(BoxAt({.68f, .2f}, {.07f, .035f}, .01f), c.wood);
    p.Fill(BoxAt({.95f, .16f}, {.008f, .03f}), c.body);
}

void Shotgun(Painter& p, const GunPaint& c) {
    p.Fill(Poly({{.24f, .17f}, {.24f, .27f}, {.03f, .34f}, {.03f, .19f}}), c.wood);
    p.Fill(Poly({{.3f, .24f}, {.37f, .24f}, {.34f, .36f}, {.27f, .36f}}), c.wood);
    p.FillGradient(BoxAt({.35f, .205f}, {.11f, .05f}, .01f), c.accent, c.body, .15f, .26f);
    p.Fill(BoxAt({.67f, .185f}, {.31f, .022f}, .01f), c.body);
    p.Fill(BoxAt({.63f, .232f}, {.25f, .017f}, .01f), Shade(c.body, .8f));
    p.Fill(BoxAt({.68f, .235f}, {.08f, .03f}, .01f), c.wood);
}

void Sniper(Painter& p, const GunPaint& c) {
    p.Fill(Poly({{.22f, .19f}, {.3f, .19f}, {.3f, .28f}, {.02f, .33f}, {.02f, .22f}, {.12f, .2f}}), c.wood);
    p.Fill(Poly({{.33f, .25f}, {.39f, .25f}, {.36f, .36f}, {.3f, .36f}}), c.body);
    p.FillGradient(BoxAt({.42f, .225f}, {.13f, .04f}, .01f), c.accent, c.body, .18f, .27f);
    p.Fill(BoxAt({.75f, .215f}, {.23f, .011f}), c.body);
    p.Fill(BoxAt({.45f, .115f}, {.14f, .03f}, .02f), Shade(c.body, .8f));
    p.Fill(BoxAt({.3f, .115f}, {.02f, .038f}, .01f), c.accent);
    p.Fill(BoxAt({.6f, .115f}, {.02f, .038f}, .01f), c.accent);
    p.Fill(BoxAt({.45f, .16f}, {.05f, .02f}), c.body);
    p.Fill(Line({.8f, .23f}, {.76f, .36f}, .008f), c.body);
    p.Fill(Line({.8f, .23f}, {.85f, .36f}, .008f), c.body);
}

void Rocket(Painter& p, const GunPaint& c) {
    p.Fill(Poly({{.36f, .27f}, {.44f, .27f}, {.42f, .39f}, {.34f, .39f}}), c.body);
    p.Fill(Poly({{.56f, .27f}, {.62f, .27f}, {.62f, .35f}, {.56f, .35f}}), c.body);
    p.FillGradient(BoxAt({.47f, .2f}, {.37f, .07f}, .02f), c.wood, Shade(c.wood, .7f), .13f, .27f);
    p.Fill(BoxAt({.12f, .2f}, {.03f, .085f}, .01f), c.body);
    p.Fill(BoxAt({.5f, .2f}, {.05f, .072f}), c.accent);
    p.Fill(Poly({{.84f, .14f}, {.98f, .2f}, {.84f, .26f}}), kRed);
    p.Fill(BoxAt({.4f, .11f}, {.05f, .025f}), c.body);
}

// A gun's picture: its ammunition kind's silhouette in its own palette.
Picture GunPicture(const catalogue::Gun& gun) {
    Painter p(256, 128);
    const GunPaint& c = gun.picture;
    switch (gun.ammo) {
        case catalogue::Ammo::Pistol: Pistol(p, c); break;
        case catalogue::Ammo::Rifle: Rifle(p, c); break;
        case catalogue::Ammo::Shotgun: Shotgun(p, c); break;
        case catalogue::Ammo::Sniper: Sniper(p, c); break;
        case catalogue::Ammo::Rocket: Rocket(p, c); break;
    }
    return p.Finish();
}

// ---------------------------------------------------------------- portraits

struct Look {
    Color bg, skin, hair, shirt;
    int hairStyle;
};

Picture Portrait(const catalogue::Portrait& look) {
    const Look k{look.background, look.skin, look.hair, look.shirt, look.hairStyle};
    Painter p(kPortraitSize);
    p.FillGradient(BoxAt({.5f, .5f}, {.5f, .5f}, .12f), Shade(k.bg, 1.15f), Shade(k.bg, .75f));
    if (k.hairStyle == 1) p.Fill(BoxAt({.5f, .56f}, {.24f, .22f}, .08f), k.hair);  // hair behind the head
    p.Fill([](Vec2 q) { return std::max(Circle(q, {.5f, 1.08f}, .42f), q.y - 1.0f); }, k.shirt);
    p.Fill(BoxAt({.5f, .7f}, {.07f, .06f}), Shade(k.skin, .85f));
    p.Fill(CircleAt({.5f, .45f}, .22f), k.skin);
    switch (k.hairStyle) {
        case 0:
        case 1: p.Fill([](Vec2 q) { return std::max(Circle(q, {.5f, .43f}, .235f), q.y - .36f); }, k.hair); break;
        case 2:
            p.Fill([](Vec2 q) { return std::max(Circle(q, {.5f, .42f}, .24f), q.y - .33f); }, k.hair);
            p.Fill(BoxAt({.62f, .33f}, {.18f, .03f}, .02f), k.hair);
            break;
        case 3:
            p.Fill([](Vec2 q) { return std::max(Circle(q, {.5f, .44f}, .26f), q.y - .38f); }, Rgb(.35f, .42f, .28f));
            p.Fill(BoxAt({.5f, .38f}, {.27f, .025f}, .01f), Rgb(.28f, .34f, .22f));
            break;
        case 4: p.Fill(BoxAt({.5f, .22f}, {.05f, .1f}, .03f), k.hair); break;
        default: break;
    }
    p.Fill(CircleAt({.42f, .46f}, .025f), kDark);
    p.Fill(CircleAt({.58f, .46f}, .025f), kDark);
    p.Fill(Line({.45f, .56f}, {.55f, .56f}, .012f), Shade(k.skin, .6f));
    return p.Finish();
}

}  // namespace

void RegisterGamePictures() {
    using engine::render::SpriteArt;
    for (int g = 0; g < catalogue::GunCount(); ++g)
        SpriteArt::Register(catalogue::GunPicture(g), [g] { return GunPicture(catalogue::GunAt(g)); });
    for (int c = 0; c < catalogue::CharacterCount(); ++c)
        SpriteArt::Register(catalogue::CharacterPicture(c),
                            [c] { return Portrait(catalogue::CharacterAt(c).portrait); });
    // The celebrations show what they celebrate.
    SpriteArt::Register("gun_unlocked", [] { return GunPicture(catalogue::GunAt(1)); });
    SpriteArt::Register("hero_unlocked", [] { return Portrait(catalogue::CharacterAt(1).portrait); });
}

}  // namespace scenes
