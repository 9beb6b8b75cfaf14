/*
 * Turns canvases, floating texts, the banner and the ad into rectangles, discs and triangles
 * queued on one QuadBatch, in canvas units. All drawing belongs between Begin, which sets the
 * projection and the pixel scale, and End. DrawCanvases walks each canvas through the recursive
 * DrawObject, which hands down the parent's rect, the accumulated turn and the pressed object, and
 * picks a draw method for each component. Later calls cover earlier ones, so the order of calls is
 * the layering.
 */
#include "platform/render/canvas_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/canvas_view.h"
#include "platform/render/fill_geometry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget_turn.h"

namespace engine::render {
namespace {

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// How a selectable widget's own graphics look: greyed and faded when it cannot be pressed,
// darker while a finger holds it.
const Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
const Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
const Color kNoTint{1, 1, 1, 1};

// A canvas ignores its parent and covers the whole reference rect, even when nested. An object
// with neither a canvas nor a RectTransform passes its parent's rect on, so plain grouping objects
// do not disturb their children's layout.
Rect OwnRect(const GameObject* o, const Rect& parent) {
    if (o->GetComponent<Canvas>()) return Canvas::ReferenceRect();
    if (auto* rt = o->GetComponent<RectTransform>()) return rt->RectIn(parent);
    return parent;
}

// Sizes stop at zero, so a rect thinner than 2 * d comes out empty rather than negative.
Rect Inset(const Rect& r, float d) {
    return {r.x + d, r.y + d, std::max(0.0f, r.width - 2 * d), std::max(0.0f, r.height - 2 * d)};
}

}  // namespace

// Without a batch the whole pass fails and the reason is left in `error`; without an atlas only
// atlas_ stays null, which DrawText checks. The picture cache is kept as a bare pointer, so it
// must outlive the pass.
std::unique_ptr<CanvasPass> CanvasPass::Create(PictureCache& pictures, std::string* error) {
    std::unique_ptr<CanvasPass> p(new CanvasPass());
    p->pictures_ = &pictures;
    p->batch_ = QuadBatch::Create(error);
    if (!p->batch_) return nullptr;
    std::string fontError;
    p->atlas_ = GlyphAtlas::Create(&fontError);
    // The hook ends the batch when the atlas reports a reset, since quads queued earlier hold uvs
    // into the atlas as it was. It captures the batch's raw pointer: atlas_ is declared after
    // batch_ and so destroyed first, which keeps that pointer valid as long as the hook exists.
    if (!p->atlas_)
        Log("Texts are not drawn: " + fontError);
    else
        p->atlas_->onReset = [b = p->batch_.get()] { b->End(); };
    return p;
}

void CanvasPass::Begin(float pixelsPerUnit) {
    // Zero, negative and NaN scales become 1, because DrawText divides by scale_ to get back to
    // canvas units.
    scale_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    batch_->ResetCounters();
    batch_->Begin(CanvasProjection(), scale_);
}

void CanvasPass::End() { batch_->End(); }

// ------------------------------------------------------------------ text

void CanvasPass::DrawText(std::string_view text, const Rect& box, float fontSize, Color color, TextAnchor alignment,
                          bool bold) {
    if (!atlas_ || text.empty() || color.a <= 0.0f) return;
    // Faces are chosen in framebuffer pixels so that glyphs are not stretched: size 24 at 1.5
    // pixels per unit asks for 36 px. Text under 3 px is skipped.
    const int px = static_cast<int>(std::lround(fontSize * scale_));
    if (px < 3) return;
    GlyphAtlas::Face* face = atlas_->FaceFor(px, bold);
    if (!face) return;
    const std::u32string chars = DecodeUtf8(text);
    // The layout works in pixels too, so the box is scaled up here, and each glyph's rect is
    // divided by scale_ again before it goes to the batch.
    const TextLayout layout = LayoutText(chars, *face, box.size() * scale_, alignment);
    // Glyphs sit on whole framebuffer pixels, or they blur.
    const glm::vec2 origin(std::round(box.x * scale_), std::round(box.y * scale_));
    for (const PlacedGlyph& pg : layout.glyphs) {
        const GlyphAtlas::Glyph* g = atlas_->GlyphFor(*face, pg.c);
        // A missing or zero-width glyph draws nothing; its neighbours keep their places because
        // the layout has already set every pen.
        if (!g || g->size.x <= 0.0f) continue;
        const glm::vec2 at = origin + glm::round(pg.pen) + g->offset;
        batch_->Rect({at.x / scale_, at.y / scale_, g->size.x / scale_, g->size.y / scale_}, color, 0.0f,
                     atlas_->texture(), g->uv0, g->uv1, true);
    }
}

void CanvasPass::DrawWorldTexts(const World& world, const glm::mat4& viewProj) {
    for (WorldText* t : world.FindObjectsOfType<WorldText>()) {
        if (t->text.empty()) continue;
        const glm::vec4 clip = viewProj * glm::vec4(t->transform().position(), 1.0f);
        // The limit also keeps the divisions by clip.w below away from zero.
        if (clip.w < 0.1f) continue;  // behind the camera
        const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
        // The visible range ends at 1. Going on to 1.5, a quarter of the canvas past each edge,
        // keeps a text whose centre is just outside but whose near end still shows.
        if (std::abs(ndc.x) > 1.5f || std::abs(ndc.y) > 1.5f) continue;
        // NDC has y up and its origin in the middle, the canvas y down from the top: (0, 0.5)
        // lands at half the width and a quarter of the height.
        const glm::vec2 at((ndc.x + 1.0f) * 0.5f * CanvasWidth(), (1.0f - ndc.y) * 0.5f * CanvasHeight());
        // The text's world height seen at its distance, in canvas units.
        const float unitsPerWorld = viewProj[1][1] / clip.w * CanvasHeight() * 0.5f;
        const float fontSize = t->size * std::abs(unitsPerWorld);
        // The upper limit also bounds the face size asked of the atlas when the camera comes very
        // close to a text.
        if (fontSize < 4.0f || fontSize > 400.0f) continue;
        // The box serves only to centre the text on its point, so it is sized from the font and
        // not from the text's length.
        const float w = fontSize * 40.0f, h = fontSize * 3.0f;
        DrawText(t->text, {at.x - w * 0.5f, at.y - h * 0.5f, w, h}, fontSize, t->color, TextAnchor::MiddleCenter, true);
    }
}

// ------------------------------------------------------------------ widgets

void CanvasPass::DrawImage(const Image& img, const Rect& r, Color tint) {
    const Color c = Times(img.color, tint);
    if (c.a <= 0.0f) return;
    // Without a sprite the image is its colour alone, cut to the fill and passed with texture 0.
    if (img.sprite.empty()) {
        batch_->Fill(FillTriangles(r, img.fillMethod, img.fillAmount, img.fillOrigin, img.fillClockwise), c, 0);
        return;
    }
    const PictureCache::Entry& pic = pictures_->Get(img.sprite);
    // A name the cache does not know becomes a rounded panel, with corners a quarter of the
    // shorter side but at most 16: a 40 by 100 image gets 10. A partial fill has no rounded form,
    // so it goes through the triangles with the entry's own texture.
    if (!pic.known) {
        const float radius = std::min(16.0f, std::min(r.width, r.height) * 0.25f);
        if (img.fillMethod == FillMethod::None || img.fillAmount >= 1.0f)
            batch_->Rect(r, c, radius);
        else
            batch_->Fill(FillTriangles(r, img.fillMethod, img.fillAmount, img.fillOrigin, img.fillClockwise), c,
                         pic.texture);
        return;
    }
    // The fill runs over the fitted rect, not the widget's: a square picture half filled sideways
    // in a 200 by 100 box shows 50 of its own 100 units.
    const Rect shown = img.preserveAspect ? FitAspect(r, pic.aspect) : r;
    batch_->Fill(FillTriangles(shown, img.fillMethod, img.fillAmount, img.fillOrigin, img.fillClockwise), c,
                 pic.texture);
}

// The handle takes `size` of the inset track and `value` slides it through what is left. A track
// 104 long insets to 100; with size 0.25 the handle is 25 long and value 1 moves it by 75.
void CanvasPass::DrawScrollbar(const Scrollbar& bar, const Rect& track, Color tint) {
    const Rect r = Inset(track, 2.0f);
    const float size = bar.size, value = bar.value();
    Rect handle = r;
    switch (bar.direction) {
        case ScrollbarDirection::LeftToRight:
        case ScrollbarDirection::RightToLeft: {
            handle.width = r.width * size;
            const float t = bar.direction == ScrollbarDirection::LeftToRight ? value : 1.0f - value;
            handle.x = r.x + (r.width - handle.width) * t;
            break;
        }
        case ScrollbarDirection::BottomToTop:
        case ScrollbarDirection::TopToBottom: {
            handle.height = r.height * size;
            // Canvas y grows downwards, so here BottomToTop is the flipped case: value 0 rests the
            // handle at the bottom.
            const float t = bar.direction == ScrollbarDirection::TopToBottom ? value : 1.0f - value;
            handle.y = r.y + (r.height - handle.height) * t;
            break;
        }
    }
    batch_->Rect(handle, Times({0.95f, 0.95f, 0.97f, 0.9f}, tint), std::min(handle.width, handle.height) * 0.5f);
}

// The fill grows from the edge where the direction starts, and the knob is centred on its moving
// end, so at either extreme half the knob reaches past r. For x 100, width 200 and t 0.25,
// LeftToRight puts the knob at 150 and RightToLeft at 250.
void CanvasPass::DrawSlider(const Slider& s, const Rect& r, Color tint) {
    const float t = s.normalizedValue();
    const bool horizontal = s.direction == SliderDirection::LeftToRight || s.direction == SliderDirection::RightToLeft;
    const float thick = horizontal ? r.height : r.width;
    Rect fill = r;
    glm::vec2 knob = r.center();
    switch (s.direction) {
        case SliderDirection::LeftToRight:
            fill.width = r.width * t;
            knob.x = r.x + fill.width;
            break;
        case SliderDirection::RightToLeft:
            fill.width = r.width * t;
            fill.x = r.x + r.width - fill.width;
            knob.x = fill.x;
            break;
        case SliderDirection::TopToBottom:
            fill.height = r.height * t;
            knob.y = r.y + fill.height;
            break;
        case SliderDirection::BottomToTop:
            fill.height = r.height * t;
            fill.y = r.y + r.height - fill.height;
            knob.y = fill.y;
            break;
    }
    batch_->Rect(fill, Times({0.25f, 0.7f, 1.0f, 1.0f}, tint), thick * 0.5f);
    // The larger translucent disc goes first, so it shows as a rim around the knob.
    batch_->Disc(knob, thick * 0.8f, Times({0.2f, 0.2f, 0.25f, 0.5f}, tint));
    batch_->Disc(knob, thick * 0.7f, Times(kNoTint, tint));
}

// Draws an object's own components, then its children over them, depth first. Each early return
// drops the whole subtree, so an inactive object or a disabled canvas hides everything below it.
void CanvasPass::DrawObject(const GameObject* o, const Rect& parent, const glm::mat3& parentTurn,
                            const GameObject* pressed) {
    if (!o->alive() || !o->activeInHierarchy()) return;
    if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->enabled()) return;
    // Scaled to nothing on either axis, a widget shows nothing, its texts and children
    // included: game code hides widgets this way while keeping them active.
    if (o->transform.localScale.x == 0.0f || o->transform.localScale.y == 0.0f) return;
    const Rect r = OwnRect(o, parent);
    const CanvasTurn own = OwnTurn(o, r);
    // Multiplying on the right applies the object's own turn first and its ancestors' after it.
    // The identity test spares the product for unturned widgets.
    const CanvasTurn turn = IsIdentity(own) ? parentTurn : parentTurn * own;
    batch_->SetTurn(turn);

