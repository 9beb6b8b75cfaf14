/*
 * Draws sprites in code and finds them by name. A drawing function opens a Painter, lays down
 * shapes from back to front and returns the finished Picture; a few fill or trim the pixels by
 * hand. Shapes are distance functions, negative inside, so min joins two of them and max keeps
 * what they share. Registry maps names to drawing functions and is the one state shared by Draw,
 * Register and Names. Numbered boss names and the "icon_" prefix are worked out in Draw and are
 * not entries of the map.
 */
#include "platform/render/sprite_art.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/render/painter.h"
#include "platform/render/sprite_shapes.h"

namespace engine::render {
namespace {

using sdf::Box;
using sdf::Circle;
using sdf::Polygon;
using sdf::Segment;
using sdf::Turn;

// Side of a normal icon in pixels. Coordinates in the drawing functions are fractions of the
// picture's longer side with y growing downwards, so this number sets the resolution and not the
// layout.
constexpr int kIcon = 128;

const Color kWhite = Rgb(1, 1, 1);
const Color kDark = Rgb(0.12f, 0.12f, 0.14f);
const Color kGold = Rgb(1.0f, 0.82f, 0.2f);
const Color kRed = Rgb(0.9f, 0.18f, 0.18f);
const Color kGreen = Rgb(0.25f, 0.78f, 0.32f);

// ------------------------------------------------------------------ icons

// A coin face of radius r about c: gold, a stamped star and a glint.
void CoinFace(Painter& p, Vec2 c, float r) {
    // Every length here is a multiple of r, so the face scales as a whole: the ring at .78 r has
    // radius .359 in Coin, where r is .46, and .25 in CoinPile, where r is .32.
    p.FillGradient(CircleAt(c, r), Rgb(1, .9f, .35f), Rgb(.92f, .6f, .08f), c.y - r, c.y + r);
    p.Stroke(CircleAt(c, r * .78f), r * .087f, Rgb(.8f, .52f, .05f));
    p.Fill(Poly(sdf::StarPoints(c + Vec2(0, r * .043f), r * .435f, r * .196f)), Rgb(.85f, .56f, .06f));
    p.Fill(CircleAt(c + Vec2(-.304f, -.435f) * r, r * .152f), Rgb(1, 1, 1, .45f));
}

Picture Coin() {
    Painter p(kIcon);
    CoinFace(p, {.5f, .5f}, .46f);
    return p.Finish();
}

// A stack of coins seen from the side, bottom coin at `bottom`.
void CoinStack(Painter& p, Vec2 bottom, int coins) {
    // Goes from the bottom coin up, so each coin covers part of the one below. A coin is .11 thick
    // and the step is .085, which leaves an overlap of .025 and no gap.
    for (int i = 0; i < coins; ++i) {
        const Vec2 c = bottom - Vec2(0, .085f * i);
        const Sdf edge = BoxAt(c, {.22f, .055f}, .055f);
        p.FillGradient(edge, Rgb(1, .88f, .35f), Rgb(.85f, .55f, .08f), c.y - .055f, c.y + .055f);
        p.Stroke(edge, .014f, Rgb(.72f, .45f, .05f));
    }
}

// Many coins: two stacks and a coin leant against them, for the bigger rewards.
Picture CoinPile() {
    Painter p(kIcon);
    CoinStack(p, {.74f, .9f}, 3);
    CoinStack(p, {.27f, .9f}, 5);
    // Drawn after both stacks so that it stands in front of them.
    CoinFace(p, {.6f, .55f}, .32f);
    p.Fill(Poly(sdf::StarPoints({.14f, .18f}, .09f, .03f, 4)), Rgb(1, 1, .85f, .9f));
    return p.Finish();
}

Picture Gem() {
    Painter p(kIcon);
    const std::vector<Vec2> outline = {{.5f, .9f}, {.1f, .38f}, {.27f, .14f}, {.73f, .14f}, {.9f, .38f}};
    p.FillGradient(Poly(outline), Rgb(.45f, .95f, 1), Rgb(.1f, .45f, .9f));
    // The facets reuse corners of the outline, so they meet its edges exactly; a changed outline
    // point has to be changed here too.
    p.Fill(Poly({{.27f, .14f}, {.73f, .14f}, {.62f, .38f}, {.38f, .38f}}), Rgb(1, 1, 1, .35f));
    p.Fill(Poly({{.1f, .38f}, {.9f, .38f}, {.5f, .9f}}), Rgb(0, .1f, .4f, .25f));
    return p.Finish();
}

Picture Lock() {
    Painter p(kIcon);
    p.Fill(
        [](Vec2 q) {
            // Taking abs of the circle's distance and subtracting .05 gives a ring .1 wide. The
            // max with q.y - .45 cuts it off below y = .45, just under the body's top edge at .44,
            // so the body drawn next hides the cut ends.
            return std::max(std::abs(Circle(q, {.5f, .4f}, .19f)) - .05f, q.y - .45f);
        },
        Rgb(.7f, .72f, .76f));
    p.FillGradient(BoxAt({.5f, .66f}, {.3f, .22f}, .06f), Rgb(1, .85f, .3f), Rgb(.85f, .55f, .1f), .44f, .88f);
    p.Fill(CircleAt({.5f, .62f}, .06f), kDark);
    p.Fill(BoxAt({.5f, .71f}, {.025f, .07f}), kDark);
    return p.Finish();
}

Picture Check() {
    Painter p(kIcon);
    // The two strokes share the point (.42, .74) and are filled as one union, so the corner has no
    // seam.
    p.Fill(Union(Line({.2f, .52f}, {.42f, .74f}, .07f), Line({.42f, .74f}, {.82f, .28f}, .07f)), kGreen);
    return p.Finish();
}

Picture Close() {
    Painter p(kIcon);
    p.Fill(CircleAt({.5f, .5f}, .45f), kRed);
    p.Fill(Union(Line({.32f, .32f}, {.68f, .68f}, .06f), Line({.68f, .32f}, {.32f, .68f}, .06f)), kWhite);
    return p.Finish();
}

Picture Star(bool filled) {
    Painter p(kIcon);
    // The filled and the empty star use one outline, so exchanging the pictures does not make the
    // star move or change size.
    const Sdf star = Poly(sdf::StarPoints({.5f, .54f}, .46f, .2f));
    if (filled) {
        p.FillGradient(star, Rgb(1, .92f, .4f), Rgb(.95f, .62f, .08f));
        p.Stroke(star, .03f, Rgb(.8f, .5f, .05f));
    } else {
        p.Fill(star, Rgb(.45f, .45f, .5f, .6f));
        p.Stroke(star, .03f, Rgb(.3f, .3f, .34f));
    }
    return p.Finish();
}

Picture Arrow(float degrees) {
    Painter p(kIcon);
    // The arrow is built pointing right and then turned about the picture's centre. The names in
    // Registry count on 90 degrees turning the tip up and 270 turning it down.
    const Sdf arrow = Union(BoxAt({.38f, .5f}, {.26f, .09f}, .03f), Poly({{.56f, .22f}, {.9f, .5f}, {.56f, .78f}}));
    p.Fill(Turned(arrow, {.5f, .5f}, degrees), kWhite);
    return p.Finish();
}

Picture Exclamation() {
    Painter p(kIcon);
    p.Fill(CircleAt({.5f, .5f}, .46f), kRed);
    p.Fill(Line({.5f, .22f}, {.5f, .58f}, .065f), kWhite);
    p.Fill(CircleAt({.5f, .77f}, .07f), kWhite);
    return p.Finish();
}

Picture Spinner() {
    Painter p(kIcon);
    // Dots run clockwise from the top: i = 0 sits at (.5, .16) and i = 2 at (.84, .5). Along the
    // way the radius grows from .06 to .102 and the alpha from .2 to .9, so the ring reads as a
    // tail behind its brightest dot.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(M_PI) * 2.0f * i / 8.0f;
        const Vec2 c(.5f + .34f * std::sin(a), .5f - .34f * std::cos(a));
        p.Fill(CircleAt(c, .06f + .006f * i), Rgb(1, 1, 1, .2f + .1f * i));
    }
    return p.Finish();
}

Sdf HeartShape() {
    return [](Vec2 q) {
        const float lobes = std::min(Circle(q, {.33f, .38f}, .2f), Circle(q, {.67f, .38f}, .2f));
        // The min joins the two lobes with a triangle that starts at y = .46, inside the circles,
        // and runs down to the tip at .88.
        return std::min(lobes, Polygon(q, {{.15f, .46f}, {.85f, .46f}, {.5f, .88f}}));
    };
}

Picture Heart() {
    Painter p(kIcon);
    p.FillGradient(HeartShape(), Rgb(1, .35f, .4f), Rgb(.8f, .08f, .15f), .2f, .9f);
    p.Fill(CircleAt({.32f, .33f}, .06f), Rgb(1, 1, 1, .5f));
    return p.Finish();
}

Picture Play() {
    Painter p(kIcon);
    p.Fill(Poly({{.3f, .18f}, {.84f, .5f}, {.3f, .82f}}), kWhite);
    return p.Finish();
}

Picture Video() {
    Painter p(kIcon);
    p.Fill(BoxAt({.42f, .5f}, {.3f, .22f}, .06f), kWhite);
    // The lens starts at x = .7 while the body ends at .72, so the two overlap and no gap shows
    // between them.
    p.Fill(Poly({{.7f, .5f}, {.93f, .3f}, {.93f, .7f}}), kWhite);
    p.Fill(Poly({{.34f, .38f}, {.52f, .5f}, {.34f, .62f}}), Rgb(.15f, .55f, .95f));
    return p.Finish();
}

Picture Gift() {
    Painter p(kIcon);
    p.FillGradient(BoxAt({.5f, .64f}, {.34f, .25f}, .03f), Rgb(.95f, .25f, .35f), Rgb(.7f, .1f, .2f), .4f, .9f);
    p.Fill(BoxAt({.5f, .38f}, {.39f, .09f}, .03f), Rgb(.85f, .15f, .25f));
    // The ribbon reaches from y = .29 to .91, across lid and box, so it has to be filled after
    // both.
    p.Fill(BoxAt({.5f, .6f}, {.07f, .31f}), kGold);
    p.Stroke(CircleAt({.38f, .22f}, .09f), .05f, kGold);
    p.Stroke(CircleAt({.62f, .22f}, .09f), .05f, kGold);
    return p.Finish();
}

Picture LootBox() {
    Painter p(kIcon);
    const Color wood = Rgb(.62f, .38f, .17f);
    p.FillGradient(BoxAt({.5f, .64f}, {.4f, .24f}, .03f), wood, Shade(wood, .7f), .4f, .88f);
    // The lid is a disc cut off below y = .42, which leaves a dome from .22 down to .42. The body
    // begins at .4, so the two overlap, and the band at .42 covers the joint.
    p.Fill([](Vec2 q) { return std::max(Circle(q, {.5f, .62f}, .4f), q.y - .42f); }, Shade(wood, 1.15f));
    for (float x : {.22f, .78f}) p.Fill(BoxAt({x, .55f}, {.04f, .34f}), Rgb(.55f, .55f, .6f));
    p.Fill(BoxAt({.5f, .42f}, {.42f, .025f}), Rgb(.45f, .45f, .5f));
    p.Fill(BoxAt({.5f, .5f}, {.07f, .08f}, .02f), kGold);
    return p.Finish();
}

Picture Wheel() {
    Painter p(kIcon);
    const Color slices[] = {Rgb(.95f, .3f, .3f), Rgb(1, .75f, .2f), Rgb(.3f, .75f, .35f), Rgb(.25f, .55f, .95f)};
    // Slice i is centred i eighths clockwise from the top, where a prize of the wheel sits.
    for (int i = 0; i < 8; ++i) {
        // The half steps centre the slice on its direction: slice 0 spans -22.5 to 22.5 degrees
        // around the top.
        const float a0 = static_cast<float>(M_PI) * 2.0f * (i - 0.5f) / 8.0f;
        const float a1 = static_cast<float>(M_PI) * 2.0f * (i + 0.5f) / 8.0f;
        auto at = [](float a, float r) { return Vec2(.5f + r * std::sin(a), .5f - r * std::cos(a)); };
        // The corners lie at radius .6, well outside the wheel, so the straight outer edges are
        // removed by the trim below and the wheel comes out round. With four colours for eight
        // slices, opposite slices match.
        p.Fill(Poly({{.5f, .5f}, at(a0, .6f), at((a0 + a1) * .5f, .6f), at(a1, .6f)}), slices[i % 4]);
    }
    p.Stroke(CircleAt({.5f, .5f}, .43f), .06f, kGold);
    p.Fill(CircleAt({.5f, .5f}, .08f), kWhite);
    Picture pic = p.Finish();
    // Keep only the disc and its rim.
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const float d = Circle({(x + .5f) / pic.width, (y + .5f) / pic.height}, {.5f, .5f}, .46f);
            // Multiplying d by the width turns it into pixels: a pixel centre on the circle keeps
            // half, one half a pixel or more inside keeps everything, and one as far outside keeps
            // nothing.
            const float keep = std::clamp(0.5f - d * pic.width, 0.0f, 1.0f);
            uint8_t* px = pic.rgba.data() + (static_cast<size_t>(y) * pic.width + x) * 4;
            // Colour is scaled together with alpha, because pictures hold premultiplied colour;
            // scaling alpha alone would leave a bright fringe.
            for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(px[k] * keep);
        }
    return pic;
}

