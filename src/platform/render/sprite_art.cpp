#include "platform/render/sprite_art.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/render/painter.h"

namespace engine::render {
namespace {

using sdf::Box;
using sdf::Circle;
using sdf::Polygon;
using sdf::Segment;
using sdf::Turn;

constexpr int kIcon = 128;

Color Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

const Color kWhite = Rgb(1, 1, 1);
const Color kDark = Rgb(0.12f, 0.12f, 0.14f);
const Color kGold = Rgb(1.0f, 0.82f, 0.2f);
const Color kRed = Rgb(0.9f, 0.18f, 0.18f);
const Color kGreen = Rgb(0.25f, 0.78f, 0.32f);

Sdf Union(Sdf a, Sdf b) {
    return [a, b](Vec2 p) { return std::min(a(p), b(p)); };
}
Sdf Minus(Sdf a, Sdf b) {
    return [a, b](Vec2 p) { return std::max(a(p), -b(p)); };
}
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
// A shape turned about a point.
Sdf Turned(Sdf s, Vec2 c, float degrees) {
    return [s, c, degrees](Vec2 p) { return s(Turn(p, c, -degrees)); };
}

// ------------------------------------------------------------------ icons

Picture Coin() {
    Painter p(kIcon);
    p.FillGradient(CircleAt({.5f, .5f}, .46f), Rgb(1, .9f, .35f), Rgb(.92f, .6f, .08f));
    p.Stroke(CircleAt({.5f, .5f}, .36f), .04f, Rgb(.8f, .52f, .05f));
    p.Fill(Poly(sdf::StarPoints({.5f, .52f}, .2f, .09f)), Rgb(.85f, .56f, .06f));
    p.Fill(CircleAt({.36f, .3f}, .07f), Rgb(1, 1, 1, .45f));
    return p.Finish();
}

Picture Gem() {
    Painter p(kIcon);
    const std::vector<Vec2> outline = {{.5f, .9f}, {.1f, .38f}, {.27f, .14f}, {.73f, .14f}, {.9f, .38f}};
    p.FillGradient(Poly(outline), Rgb(.45f, .95f, 1), Rgb(.1f, .45f, .9f));
    p.Fill(Poly({{.27f, .14f}, {.73f, .14f}, {.62f, .38f}, {.38f, .38f}}), Rgb(1, 1, 1, .35f));
    p.Fill(Poly({{.1f, .38f}, {.9f, .38f}, {.5f, .9f}}), Rgb(0, .1f, .4f, .25f));
    return p.Finish();
}

Picture Lock() {
    Painter p(kIcon);
    p.Fill(
        [](Vec2 q) {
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
    p.Fill(Poly({{.7f, .5f}, {.93f, .3f}, {.93f, .7f}}), kWhite);
    p.Fill(Poly({{.34f, .38f}, {.52f, .5f}, {.34f, .62f}}), Rgb(.15f, .55f, .95f));
    return p.Finish();
}

Picture Gift() {
    Painter p(kIcon);
    p.FillGradient(BoxAt({.5f, .64f}, {.34f, .25f}, .03f), Rgb(.95f, .25f, .35f), Rgb(.7f, .1f, .2f), .4f, .9f);
    p.Fill(BoxAt({.5f, .38f}, {.39f, .09f}, .03f), Rgb(.85f, .15f, .25f));
    p.Fill(BoxAt({.5f, .6f}, {.07f, .31f}), kGold);
    p.Stroke(CircleAt({.38f, .22f}, .09f), .05f, kGold);
    p.Stroke(CircleAt({.62f, .22f}, .09f), .05f, kGold);
    return p.Finish();
}

Picture LootBox() {
    Painter p(kIcon);
    const Color wood = Rgb(.62f, .38f, .17f);
    p.FillGradient(BoxAt({.5f, .64f}, {.4f, .24f}, .03f), wood, Shade(wood, .7f), .4f, .88f);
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
        const float a0 = static_cast<float>(M_PI) * 2.0f * (i - 0.5f) / 8.0f;
        const float a1 = static_cast<float>(M_PI) * 2.0f * (i + 0.5f) / 8.0f;
        auto at = [](float a, float r) { return Vec2(.5f + r * std::sin(a), .5f - r * std::cos(a)); };
        p.Fill(Poly({{.5f, .5f}, at(a0, .6f), at((a0 + a1) * .5f, .6f), at(a1, .6f)}), slices[i % 4]);
    }
    p.Stroke(CircleAt({.5f, .5f}, .43f), .06f, kGold);
    p.Fill(CircleAt({.5f, .5f}, .08f), kWhite);
    Picture pic = p.Finish();
    // Keep only the disc and its rim.
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const float d = Circle({(x + .5f) / pic.width, (y + .5f) / pic.height}, {.5f, .5f}, .46f);
            const float keep = std::clamp(0.5f - d * pic.width, 0.0f, 1.0f);
            uint8_t* px = pic.rgba.data() + (static_cast<size_t>(y) * pic.width + x) * 4;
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

Picture Skull() {
    Painter p(kIcon);
    const Color bone = Rgb(.95f, .93f, .88f);
    p.Fill(Union(CircleAt({.5f, .42f}, .32f), BoxAt({.5f, .72f}, {.18f, .12f}, .04f)), bone);
    p.Fill(CircleAt({.38f, .45f}, .09f), kDark);
    p.Fill(CircleAt({.62f, .45f}, .09f), kDark);
    p.Fill(Poly({{.5f, .55f}, {.45f, .64f}, {.55f, .64f}}), kDark);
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
    p.Fill(Poly(sdf::StarPoints({.5f, .5f}, .26f, .14f, 7)), Rgb(1, .95f, .7f));
    return p.Finish();
}

Picture Health() {
    Painter p(kIcon);
    p.Fill(BoxAt({.5f, .5f}, {.42f, .42f}, .12f), kWhite);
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
    Sdf gear = CircleAt({.5f, .5f}, .3f);
    for (int i = 0; i < 8; ++i)
        gear = Union(gear, Turned(BoxAt({.5f, .5f}, {.07f, .44f}, .02f), {.5f, .5f}, 22.5f * i));
    p.Fill(Minus(gear, CircleAt({.5f, .5f}, .13f)), kWhite);
    return p.Finish();
}

Picture Home() {
    Painter p(kIcon);
    p.Fill(Poly({{.5f, .12f}, {.92f, .5f}, {.08f, .5f}}), kWhite);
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

const Beast kBosses[6] = {
    {Rgb(.45f, .1f, .1f), Rgb(.35f, .65f, .25f), Rgb(1, .9f, .2f), true, 4},
    {Rgb(.2f, .1f, .35f), Rgb(.55f, .3f, .7f), Rgb(1, .3f, .3f), false, 6},
    {Rgb(.35f, .2f, .05f), Rgb(.8f, .35f, .15f), Rgb(1, 1, .6f), true, 3},
    {Rgb(.05f, .2f, .3f), Rgb(.3f, .5f, .75f), Rgb(.6f, 1, .9f), false, 5},
    {Rgb(.25f, .25f, .25f), Rgb(.6f, .58f, .55f), Rgb(1, .45f, .1f), true, 6},
    {Rgb(.3f, .05f, .2f), Rgb(.75f, .2f, .3f), Rgb(1, 1, 1), true, 4},
};

Picture Boss(int index) {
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
            const float u = std::abs((x + .5f) / pic.width * 2.0f - 1.0f);
            const float v = std::abs((y + .5f) / pic.height * 2.0f - 1.0f);
            const float edge = std::max(u, v * 0.95f) + 0.25f * u * v;  // rounder at the corners
            const float t = std::clamp((edge - 0.62f) / 0.45f, 0.0f, 1.0f);
            const float a = t * t;
            uint8_t* px = pic.rgba.data() + (static_cast<size_t>(y) * pic.width + x) * 4;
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
    p.Fill(Poly(sdf::StarPoints({.5f, .5f}, .48f, .16f, 7)), Rgb(1, .62f, .12f, .85f));
    p.Fill(Poly(sdf::StarPoints({.5f, .5f}, .32f, .14f, 7)), Rgb(1, .88f, .4f));
    p.Fill(CircleAt({.5f, .5f}, .12f), kWhite);
    return p.Finish();
}

// ------------------------------------------------------------------ names

using Draw = std::function<Picture()>;

std::map<std::string, Draw, std::less<>>& Registry() {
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
        {"damage_edge", DamageEdge},
        {"muzzle_flash", MuzzleFlash},
    };
    return r;
}

// "boss_3" -> 3 for prefix "boss_"; -1 when the name is not of that family.
int Numbered(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 4) return -1;
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return (ec == std::errc() && end == digits.data() + digits.size()) ? n : -1;
}

}  // namespace

std::optional<Picture> SpriteArt::Draw(std::string_view name) {
    auto& r = Registry();
    if (auto it = r.find(name); it != r.end()) return it->second();
    if (name == "boss") return Boss(0);
    if (int n = Numbered(name, "boss_"); n >= 0) return Boss(n);
    // Scenes name button icons "icon_" + the picture ("icon_settings", "icon_boss_1").
    if (name.substr(0, 5) == "icon_") return Draw(name.substr(5));
    return std::nullopt;
}

Picture SpriteArt::RoundedRect() {
    Painter p(64);
    p.Fill(BoxAt({.5f, .5f}, {.5f, .5f}, .2f), kWhite);
    return p.Finish();
}

void SpriteArt::Register(std::string name, std::function<Picture()> draw) {
    if (draw) Registry()[std::move(name)] = std::move(draw);
}

std::vector<std::string> SpriteArt::Names() {
    std::vector<std::string> out;
    for (const auto& [name, draw] : Registry()) out.push_back(name);
    for (int i = 0; i < 6; ++i) out.push_back("boss_" + std::to_string(i));
    return out;
}

}  // namespace engine::render