    Color tint = kNoTint;
    // The tint is not handed down: a label that is a child of a greyed button keeps its own
    // colour. Not being interactable wins over being pressed.
    if (const Selectable* s = o->GetComponent<Selectable>(); s && s->enabled()) {
        if (!s->interactable)
            tint = kDisabledTint;
        else if (o == pressed)
            tint = kPressedTint;
    }
    // Components draw in list order, so an Image listed before a Text on the same object lies
    // under it.
    for (const auto& comp : o->components()) {
        const Component* c = comp.get();
        if (!c->alive() || !c->enabled()) continue;
        if (auto* img = ComponentCast<Image>(c)) {
            DrawImage(*img, r, tint);
        } else if (auto* txt = ComponentCast<Text>(c)) {
            DrawText(txt->text, txt->LineBox(r), static_cast<float>(txt->fontSize), Times(txt->color, tint),
                     txt->alignment, txt->bold);
        } else if (auto* bar = ComponentCast<Scrollbar>(c)) {
            DrawScrollbar(*bar, r, tint);
        } else if (auto* slider = ComponentCast<Slider>(c)) {
            DrawSlider(*slider, r, tint);
        }
    }
    // Children are laid out in the unturned rect; the rotation reaches them only through `turn`.
    for (const GameObject* child : o->children()) DrawObject(child, r, turn, pressed);
    // Every object sets its own turn before drawing, so this matters after the last one: a canvas
    // root puts the identity back, and DrawBanner and DrawAdOverlay draw without setting a turn.
    batch_->SetTurn(parentTurn);
}