Picture Bullet() {
    Painter p(kIcon);
    p.FillGradient(BoxAt({.5f, .66f}, {.14f, .24f}, .02f), Rgb(1, .85f, .35f), Rgb(.8f, .55f, .15f));
    p.Fill(Union(CircleAt({.5f, .32f}, .14f), BoxAt({.5f, .4f}, {.14f, .04f})), Rgb(.8f, .45f, .25f));
    p.Fill(BoxAt({.5f, .86f}, {.16f, .03f}), Rgb(.7f, .5f, .15f));
    return p.Finish();
}

// Three bullets side by side: the spare bullets of a gun.
Picture Bullets() {
    Painter p(kIcon);
    for (float x : {.2f, .5f, .8f}) {
        const float k = .85f;  // of the single bullet's size
        // Maps a point of the single bullet in Bullet to the copy standing at x. For x = .2 the
        // casing's centre (.5, .66) goes to (.2, .47 + .16 * .85) = (.2, .606). The shape numbers
        // below repeat those of Bullet, so a change there has to be made here as well.
        auto at = [&](float u, float v) { return Vec2(x + (u - .5f) * k, .47f + (v - .5f) * k); };
        // The gradient's ends are mapped too, .42 and .9 being the top and bottom of the casing.
        // The widest part of a copy is .272 and the copies stand .3 apart, so neighbours do not
        // touch.
        p.FillGradient(BoxAt(at(.5f, .66f), Vec2(.14f, .24f) * k, .02f), Rgb(1, .85f, .35f), Rgb(.8f, .55f, .15f),
                       at(0, .42f).y, at(0, .9f).y);
        p.Fill(Union(CircleAt(at(.5f, .32f), .14f * k), BoxAt(at(.5f, .4f), Vec2(.14f, .04f) * k)),
               Rgb(.8f, .45f, .25f));
        p.Fill(BoxAt(at(.5f, .86f), Vec2(.16f, .03f) * k), Rgb(.7f, .5f, .15f));
    }
    return p.Finish();
}

