/*
 * Paints the game's gun, banner and portrait pictures in code. RegisterGamePictures gives
 * SpriteArt a name and a drawing function for each catalogue entry; the function, when run, looks
 * its entry up, paints shapes on a Painter and returns the finished picture. Coordinates are
 * fractions of the picture's width with y running down, and boxes are given as centre and half
 * size. Later fills lie over earlier ones, so the order of the paint calls decides what hides
 * what.
 */
#include "scenes/game_pictures.h"

#include <algorithm>
#include <vector>

#include "menu/character_figure.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_art.h"
#include "platform/render/sprite_shapes.h"
#include "profile/game_catalogue.h"

namespace scenes {
namespace {

using catalogue::GunPaint;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::render::BoxAt;
using engine::render::CircleAt;
using engine::render::Line;
using engine::render::Painter;
using engine::render::Picture;
using engine::render::Poly;
using engine::render::Rgb;
using engine::render::Sdf;
using engine::render::Shade;
using engine::render::Turned;
using engine::render::sdf::Circle;

constexpr int kPortraitSize = 128;
const Color kRed{0.9f, 0.18f, 0.18f, 1.0f};

// ---------------------------------------------------------------- guns (2:1, y runs 0..0.5)

void Pistol(Painter& p, const GunPaint& c) {
    p.Fill(Poly({{.3f, .2f}, {.46f, .2f}, {.42f, .45f}, {.25f, .45f}}), c.wood);
    // Taking the larger of the two distances intersects the disc with the half plane below y .22,
    // so the trigger guard is a cut circle: the disc spans .19 to .31 and its top .03 is removed
    // where the slide sits.
    p.Stroke([](Vec2 q) { return std::max(Circle(q, {.5f, .25f}, .06f), .22f - q.y); }, .025f, c.body);
    // The last two numbers are the gradient's top and bottom, here the box's own edges: .16 - .06
    // = .1 and .16 + .06 = .22. If the box moves, they must move with it.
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
    // Painted after the body and barrel because it bridges them: the body ends at .47 + .21 = .68,
    // the barrel starts at .84 - .13 = .71, and this box spans .61 to .75.
    p.Fill(BoxAt({.68f, .2f}, {.07f, .035f}, .01f), c.wood);
    p.Fill(BoxAt({.95f, .16f}, {.008f, .03f}), c.body);
}

void Shotgun(Painter& p, const GunPaint& c) {
    p.Fill(Poly({{.24f, .17f}, {.24f, .27f}, {.03f, .34f}, {.03f, .19f}}), c.wood);
    p.Fill(Poly({{.3f, .24f}, {.37f, .24f}, {.34f, .36f}, {.27f, .36f}}), c.wood);
    p.FillGradient(BoxAt({.35f, .205f}, {.11f, .05f}, .01f), c.accent, c.body, .15f, .26f);
    p.Fill(BoxAt({.67f, .185f}, {.31f, .022f}, .01f), c.body);
    p.Fill(BoxAt({.63f, .232f}, {.25f, .017f}, .01f), Shade(c.body, .8f));
    // Comes after the tube, which spans .38 to .88 and would otherwise run across this grip.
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
    // The warhead starts at x .84, exactly where the tube ends (.47 + .37); it stays red whatever
    // the gun's palette.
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

// The banner behind a gun's name on the gun screen: a dark ribbon trimmed in the gun's own
// colour, its ends folded back.
Picture GunBanner(const catalogue::Gun& gun) {
    Painter p(256, 56);  // y runs 0..0.22
    const Color band = Rgb(.16f, .13f, .3f), trim = gun.picture.accent;
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors one tail about the middle: for side 1 the inner end is .84, the outer .99 and
        // the notch .94; for side -1 they are .16, .01 and .06. The ribbon painted later reaches
        // from .1 to .9 and hides the inner ends.
        const float x = .5f + side * .42f, in = .5f + side * .34f, out = .5f + side * .49f;
        p.Fill(Poly({{in, .05f}, {out, .05f}, {x + side * .02f, .115f}, {out, .18f}, {in, .18f}}), Shade(band, .7f));
        p.Fill(Poly({{in, .16f}, {in, .2f}, {in + side * .05f, .16f}}), Shade(band, .45f));
    }
    const Sdf ribbon = BoxAt({.5f, .105f}, {.4f, .085f}, .012f);
    p.FillGradient(ribbon, Shade(band, 1.5f), band, .02f, .19f);
    p.Stroke(BoxAt({.5f, .105f}, {.385f, .07f}, .008f), .006f, trim);
    return p.Finish();
}

// ---------------------------------------------------------------- portraits

// A part of a figure as the portrait sees it: from the front, x to the right, y up.
// Parts turn only about the line of sight (as the arms do).
Sdf FrontView(const showcase::FigurePart& part, Vec2 centre, float scale) {
    const Vec2 half = Vec2(part.size.x, part.size.y) * (0.5f * scale);
    Sdf shape;
    switch (part.shape) {
        case engine::Shape::Sphere:
            shape = [centre, half](Vec2 q) {  // an ellipse, near enough for the rounder parts
                const Vec2 d = (q - centre) / half;
                // Zero on the ellipse's edge and negative inside. Multiplying by the smaller half
                // turns the unit-circle value back into picture units, approximately; both halves
                // must be non-zero.
                return (glm::length(d) - 1.0f) * std::min(half.x, half.y);
            };
            break;
        case engine::Shape::Capsule: shape = BoxAt(centre, half, std::min(half.x, half.y)); break;
        case engine::Shape::Cone:
            shape = Poly({{centre.x, centre.y - half.y}, centre + half, {centre.x - half.x, centre.y + half.y}});
            break;
        default: shape = BoxAt(centre, half); break;
    }
    // The model turns anticlockwise about z as seen from the front, as the picture does.
    return part.euler.z != 0.0f ? Turned(shape, centre, part.euler.z) : shape;
}

// The character's bust, painted from the very parts its model is built of, nearest last.
Picture Portrait(const catalogue::Character& character) {
    constexpr float kTop = 2.22f;   // the model's height at the picture's top edge
    constexpr float kSpan = 1.05f;  // model units across the picture
    Painter p(kPortraitSize);
    p.FillGradient(BoxAt({.5f, .5f}, {.5f, .5f}, .12f), Rgb(.36f, .42f, .6f), Rgb(.14f, .15f, .26f));
    p.Fill(CircleAt({.5f, .42f}, .36f), Rgb(1, 1, 1, .08f));
    std::vector<showcase::FigurePart> parts = showcase::CharacterFigure(showcase::LookOf(character));
    // Painting goes from back to front, so larger z must come last; the stable sort keeps parts of
    // equal z in the figure's own order.
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.at.z < b.at.z; });
    const Sdf frame = BoxAt({.5f, .5f}, {.5f, .5f}, .12f);
    for (const showcase::FigurePart& part : parts) {
        // Model height 2.22 lands on y 0 and 2.22 - 1.05 = 1.17 on y 1, so lower parts fall
        // outside the picture; model x 0 lands in the middle.
        const Vec2 centre{.5f + part.at.x / kSpan, (kTop - part.at.y) / kSpan};
        const Sdf view = FrontView(part, centre, 1.0f / kSpan);
        // The larger distance is the intersection, so parts and their outlines stop at the rounded
        // frame instead of spilling past it.
        const Sdf inFrame = [view, frame](Vec2 q) { return std::max(view(q), frame(q)); };
        const float h = part.size.y * .5f / kSpan;
        p.FillGradient(inFrame, Shade(part.color, 1.12f), Shade(part.color, .82f), centre.y - h, centre.y + h);
        p.Stroke(inFrame, .008f, Shade(part.color, .55f));
    }
    return p.Finish();
}

}  // namespace

void RegisterGamePictures() {
    using engine::render::SpriteArt;
    // Each function keeps the index by value, since the loop variable is gone if it runs later,
    // and fetches the gun itself when drawing.
    for (int g = 0; g < catalogue::GunCount(); ++g)
        SpriteArt::Register(catalogue::GunPicture(g), [g] { return GunPicture(catalogue::GunAt(g)); });
    for (int g = 0; g < catalogue::GunCount(); ++g)
        SpriteArt::Register(catalogue::GunPicture(g) + "_banner", [g] { return GunBanner(catalogue::GunAt(g)); });
    for (int c = 0; c < catalogue::CharacterCount(); ++c)
        SpriteArt::Register(catalogue::CharacterPicture(c), [c] { return Portrait(catalogue::CharacterAt(c)); });
    // The celebrations show what they celebrate.
    SpriteArt::Register("gun_unlocked", [] { return GunPicture(catalogue::GunAt(1)); });
    // Index 1 is the second entry, so both celebrations need at least two in the catalogue.
    SpriteArt::Register("hero_unlocked", [] { return Portrait(catalogue::CharacterAt(1)); });
}

}  // namespace scenes