void CanvasPass::DrawCanvases(const World& world, const GameObject* pressed) {
    std::vector<Canvas*> order = EventSystem::CanvasesTopFirst(world);
    // The list arrives with the top canvas first, while drawing needs the bottom one first so that
    // higher canvases cover it.
    std::reverse(order.begin(), order.end());
    for (Canvas* c : order) DrawObject(c->gameObject(), Canvas::ReferenceRect(), glm::mat3(1.0f), pressed);
}

// ------------------------------------------------------------------ overlays

void CanvasPass::DrawTurned(GLuint texture, glm::vec2 c, float size, float degrees, Color color) {
    // `size` is the full side, so half of it is folded into the sine and cosine. With y pointing
    // down, positive degrees turn clockwise: at 90 the top left corner moves to the top right.
    const float a = glm::radians(degrees), cs = std::cos(a) * size * 0.5f, sn = std::sin(a) * size * 0.5f;
    auto corner = [&](float x, float y) { return glm::vec2(c.x + x * cs - y * sn, c.y + x * sn + y * cs); };
    const FillVertex tl{corner(-1, -1), {0, 0}}, tr{corner(1, -1), {1, 0}}, br{corner(1, 1), {1, 1}},
        bl{corner(-1, 1), {0, 1}};
    batch_->Fill({tl, tr, br, tl, br, bl}, color, texture);
}