// A tick that reads on any backdrop: a dark outline round a light stroke, so the image's
// tint colours the stroke.
Picture Tick() {
    Painter p(kIcon);
    const Vec2 a{.18f, .52f}, b{.42f, .76f}, c{.84f, .26f};
    // The same strokes at .12 lie beneath the light ones at .075, which leaves a dark border of
    // .045 on each side. Tinting multiplies colours, so a nearly black border stays dark under any
    // tint.
    p.Fill(Union(Line(a, b, .12f), Line(b, c, .12f)), Rgb(.08f, .1f, .08f, .85f));
    p.FillGradient(Union(Line(a, b, .075f), Line(b, c, .075f)), kWhite, Rgb(.82f, .85f, .82f), .2f, .85f);
    return p.Finish();
}

// A chequered flag on its pole, waving: the finish of a level.
Picture Flag() {
    Painter p(kIcon);
    // The cloth is 7 by 4 cells, so it covers x from .245 to .91 and, before waving, y from .14 to
    // .52. kLeft is also the pole's right edge, .22 + .025.
    constexpr float kCell = .095f, kLeft = .245f, kTop = .14f;
    // Cloth coordinates: the flag's rows follow the wave.
    auto cloth = [](Vec2 q) {
        // t is 0 at the pole and 1 at the free edge, and the sine makes one full wave in between.
        // The min factor fades the wave in over the first third, so the cloth stays fixed to the
        // pole.
        const float t = (q.x - kLeft) / (7 * kCell);
        return Vec2(q.x, q.y - .045f * std::sin(t * 6.2832f) * std::min(t * 3.0f, 1.0f));
    };
    const Sdf flag = [cloth](Vec2 q) {
        return Box(cloth(q), {kLeft + 3.5f * kCell, kTop + 2 * kCell}, {3.5f * kCell, 2 * kCell});
    };
    const Sdf squares = [cloth](Vec2 q) {
        const Vec2 c = cloth(q);
        // u and v count cells from the cloth's top left corner. A point at u = v = .5 is half a
        // cell from every edge, which is .0475 in picture units; its cell numbers add up to 0, so
        // it is dark and the result is -.0475.
        const float u = (c.x - kLeft) / kCell, v = (c.y - kTop) / kCell;
        const float fu = u - std::floor(u), fv = v - std::floor(v);
        // Multiplied by kCell to return from cells to picture units; otherwise the smoothing at
        // the squares' edges would have the wrong width.
        const float edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) * kCell;
        const bool dark = (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) % 2 == 0;
        return dark ? -edge : edge;
    };
    p.Fill(BoxAt({.22f, .93f}, {.13f, .03f}, .03f), Rgb(.3f, .3f, .34f));
    p.FillGradient(BoxAt({.22f, .52f}, {.025f, .42f}, .02f), Rgb(.85f, .85f, .9f), Rgb(.5f, .5f, .55f));
    p.Fill(CircleAt({.22f, .1f}, .045f), kGold);
    p.Fill(flag, kWhite);
    // The squares pattern has no end of its own; the max with flag cuts it to the cloth.
    p.Fill([flag, squares](Vec2 q) { return std::max(flag(q), squares(q)); }, kDark);
    p.Stroke(flag, .015f, Rgb(.2f, .2f, .24f));
    return p.Finish();
}