void CanvasPass::DrawBanner(const BannerView& banner) {
    const Rect r = BannerRect(banner);
    batch_->Rect(r, {0.97f, 0.97f, 0.99f, 1.0f});
    // The thin line marks the edge that faces the game: the lower one for a top banner, the upper
    // one for a bottom banner.
    batch_->Rect({r.x, banner.top ? r.y + r.height - 2 : r.y, r.width, 2}, {0.75f, 0.75f, 0.8f, 1.0f});
    batch_->Rect({r.x + 10, r.y + (r.height - 30) * 0.5f, 48, 30}, {1.0f, 0.82f, 0.2f, 1.0f}, 6.0f);
    DrawText("AD", {r.x + 10, r.y + (r.height - 30) * 0.5f, 48, 30}, 18, {0.1f, 0.1f, 0.1f, 1},
             TextAnchor::MiddleCenter, true);
    DrawText("Sandbox banner", {r.x + 70, r.y, r.width - 80, r.height * 0.6f}, 24, {0.15f, 0.15f, 0.2f, 1},
             TextAnchor::LowerLeft, true);
    if (!banner.placement.empty())
        DrawText(banner.placement, {r.x + 70, r.y + r.height * 0.6f, r.width - 80, r.height * 0.4f}, 16,
                 {0.4f, 0.4f, 0.45f, 1}, TextAnchor::UpperLeft, false);
}