// A wooden letter tile with an A on it: the letters of a word level.
Picture Letter() {
    Painter p(kIcon);
    // The shadow is the tile's shape moved by (.03, .04) and has to come first, so that only its
    // right and lower edges remain visible.
    p.Fill(BoxAt({.53f, .54f}, {.38f, .4f}, .1f), Rgb(0, 0, 0, .3f));
    const Sdf tile = BoxAt({.5f, .5f}, {.38f, .4f}, .1f);
    p.FillGradient(tile, Rgb(1, .92f, .72f), Rgb(.88f, .68f, .4f), .1f, .9f);
    p.Stroke(tile, .025f, Rgb(.65f, .45f, .22f));
    const Color ink = Rgb(.35f, .2f, .1f);
    // At y = .57 the left leg's centre line is at x = .392, so a bar from .4 to .6 starts and ends
    // inside the legs.
    p.Fill(Union(Union(Line({.33f, .76f}, {.5f, .24f}, .055f), Line({.5f, .24f}, {.67f, .76f}, .055f)),
                 Line({.4f, .57f}, {.6f, .57f}, .045f)),
           ink);
    return p.Finish();
}

// The tile a found letter lights up on; its image tints it and the letter is text on top.
Picture LetterTile() {
    Painter p(kIcon);
    const Sdf tile = BoxAt({.5f, .5f}, {.44f, .44f}, .12f);
    // Only white and greys are used, because the image's tint multiplies them; the shading then
    // survives in whatever colour is chosen.
    p.FillGradient(tile, kWhite, Rgb(.78f, .78f, .78f));
    p.Fill(BoxAt({.5f, .28f}, {.36f, .14f}, .08f), Rgb(1, 1, 1, .35f));
    p.Stroke(tile, .03f, Rgb(.55f, .55f, .55f));
    return p.Finish();
}

// A sliding switch, lit and to the right when on, grey and to the left when off; wide
// like the buttons that show it, in its own colours.
Picture Switch(bool on) {
    // The width counts as 1, so y runs from 0 to 96 / 256 = .375.
    Painter p(256, 96);
    const float mid = .1875f;  // half the height
    // The corner radius equals the half height, which makes the ends half circles. Their centres
    // lie at .5 - .31 = .19 and .5 + .31 = .81, the two places of the knob, so it sits evenly in
    // either end with a margin of .04.
    const Sdf track = BoxAt({.5f, mid}, {.48f, .17f}, .17f);
    if (on)
        p.FillGradient(track, Rgb(.4f, .88f, .45f), Rgb(.14f, .58f, .22f), .02f, .36f);
    else
        p.FillGradient(track, Rgb(.62f, .62f, .68f), Rgb(.36f, .36f, .42f), .02f, .36f);
    p.Stroke(track, .012f, Rgb(0, 0, 0, .35f));
    const Vec2 knob{on ? .81f : .19f, mid};
    p.Fill(CircleAt(knob + Vec2(0, .012f), .13f), Rgb(0, 0, 0, .3f));
    p.FillGradient(CircleAt(knob, .13f), kWhite, Rgb(.85f, .85f, .88f), mid - .13f, mid + .13f);
    return p.Finish();
}

// A bulb on the lucky wheel's rim: lit it glows, dark it is a dull glass; the image's tint
// gives its colour.
Picture Light(bool on) {
    Painter p(kIcon);
    if (on) {
        // A faint halo, the socket and the glass are laid over each other at radii .48, .38 and
        // .32. The dark bulb has no halo, so switching between the pictures makes the glow appear
        // and vanish.
        p.Fill(CircleAt({.5f, .5f}, .48f), Rgb(1, 1, 1, .3f));
        p.Fill(CircleAt({.5f, .5f}, .38f), Rgb(.25f, .1f, 0, .8f));  // the socket
        p.FillGradient(CircleAt({.5f, .5f}, .32f), kWhite, Rgb(.9f, .9f, .9f), .18f, .82f);
        p.Fill(CircleAt({.42f, .4f}, .1f), kWhite);
    } else {
        p.FillGradient(CircleAt({.5f, .5f}, .34f), Rgb(.9f, .9f, .9f), Rgb(.6f, .6f, .6f), .16f, .84f);
        p.Stroke(CircleAt({.5f, .5f}, .34f), .04f, Rgb(.3f, .3f, .3f));
        p.Fill(CircleAt({.42f, .4f}, .07f), Rgb(1, 1, 1, .4f));
    }
    return p.Finish();
}

// The lucky wheel's rim: a round band the wheel sits in, its bulbs placed on top.
Picture WheelRim() {
    Painter p(kIcon * 2);
    // A ring from radius .4 to .495 whose middle stays clear, so a wheel placed behind it shows
    // through. The two strokes below lie just within its outer and inner edge.
    const Sdf band = Minus(CircleAt({.5f, .5f}, .495f), CircleAt({.5f, .5f}, .4f));
    p.FillGradient(band, Rgb(1, .72f, .22f), Rgb(.86f, .38f, .08f));
    p.Stroke(CircleAt({.5f, .5f}, .49f), .008f, Rgb(1, .9f, .6f));
    p.Stroke(CircleAt({.5f, .5f}, .405f), .012f, Rgb(.5f, .2f, .05f));
    return p.Finish();
}

// One prize's slice of a wheel of eight, its tip (the hub) at the bottom centre.
Picture WheelSector() {
    Painter p(kIcon);
    const float half = static_cast<float>(M_PI) / 8.0f;
    // The hub comes first, followed by nine points of an arc of radius .96 about it, which close
    // the outline. At i = 4 the angle is 0 and the point is (.5, .02), the top of the slice; the
    // outer corners are at x = .133 and .867.
    std::vector<Vec2> pts = {{.5f, .98f}};
    for (int i = 0; i <= 8; ++i) {
        const float a = -half + 2.0f * half * i / 8.0f;
        pts.push_back({.5f + .96f * std::sin(a), .98f - .96f * std::cos(a)});
    }
    const Sdf slice = Poly(pts);
    p.FillGradient(slice, kWhite, Rgb(.8f, .8f, .8f));
    p.Stroke(slice, .015f, Rgb(1, 1, 1, .8f));
    return p.Finish();
}

// The wheel's pointer: a red pin pointing down at the prize, rimmed in gold.
Picture WheelPointer() {
    Painter p(100, 120);  // x runs 0..0.83, as tall as the widget is
    // Half of the picture's width, 100 / 120 / 2, which keeps the pin centred.
    const float cx = .4167f;
    // At y = .38 the circle is .237 wide to each side and the triangle .24, so the outline passes
    // from the round head to the point without a visible step.
    const Sdf pin = Union(CircleAt({cx, .3f}, .25f), Poly({{cx - .24f, .38f}, {cx + .24f, .38f}, {cx, .96f}}));
    // Subtracting the offset from the query point moves the shape itself right and down.
    p.Fill([pin](Vec2 q) { return pin(q - Vec2(.015f, .02f)); }, Rgb(0, 0, 0, .3f));  // its shadow
    p.FillGradient(pin, Rgb(1, .35f, .3f), Rgb(.7f, .08f, .1f), .05f, .96f);
    p.Stroke(pin, .035f, kGold);
    p.FillGradient(CircleAt({cx, .3f}, .09f), kWhite, Rgb(.85f, .85f, .85f), .21f, .39f);
    return p.Finish();
}

// The movement stick's base: a dark glass disc with a rim and the four ways marked.
Picture StickBase() {
    Painter p(kIcon * 2);
    p.Fill(CircleAt({.5f, .5f}, .48f), Rgb(0, 0, 0, .3f));
    p.Stroke(CircleAt({.5f, .5f}, .465f), .018f, Rgb(1, 1, 1, .6f));
    p.Stroke(CircleAt({.5f, .5f}, .2f), .008f, Rgb(1, 1, 1, .25f));
    // One mark with its tip up at y = .07; the loop turns it by quarter circles about the centre,
    // so a change to its shape reaches the four of them.
    const Sdf chevron = Poly({{.5f, .07f}, {.57f, .15f}, {.43f, .15f}});
    for (float deg : {0.f, 90.f, 180.f, 270.f}) p.Fill(Turned(chevron, {.5f, .5f}, deg), Rgb(1, 1, 1, .55f));
    return p.Finish();
}

// The knob the thumb moves across the base.
Picture StickKnob() {
    Painter p(kIcon);
    p.Fill(CircleAt({.5f, .53f}, .46f), Rgb(0, 0, 0, .3f));
    p.FillGradient(CircleAt({.5f, .5f}, .44f), Rgb(1, 1, 1, .95f), Rgb(.78f, .8f, .86f, .95f), .06f, .94f);
    p.Stroke(CircleAt({.5f, .5f}, .3f), .02f, Rgb(.6f, .62f, .7f, .6f));
    p.Fill(CircleAt({.38f, .34f}, .09f), Rgb(1, 1, 1, .7f));
    return p.Finish();
}

// The frame round a chosen card: a bright border and a faint wash, so what the card shows
// stays in its own colours. As wide as the cards it frames.
Picture SelectedFrame() {
    Painter p(256, 122);  // y runs 0..0.48
    // The centre is half of 122 / 256, and the half sizes leave a margin of about .01 on each
    // side, so the border is not cut off at the picture's edge.
    const Sdf card = BoxAt({.5f, .238f}, {.49f, .228f}, .05f);
    p.Fill(card, Rgb(1, 1, 1, .12f));
    p.Stroke(card, .016f, kWhite);
    return p.Finish();
}

// A soft glow: full in the middle, fading out to clear edges; behind a showcase figure or
// over a card that is ready to take.
Picture Glow() {
    Picture pic;
    pic.width = pic.height = 96;
    pic.rgba.resize(static_cast<size_t>(pic.width) * pic.height * 4);
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            // Sampled at the pixel's centre. The distance is 0 on the picture's border and falls
            // to -.5 in the middle.
            const float d = Box({(x + .5f) / pic.width, (y + .5f) / pic.height}, {.5f, .5f}, {.5f, .5f}, .3f);
            const float t = std::clamp(-d / .3f, 0.0f, 1.0f);  // 0 at the edge, 1 well inside
            // A smoothstep, which has no visible crease at either end: t = .5 gives .5 and so 127,
            // while t = 1 gives the full 255.
            const auto a = static_cast<uint8_t>(255.0f * t * t * (3.0f - 2.0f * t));
            uint8_t* px = pic.rgba.data() + (static_cast<size_t>(y) * pic.width + x) * 4;
            // Equal colour and alpha are white in premultiplied form, so the glow takes on exactly
            // the colour it is tinted with.
            px[0] = px[1] = px[2] = px[3] = a;
        }
    return pic;
}