void CanvasPass::DrawAdOverlay(const AdOverlayView& ad, double time) {
    // The cover is not quite opaque, so the game stays faintly visible behind the ad. Everything
    // after it is layered in call order.
    batch_->Rect(Canvas::ReferenceRect(), {0.02f, 0.02f, 0.05f, 0.94f});
    const Rect video{200.0f, 120.0f, 880.0f, 440.0f};
    // The pretend video: slow colour bands and a spinner.
    const int bands = 8;
    for (int i = 0; i < bands; ++i) {
        // Each band runs 0.7 radians ahead of its left neighbour, which makes the colours seem to
        // travel. The channels below are shifted by about a third of a turn so they do not peak
        // together.
        const float t = static_cast<float>(time) * 0.6f + i * 0.7f;
        const Color band{0.25f + 0.2f * std::sin(t), 0.3f + 0.2f * std::sin(t + 2.1f),
                         0.55f + 0.25f * std::sin(t + 4.2f), 1.0f};
        // Bands are 110 units wide but drawn half a unit wider, so rounding leaves no gaps between
        // neighbours.
        batch_->Rect({video.x + video.width * i / bands, video.y, video.width / bands + 0.5f, video.height}, band);
    }
    DrawTurned(pictures_->Get(ad.rewarded ? "gift" : "play").texture, video.center(), 150.0f, 0.0f, {1, 1, 1, 0.9f});
    // The spinner turns 300 degrees a second. The remainder is taken in double before the cast, so
    // the motion stays smooth when `time` has grown large.
    DrawTurned(pictures_->Get("spinner").texture, video.center() + glm::vec2(0, 150), 60.0f,
               static_cast<float>(std::fmod(time * 300.0, 360.0)), {1, 1, 1, 1});
    batch_->Rect({video.x + 16, video.y + 16, 64, 36}, {1.0f, 0.82f, 0.2f, 1.0f}, 8.0f);
    DrawText("AD", {video.x + 16, video.y + 16, 64, 36}, 22, {0.1f, 0.1f, 0.1f, 1}, TextAnchor::MiddleCenter, true);

    DrawText(AdTitle(ad), {200, 40, 880, 60}, 38, {1, 1, 1, 1}, TextAnchor::MiddleCenter, true);
    if (!ad.placement.empty())
        DrawText(ad.placement, {200, 88, 880, 28}, 18, {0.7f, 0.7f, 0.75f, 1}, TextAnchor::MiddleCenter, false);
    DrawText(AdCountdownText(ad), {200, 580, 880, 50}, 32, {1, 1, 1, 1}, TextAnchor::MiddleCenter, true);
    if (ad.rewarded && ad.secondsLeft > 0.0)
        DrawText("Closing now gives no reward", {200, 630, 880, 36}, 20, {1.0f, 0.75f, 0.4f, 1},
                 TextAnchor::MiddleCenter, false);

    // This is the same rect AdCloseHit tests, so a moved button takes its press area along.
    const Rect& close = ad.closeButton;
    batch_->Disc(close.center(), std::min(close.width, close.height) * 0.5f, {0.25f, 0.25f, 0.28f, 0.95f});
    const float arm = std::min(close.width, close.height) * 0.22f;
    for (float deg : {45.0f, -45.0f}) {
        const float a = glm::radians(deg);
        // d reaches from the centre to a bar's end and n 3.5 units to either side, so each bar of
        // the cross is 7 thick. A 72-unit button gives d a length of 15.84.
        const glm::vec2 d(std::cos(a) * arm, std::sin(a) * arm), n(-std::sin(a) * 3.5f, std::cos(a) * 3.5f);
        const glm::vec2 c = close.center();
        const FillVertex p0{c - d - n, {0, 0}}, p1{c + d - n, {0, 0}}, p2{c + d + n, {0, 0}}, p3{c - d + n, {0, 0}};
        batch_->Fill({p0, p1, p2, p0, p2, p3}, {1, 1, 1, 1}, 0);
    }
}

}  // namespace engine::render