Picture Skull() {
    Painter p(kIcon);
    const Color bone = Rgb(.95f, .93f, .88f);
    p.Fill(Union(CircleAt({.5f, .42f}, .32f), BoxAt({.5f, .72f}, {.18f, .12f}, .04f)), bone);
    p.Fill(CircleAt({.38f, .45f}, .09f), kDark);
    p.Fill(CircleAt({.62f, .45f}, .09f), kDark);
    p.Fill(Poly({{.5f, .55f}, {.45f, .64f}, {.55f, .64f}}), kDark);
    // The lines between the teeth run from y = .72 to .84, where the jaw ends.
    for (float x : {.42f, .5f, .58f}) p.Fill(BoxAt({x, .78f}, {.012f, .06f}), Shade(bone, .6f));
    return p.Finish();
}

Picture Lightning() {
    Painter p(kIcon);
    p.FillGradient(Poly({{.58f, .06f}, {.22f, .56f}, {.46f, .56f}, {.38f, .94f}, {.78f, .4f}, {.54f, .4f}}),
                   Rgb(1, .95f, .45f), Rgb(1, .65f, .1f));
    return p.Finish();
}

Picture Damage() {
    Painter p(kIcon);
    p.FillGradient(Poly(sdf::StarPoints({.5f, .5f}, .46f, .26f, 9)), Rgb(1, .8f, .2f), Rgb(.95f, .3f, .1f));
    // Seven spikes over nine, so the inner burst does not simply repeat the outer one.
    p.Fill(Poly(sdf::StarPoints({.5f, .5f}, .26f, .14f, 7)), Rgb(1, .95f, .7f));
    return p.Finish();
}

Picture Health() {
    Painter p(kIcon);
    p.Fill(BoxAt({.5f, .5f}, {.42f, .42f}, .12f), kWhite);
    // The cross is filled as one union, so its smoothed edges are not painted twice where the bars
    // meet.
    p.Fill(Union(BoxAt({.5f, .5f}, {.1f, .3f}, .03f), BoxAt({.5f, .5f}, {.3f, .1f}, .03f)), kRed);
    return p.Finish();
}

Picture Shield() {
    Painter p(kIcon);
    const Sdf shape = Poly({{.5f, .06f}, {.88f, .2f}, {.82f, .6f}, {.5f, .94f}, {.18f, .6f}, {.12f, .2f}});
    p.FillGradient(shape, Rgb(.4f, .7f, 1), Rgb(.1f, .3f, .75f));
    p.Stroke(shape, .04f, Rgb(.85f, .9f, 1));
    return p.Finish();
}

Picture Pause() {
    Painter p(kIcon);
    p.Fill(BoxAt({.35f, .5f}, {.09f, .32f}, .03f), kWhite);
    p.Fill(BoxAt({.65f, .5f}, {.09f, .32f}, .03f), kWhite);
    return p.Finish();
}

Picture Settings() {
    Painter p(kIcon);
    // Each bar is centred on the gear and sticks out on both sides, so eight bars at steps of 22.5
    // degrees cover the half circle and give 16 teeth. Their half length of .44 passes the disc's
    // radius of .3 by .14.
    Sdf gear = CircleAt({.5f, .5f}, .3f);
    for (int i = 0; i < 8; ++i)
        gear = Union(gear, Turned(BoxAt({.5f, .5f}, {.07f, .44f}, .02f), {.5f, .5f}, 22.5f * i));
    p.Fill(Minus(gear, CircleAt({.5f, .5f}, .13f)), kWhite);
    return p.Finish();
}

Picture Home() {
    Painter p(kIcon);
    p.Fill(Poly({{.5f, .12f}, {.92f, .5f}, {.08f, .5f}}), kWhite);
    // The door is cut out rather than painted, so the background shows through it. It reaches down
    // to y = .89, past the wall's end at .88, which leaves no strip beneath the opening.
    p.Fill(Minus(BoxAt({.5f, .66f}, {.3f, .22f}), BoxAt({.5f, .76f}, {.08f, .13f})), kWhite);
    return p.Finish();
}

Sdf Speaker() {
    return Union(BoxAt({.24f, .5f}, {.09f, .12f}), Poly({{.26f, .38f}, {.52f, .16f}, {.52f, .84f}, {.26f, .62f}}));
}

Picture Sound(bool on) {
    Painter p(kIcon);
    p.Fill(Speaker(), kWhite);
    if (on) {
        // Each wave is a ring about the centre with .035 to either side of radius r; the max with
        // .58 - q.x keeps only the part right of x = .58, clear of the speaker, which ends at .52.
        for (float r : {.2f, .33f})
            p.Fill([r](Vec2 q) { return std::max(std::abs(Circle(q, {.5f, .5f}, r)) - .035f, .58f - q.x); }, kWhite);
    } else {
        p.Fill(Union(Line({.62f, .36f}, {.88f, .64f}, .045f), Line({.88f, .36f}, {.62f, .64f}, .045f)), kRed);
    }
    return p.Finish();
}

Picture Music(bool on) {
    Painter p(kIcon);
    p.Fill(CircleAt({.3f, .74f}, .1f), kWhite);
    p.Fill(CircleAt({.7f, .66f}, .1f), kWhite);
    p.Fill(BoxAt({.38f, .46f}, {.025f, .28f}), kWhite);
    p.Fill(BoxAt({.78f, .38f}, {.025f, .28f}), kWhite);
    // The beam runs from the left edge of the first stem, .355, to the right edge of the second,
    // .805, and covers the tops of both.
    p.Fill(Poly({{.355f, .16f}, {.805f, .08f}, {.805f, .2f}, {.355f, .28f}}), kWhite);
    if (!on) p.Fill(Line({.12f, .12f}, {.88f, .88f}, .045f), kRed);
    return p.Finish();
}

Picture Disc(bool ring) {
    Painter p(kIcon);
    if (ring)
        p.Stroke(CircleAt({.5f, .5f}, .42f), .07f, kWhite);
    else
        p.Fill(CircleAt({.5f, .5f}, .47f), kWhite);
    return p.Finish();
}

Picture Crosshair() {
    Painter p(kIcon);
    p.Stroke(CircleAt({.5f, .5f}, .28f), .04f, kWhite);
    for (float deg : {0.f, 90.f, 180.f, 270.f})
        p.Fill(Turned(Line({.5f, .04f}, {.5f, .2f}, .025f), {.5f, .5f}, deg), kWhite);
    p.Fill(CircleAt({.5f, .5f}, .04f), kWhite);
    return p.Finish();
}

// ------------------------------------------------------------------ portraits

struct Beast {
    Color bg, skin, eye;
    bool horns;
    int teeth;
};

// The size 6 is repeated in Boss, which wraps its index by it, and in Names, which lists one name
// per row; the three have to change together.
const Beast kBosses[6] = {
    {Rgb(.45f, .1f, .1f), Rgb(.35f, .65f, .25f), Rgb(1, .9f, .2f), true, 4},
    {Rgb(.2f, .1f, .35f), Rgb(.55f, .3f, .7f), Rgb(1, .3f, .3f), false, 6},
    {Rgb(.35f, .2f, .05f), Rgb(.8f, .35f, .15f), Rgb(1, 1, .6f), true, 3},
    {Rgb(.05f, .2f, .3f), Rgb(.3f, .5f, .75f), Rgb(.6f, 1, .9f), false, 5},
    {Rgb(.25f, .25f, .25f), Rgb(.6f, .58f, .55f), Rgb(1, .45f, .1f), true, 6},
    {Rgb(.3f, .05f, .2f), Rgb(.75f, .2f, .3f), Rgb(1, 1, 1), true, 4},
};

Picture Boss(int index) {
    // Indices past the table wrap round, so 7 gives row 1. The index must not be negative, as the
    // remainder would be negative too; Draw passes 0 or a number it has checked.
    const Beast& b = kBosses[index % 6];
    Painter p(kIcon);
    p.FillGradient(BoxAt({.5f, .5f}, {.5f, .5f}, .12f), Shade(b.bg, 1.4f), b.bg);
    if (b.horns) {
        p.Fill(Poly({{.22f, .36f}, {.1f, .06f}, {.36f, .28f}}), Rgb(.92f, .88f, .78f));
        p.Fill(Poly({{.78f, .36f}, {.9f, .06f}, {.64f, .28f}}), Rgb(.92f, .88f, .78f));
    }
    p.FillGradient(BoxAt({.5f, .55f}, {.34f, .36f}, .16f), Shade(b.skin, 1.15f), Shade(b.skin, .75f), .2f, .9f);
    p.Fill(Poly({{.24f, .4f}, {.46f, .48f}, {.46f, .52f}, {.24f, .46f}}), Shade(b.skin, .5f));
    p.Fill(Poly({{.76f, .4f}, {.54f, .48f}, {.54f, .52f}, {.76f, .46f}}), Shade(b.skin, .5f));
    p.Fill(CircleAt({.36f, .55f}, .065f), b.eye);
    p.Fill(CircleAt({.64f, .55f}, .065f), b.eye);
    p.Fill(BoxAt({.36f, .55f}, {.012f, .05f}), kDark);
    p.Fill(BoxAt({.64f, .55f}, {.012f, .05f}), kDark);
    p.Fill(BoxAt({.5f, .76f}, {.2f, .06f}, .03f), Rgb(.15f, .02f, .05f));
    for (int t = 0; t < b.teeth; ++t) {
        // The teeth share a width of .36 starting at x = .32. With 4 teeth the first is centred at
        // .365 and is .07 wide in a pitch of .09, which leaves gaps of .02. More teeth come out
        // narrower in the same mouth.
        const float x = .32f + .36f * (t + .5f) / b.teeth, hw = .14f / b.teeth;
        p.Fill(Poly({{x - hw, .7f}, {x + hw, .7f}, {x, .78f}}), kWhite);
    }
    return p.Finish();
}

// ------------------------------------------------------------------ effects

// A glow round the edges, clear in the middle; stretched over the whole screen it frames
// the view without hiding what is in front.
Picture DamageEdge() {
    Picture pic;
    pic.width = 96;
    pic.height = 54;
    pic.rgba.resize(static_cast<size_t>(pic.width) * pic.height * 4);
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            // u and v are 0 in the middle of the picture and close to 1 at its sides, whatever its
            // proportions.
            const float u = std::abs((x + .5f) / pic.width * 2.0f - 1.0f);
            const float v = std::abs((y + .5f) / pic.height * 2.0f - 1.0f);
            const float edge = std::max(u, v * 0.95f) + 0.25f * u * v;  // rounder at the corners
            // Clear up to an edge value of .62 and full from 1.07. Halfway up the left side the
            // value is near 1, so t is about .84 and a about .71; in the corners the added product
            // lifts it to about 1.25 and a to 1.
            const float t = std::clamp((edge - 0.62f) / 0.45f, 0.0f, 1.0f);
            const float a = t * t;
            uint8_t* px = pic.rgba.data() + (static_cast<size_t>(y) * pic.width + x) * 4;
            // The colour is multiplied by the same a as the alpha, as premultiplied pictures need.
            px[0] = static_cast<uint8_t>(230 * a);
            px[1] = static_cast<uint8_t>(25 * a);
            px[2] = static_cast<uint8_t>(25 * a);
            px[3] = static_cast<uint8_t>(255 * a);
        }
    return pic;
}

// The flash at a gun's muzzle: a hot star of spikes round a white core.
Picture MuzzleFlash() {
    Painter p(kIcon);
    // From the outside in, each layer is smaller and paler, and the outermost is slightly
    // see-through.
    p.Fill(Poly(sdf::StarPoints({.5f, .5f}, .48f, .16f, 7)), Rgb(1, .62f, .12f, .85f));
    p.Fill(Poly(sdf::StarPoints({.5f, .5f}, .32f, .14f, 7)), Rgb(1, .88f, .4f));
    p.Fill(CircleAt({.5f, .5f}, .12f), kWhite);
    return p.Finish();
}

// ------------------------------------------------------------------ names

using Draw = std::function<Picture()>;

std::map<std::string, Draw, std::less<>>& Registry() {
    // Built on the first call, so Register can be used while other static objects are still being
    // set up. The transparent comparison lets Draw search with a string_view without making a
    // string. Several names may share a drawing function, as "close" and "cross" do.
    static std::map<std::string, Draw, std::less<>> r = {
        {"coin", Coin},
        {"gem", Gem},
        {"lock", Lock},
        {"check", Check},
        {"close", Close},
        {"cross", Close},
        {"star", [] { return Star(true); }},
        {"star_empty", [] { return Star(false); }},
        {"arrow", [] { return Arrow(0); }},
        {"arrow_right", [] { return Arrow(0); }},
        {"arrow_down", [] { return Arrow(270); }},
        {"arrow_left", [] { return Arrow(180); }},
        {"arrow_up", [] { return Arrow(90); }},
        {"exclamation", Exclamation},
        {"spinner", Spinner},
        {"heart", Heart},
        {"play", Play},
        {"video", Video},
        {"gift", Gift},
        {"lootbox", LootBox},
        {"wheel", Wheel},
        {"bullet", Bullet},
        {"ammo", Bullet},
        {"skull", Skull},
        {"lightning", Lightning},
        {"speed", Lightning},
        {"damage", Damage},
        {"health", Health},
        {"shield", Shield},
        {"pause", Pause},
        {"settings", Settings},
        {"home", Home},
        {"sound_on", [] { return Sound(true); }},
        {"sound_off", [] { return Sound(false); }},
        {"music_on", [] { return Music(true); }},
        {"music_off", [] { return Music(false); }},
        {"circle", [] { return Disc(false); }},
        {"ring", [] { return Disc(true); }},
        {"crosshair", Crosshair},
        {"coin_pile", CoinPile},
        {"bullets", Bullets},
        {"tick", Tick},
        {"flag", Flag},
        {"letter", Letter},
        {"letter_tile", LetterTile},
        {"switch_on", [] { return Switch(true); }},
        {"switch_off", [] { return Switch(false); }},
        {"light_on", [] { return Light(true); }},
        {"light_off", [] { return Light(false); }},
        {"wheel_rim", WheelRim},
        {"wheel_sector", WheelSector},
        {"wheel_pointer", WheelPointer},
        {"stick_ring", StickBase},
        {"stick_knob", StickKnob},
        {"frame_selected", SelectedFrame},
        {"glow", Glow},
        {"damage_edge", DamageEdge},
        {"muzzle_flash", MuzzleFlash},
    };
    return r;
}

// "boss_3" -> 3 for prefix "boss_"; -1 when the name is not of that family.
int Numbered(std::string_view name, std::string_view prefix) {
    // substr shortens a range that is too long, so a name shorter than the prefix compares unequal
    // and does not throw.
    if (name.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view digits = name.substr(prefix.size());
    // At most four digits, so the value stays within 9999 and cannot overflow.
    if (digits.empty() || digits.size() > 4) return -1;
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole tail must be a number: "boss_3x" stops at the x and gives -1. A tail with a minus
    // sign parses to a negative value, which Draw turns away as well.
    return (ec == std::errc() && end == digits.data() + digits.size()) ? n : -1;
}

}  // namespace

std::optional<Picture> SpriteArt::Draw(std::string_view name) {
    auto& r = Registry();
    // The map is asked first, so a function registered as "boss_2" takes precedence over the
    // built-in portrait. For "icon_boss_1" the search fails, the prefix is dropped below and the
    // second round reaches Boss(1). Each round shortens the name by five characters, so the
    // recursion ends.
    if (auto it = r.find(name); it != r.end()) return it->second();
    if (name == "boss") return Boss(0);
    if (int n = Numbered(name, "boss_"); n >= 0) return Boss(n);
    // Scenes name button icons "icon_" + the picture ("icon_settings", "icon_boss_1").
    if (name.substr(0, 5) == "icon_") return Draw(name.substr(5));
    return std::nullopt;
}

Picture SpriteArt::RoundedRect() {
    // White, so a caller's tint gives the colour. PictureCache uses this picture for names that
    // Draw cannot resolve.
    Painter p(64);
    p.Fill(BoxAt({.5f, .5f}, {.5f, .5f}, .2f), kWhite);
    return p.Finish();
}

void SpriteArt::Register(std::string name, std::function<Picture()> draw) {
    // An empty function is ignored, because Draw would throw on calling it. An existing name is
    // replaced, but a texture that PictureCache has already made from the old function stays in
    // use.
    if (draw) Registry()[std::move(name)] = std::move(draw);
}

std::vector<std::string> SpriteArt::Names() {
    std::vector<std::string> out;
    // Registered names come in sorted order, followed by the numbered bosses, which are not in the
    // map. "boss" alone and the "icon_" forms are accepted by Draw but not listed here.
    for (const auto& [name, draw] : Registry()) out.push_back(name);
    for (int i = 0; i < 6; ++i) out.push_back("boss_" + std::to_string(i));
    return out;
}

}  // namespace engine::render
