// Every screen and panel of every scene, looked over at a phone's 16:9, a long phone's 20:9
// and 21:9, a tablet's 4:3 and 16:10 (a width in between, where stretching boxes are too):
// every text fits its box with room to spare (the names over the showcase's models too),
// every picture a widget names has art, no two buttons overlap,
// every button takes a tap at its centre, nothing to read or press is cut off by the screen's
// edge, and no text or control lies under the ad banner, whose strip takes every press on it.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level_ui/ui_manager.h"
#include "menu/gun_showcase_fit.h"
#include "menu/menu_fixture.h"
#include "menu/menu_manager.h"
#include "merge/box_filler.h"
#include "platform/core/camera.h"
#include "platform/core/renderers.h"
#include "platform/core/screen.h"
#include "platform/input/pointer_router.h"
#include "platform/input/touch_controls.h"
#include "platform/physics/collider.h"
#include "platform/render/ad_overlay_view.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/sprite_art.h"
#include "platform/render/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "profile/game_catalogue.h"
#include "scenes/ad_screen_cover.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// Rounding of the glyphs to whole pixels moves a text's edge by less than this.
constexpr float kSlack = 0.5f;
// A text keeps a quarter of its font size (at least 4 units) clear of its box's left and right
// edges: a caption that touches the edge of its button reads as cut off.
float MarginFor(int fontSize) { return std::max(4.0f, 0.25f * static_cast<float>(fontSize)); }

struct Size {
    std::string name;
    Vec2 pixels;
};
// The phones and the tablet every run looks at; AUDIT_SIZES="WxH ..." looks at others instead
// (a sweep of widths between them, a phone of its own).
const std::vector<Size>& Sizes() {
    static const std::vector<Size> sizes = [] {
        std::vector<Size> chosen;
        if (const char* env = std::getenv("AUDIT_SIZES")) {
            std::istringstream in(env);
            for (std::string word; in >> word;) {
                int w = 0, h = 0;
                char x = 0;
                std::istringstream parse(word);
                if (parse >> w >> x >> h && x == 'x' && w > 0 && h > 0)
                    chosen.push_back({word, Vec2(static_cast<float>(w), static_cast<float>(h))});
            }
        }
        if (chosen.empty())
            chosen = {{"1280x720", {1280, 720}},
                      {"1600x720", {1600, 720}},
                      {"1680x720", {1680, 720}},
                      {"960x720", {960, 720}},
                      {"1152x720", {1152, 720}}};
        return chosen;
    }();
    return sizes;
}

// Plates: backgrounds whose look is the tinted rounded rectangle every unknown name gets.
bool IsPlate(const std::string& name) {
    static const std::set<std::string> kPlates = {"bar",          "bar_back", "bar_fill",    "day_tile",
                                                  "glow",         "panel",    "panel_frame", "row",
                                                  "scroll_track", "slot",     "top_bar"};
    return kPlates.count(name) > 0 || name.rfind("button", 0) == 0;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = b->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

// The screen an object belongs to: its ancestor right under its canvas.
const GameObject* ScreenOf(const GameObject* o) {
    while (o->parent() && !o->parent()->GetComponent<engine::Canvas>()) o = o->parent();
    return o;
}

float Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.max().x, b.max().x) - std::max(a.x, b.x);
    const float h = std::min(a.max().y, b.max().y) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// On screen: active, on a shown canvas, and not scaled to nothing.
bool OnScreen(const GameObject* o) {
    if (!o->activeInHierarchy()) return false;
    const Rect r = engine::RectOf(o);
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return false;
    for (const GameObject* p = o; p; p = p->parent())
        if (auto* c = p->GetComponent<engine::Canvas>()) return c->shown();
    return false;
}

std::string PathOf(const GameObject* o) {
    std::string path = o->name;
    for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Font faces at the sizes the labels ask for, as the canvas draws them at a scale of one.
class Fonts {
public:
    Fonts() { ok_ = TTF_WasInit() || TTF_Init() == 0; }
    const engine::render::FontMetrics* Face(int size, bool bold) {
        auto key = std::pair{size, bold};
        if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
        TTF_Font* font = ok_ ? TTF_OpenFont(bold ? engine::render::kBoldFontPath : engine::render::kRegularFontPath,
                                            size)
                             : nullptr;
        auto& face = faces_[key];
        if (font) face = std::make_unique<engine::render::GlyphAtlas::Face>(font, size * 2 + bold);
        return face.get();
    }

private:
    bool ok_ = false;
    std::map<std::pair<int, bool>, std::unique_ptr<engine::render::GlyphAtlas::Face>> faces_;
};

class ScreenAudit : public menu_test::MenuTest {
protected:
    ScreenAudit() { scenes::RegisterAll(world); }  // the real level and merge scenes, not stand-ins
    ~ScreenAudit() override { engine::Screen::FitTo({1280, 720}); }

    // Launches as a player does (the start-up scene brings the ads up), then opens `scene`.
    void Open(const char* scene) {
        Launch();
        if (!InScene(scene)) {
            ASSERT_TRUE(world.ActivateNow(scene)) << scene;
        }
        world.RunFor(2.0);  // the banner loads and shows
        bannerShown = bannerShown || services->mediation().banner().visible;
    }

    bool InScene(const char* name) const { return world.activeScene() && world.activeScene()->name() == name; }

    // Looks the screen over at every size; `screen` names it in the faults.
    void Audit(const std::string& screen) {
        world.RunFrames(2);
        for (const Size& size : Sizes()) {
            engine::Screen::FitTo(size.pixels);
            const std::string where = screen + " at " + size.name + ": ";
            AuditTexts(where);
            AuditWorldTexts(where);
            AuditPictures(where);
            AuditButtons(where);
            AuditBanner(where);
            AuditEdges(where);
            AuditTextOverlaps(where);
        }
        engine::Screen::FitTo({1280, 720});
    }

    // The room a text needs at `fontSize`: its widest word and the whole text laid out in `box`.
    struct Measure {
        float widest = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    std::optional<Measure> MeasureText(const std::string& text, int fontSize, bool bold, Vec2 box,
                                       engine::TextAnchor align) {
        const engine::render::FontMetrics* face = fonts.Face(fontSize, bold);
        if (!face) return std::nullopt;
        const std::u32string chars = engine::render::DecodeUtf8(text);
        const auto laid = engine::render::LayoutText(chars, *face, box, align);
        Measure m{0.0f, laid.width, laid.height};
        // A word wider than the box is broken inside, which reads as two words.
        for (size_t from = 0; from <= chars.size();) {
            size_t to = chars.find_first_of(U" \n", from);
            if (to == std::u32string::npos) to = chars.size();
            const auto word = engine::render::LayoutText(chars.substr(from, to - from), *face, {1e6f, 1e6f},
                                                         engine::TextAnchor::UpperLeft);
            m.widest = std::max(m.widest, word.width);
            from = to + 1;
        }
        return m;
    }

    void AuditTexts(const std::string& where) {
        for (engine::Text* t : world.FindObjectsOfType<engine::Text>()) {
            if (t->text.empty() || !OnScreen(t->gameObject())) continue;
            const Rect box = engine::RectOf(t->gameObject());
            // Laid out in its box as it is drawn (less its padding), every line stays inside
            // the margins; the padding counts towards them.
            const Rect lines = t->LineBox(box);
            const float margin = std::max(0.0f, MarginFor(t->fontSize) - (box.width - lines.width) * 0.5f);
            const auto m = MeasureText(t->text, t->fontSize, t->bold, lines.size(), t->alignment);
            ASSERT_TRUE(m) << "no font to measure with";
            if (m->height > box.height + kSlack || std::max(m->width, m->widest) > lines.width - 2.0f * margin + kSlack)
                faults.push_back(
                    where + "\"" + t->text + "\" (" + PathOf(t->gameObject()) + ") needs " +
                    std::to_string(int(std::max(m->width, m->widest) + box.width - lines.width + 2.0f * margin)) + "x" +
                    std::to_string(int(m->height)) + " with its margins in " + std::to_string(int(box.width)) + "x" +
                    std::to_string(int(box.height)));
        }
    }

    // Names drawn over models in the world, where the camera shows them: each lies wholly on
    // or wholly off the pictures behind it (a name across the edge of its glow reads as spilt),
    // and no panel of a shown canvas hides it. Only where the world is laid out with the
    // screens (the menu's showcase): the names in a level or a battle move with play.
    void AuditWorldTexts(const std::string& where) {
        const engine::Camera* camera = engine::Camera::main();
        if (!auditWorldNames || !camera) return;
        const float perWorldAt1 = std::abs(camera->projectionMatrix()[1][1]) * engine::CanvasHeight() * 0.5f;
        // Where a point of the world is seen: its canvas point (y down) and canvas units per
        // world unit there; nothing for a point behind the camera.
        auto seen = [&](const engine::Vec3& p) -> std::optional<std::pair<Vec2, float>> {
            const engine::Vec3 s = camera->WorldToScreenPoint(p);
            if (s.z < 0.1f) return std::nullopt;
            return std::pair{Vec2(s.x, engine::CanvasHeight() - s.y), perWorldAt1 / s.z};
        };
        std::vector<std::pair<Rect, const GameObject*>> cards;
        for (engine::SpriteRenderer* sprite : world.FindObjectsOfType<engine::SpriteRenderer>()) {
            if (!sprite->isActiveAndEnabled() || sprite->maxScreenSize > 0.0f) continue;  // markers keep their size
            if (auto at = seen(sprite->transform().position())) {
                const Vec2 half = sprite->size * 0.5f * at->second;
                cards.push_back(
                    {{at->first.x - half.x, at->first.y - half.y, half.x * 2, half.y * 2}, sprite->gameObject()});
            }
        }
        const float canvasArea = engine::CanvasWidth() * engine::CanvasHeight();
        for (engine::WorldText* t : world.FindObjectsOfType<engine::WorldText>()) {
            if (t->text.empty() || !t->isActiveAndEnabled()) continue;
            const auto at = seen(t->transform().position());
            if (!at) continue;
            const int fontSize = static_cast<int>(std::lround(t->size * at->second));
            const auto m = MeasureText(t->text, fontSize, true, {1e6f, 1e6f}, engine::TextAnchor::MiddleCenter);
            ASSERT_TRUE(m) << "no font to measure with";
            const Rect box{at->first.x - m->width * 0.5f, at->first.y - m->height * 0.5f, m->width, m->height};
            // Under a pop-up's dim or a full-screen panel the world is out of sight, as meant.
            if (UnderFullScreenPanel(at->first)) continue;
            const std::string name = "\"" + t->text + "\" (" + PathOf(t->gameObject()) + ")";
            for (const auto& [card, owner] : cards)
                if (Overlap(box, card) > 0.0f && Overlap(box, card) < box.width * box.height - 1.0f)
                    faults.push_back(where + name + " runs over the edge of " + PathOf(owner));
            for (engine::Image* image : world.FindObjectsOfType<engine::Image>()) {
                if (image->color.a <= 0.0f || !OnScreen(image->gameObject())) continue;
                const Rect r = engine::RectOf(image->gameObject());
                if (r.width * r.height >= 0.9f * canvasArea) continue;  // a screen's backdrop or dim
                if (Overlap(box, r) > 0.0f)
                    faults.push_back(where + name + " is hidden by " + PathOf(image->gameObject()));
            }
        }
    }

    // Whether a full-screen picture that takes taps (a pop-up's dim, the shop's backdrop)
    // covers the canvas point.
    bool UnderFullScreenPanel(Vec2 p) const {
        const float canvasArea = engine::CanvasWidth() * engine::CanvasHeight();
        for (engine::Image* image : world.FindObjectsOfType<engine::Image>()) {
            if (!image->raycastTarget || !OnScreen(image->gameObject())) continue;
            const Rect r = engine::RectOf(image->gameObject());
            if (r.width * r.height >= 0.9f * canvasArea && r.Contains(p)) return true;
        }
        return false;
    }

    // Hidden pictures too: a tick that shows once a day is claimed, a loading screen that
    // shows once a level starts, are looked at by the player all the same. Each is told once.
    void AuditPictures(const std::string& where) {
        for (engine::Image* image : world.FindObjectsOfType<engine::Image>(true)) {
            if (image->sprite.empty()) continue;  // a plain panel, as meant
            if (IsPlate(image->sprite)) continue;
            if (engine::render::SpriteArt::Draw(image->sprite)) continue;
            const std::string path = PathOf(image->gameObject());
            if (!toldPictures.insert(path).second) continue;
            faults.push_back(where + "picture \"" + image->sprite + "\" (" + path + ") has no art");
        }
        for (engine::SpriteRenderer* sprite : world.FindObjectsOfType<engine::SpriteRenderer>(true)) {
            if (sprite->sprite.empty() || IsPlate(sprite->sprite) || engine::render::SpriteArt::Draw(sprite->sprite))
                continue;
            const std::string path = PathOf(sprite->gameObject());
            if (!toldPictures.insert(path).second) continue;
            faults.push_back(where + "world picture \"" + sprite->sprite + "\" (" + path + ") has no art");
        }
    }

    void AuditButtons(const std::string& where) {
        const float canvasArea = engine::CanvasWidth() * engine::CanvasHeight();
        std::vector<std::pair<engine::Button*, Rect>> reached;
        for (engine::Button* b : engine::EventSystem::PressableButtons(world)) {
            if (!OnScreen(b->gameObject())) continue;
            const Rect r = engine::RectOf(b->gameObject());
            const std::string name = PathOf(b->gameObject());
            const engine::PressReach reach = engine::EventSystem::Reach(world, r.center());
            if (reach.receiver == b->gameObject()) {
                reached.push_back({b, r});
                continue;
            }
            // Under another screen (a pop-up, a full-screen panel) a button is out of reach, as
            // meant; under anything of its own screen it is in the way.
            if (reach.cover == "banner") continue;  // AuditBanner counts it
            if (reach.receiver) {
                const Rect over = engine::RectOf(reach.receiver);
                if (over.width * over.height >= 0.9f * canvasArea) continue;
                if (ScreenOf(reach.receiver) != ScreenOf(b->gameObject())) continue;
                faults.push_back(where + name + " is not reached at its centre: " + PathOf(reach.receiver) +
                                 " takes the tap");
            } else {
                faults.push_back(where + name + " is not reached at its centre: nothing takes the tap");
            }
        }
        for (size_t i = 0; i < reached.size(); ++i)
            for (size_t j = i + 1; j < reached.size(); ++j)
                // A small button on a card (a video button on a gun's thumbnail) takes its own
                // taps and leaves the card the rest.
                if (Overlap(reached[i].second, reached[j].second) > 1.0f &&
                    !IsAncestor(reached[i].first->gameObject(), reached[j].first->gameObject()))
                    faults.push_back(where + PathOf(reached[i].first->gameObject()) + " overlaps " +
                                     PathOf(reached[j].first->gameObject()));
    }

    // Nothing a player reads or presses is cut off by the screen's edges.
    void AuditEdges(const std::string& where) {
        const Rect screen = engine::Canvas::ReferenceRect();
        auto inside = [&](const Rect& r) {
            return r.x >= screen.x - kSlack && r.y >= screen.y - kSlack && r.max().x <= screen.max().x + kSlack &&
                   r.max().y <= screen.max().y + kSlack;
        };
        for (engine::Text* t : world.FindObjectsOfType<engine::Text>())
            if (!t->text.empty() && OnScreen(t->gameObject()) && !inside(InkOf(*t)))
                faults.push_back(where + "\"" + t->text + "\" (" + PathOf(t->gameObject()) +
                                 ") is cut off by the screen's edge");
        for (engine::Selectable* s : world.FindObjectsOfType<engine::Selectable>())
            if (s->IsInteractable() && OnScreen(s->gameObject()) && !inside(engine::RectOf(s->gameObject())))
                faults.push_back(where + PathOf(s->gameObject()) + " is cut off by the screen's edge");
    }

    // Within one screen no text runs over another text or over a button it is not part of (a
    // title over the button beside it, two captions on top of each other). A pop-up over a
    // screen is a screen of its own, drawn over the other.
    void AuditTextOverlaps(const std::string& where) {
        std::vector<std::pair<const engine::Text*, Rect>> inks;
        for (engine::Text* t : world.FindObjectsOfType<engine::Text>())
            if (!t->text.empty() && OnScreen(t->gameObject()) && !UnderALaterPanel(t->gameObject()))
                inks.push_back({t, InkOf(*t)});
        for (size_t i = 0; i < inks.size(); ++i) {
            const GameObject* a = inks[i].first->gameObject();
            for (size_t j = i + 1; j < inks.size(); ++j) {
                const GameObject* b = inks[j].first->gameObject();
                if (ScreenOf(a) == ScreenOf(b) && Overlap(inks[i].second, inks[j].second) > 1.0f)
                    faults.push_back(where + "\"" + inks[i].first->text + "\" (" + PathOf(a) + ") runs over \"" +
                                     inks[j].first->text + "\" (" + PathOf(b) + ")");
            }
            for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
                const GameObject* o = button->gameObject();
                if (o == a || IsAncestor(o, a) || ScreenOf(o) != ScreenOf(a) || !OnScreen(o)) continue;
                if (Overlap(inks[i].second, engine::RectOf(o)) > 1.0f)
                    faults.push_back(where + "\"" + inks[i].first->text + "\" (" + PathOf(a) + ") runs over " +
                                     PathOf(o));
            }
            // Nor over a picture drawn beside it (the coins' icon beside a title). The plates
            // and pictures a text sits on wholly are not counted, nor what a button or a card
            // shows on itself (its badges, its frame).
            for (engine::Image* image : world.FindObjectsOfType<engine::Image>()) {
                const GameObject* o = image->gameObject();
                if (image->sprite.empty() || IsPlate(image->sprite) || image->color.a <= 0.0f) continue;
                if (InsideAButton(o)) continue;
                if (o == a || IsAncestor(o, a) || ScreenOf(o) != ScreenOf(a) || !OnScreen(o)) continue;
                if (UnderALaterPanel(o)) continue;
                const float overlap = Overlap(inks[i].second, engine::RectOf(o));
                if (overlap > 1.0f && overlap < inks[i].second.width * inks[i].second.height - 1.0f)
                    faults.push_back(where + "\"" + inks[i].first->text + "\" (" + PathOf(a) + ") runs over " +
                                     PathOf(o));
            }
        }
    }

    static bool InsideAButton(const GameObject* o) {
        for (const GameObject* p = o; p; p = p->parent())
            if (p->GetComponent<engine::Button>()) return true;
        return false;
    }

    // Whether a panel that dims the whole screen (a pop-up's, the level's end panels) is drawn
    // after `o` within its screen, hiding it.
    bool UnderALaterPanel(const GameObject* o) const {
        const float canvasArea = engine::CanvasWidth() * engine::CanvasHeight();
        for (const GameObject* p = o; p->parent(); p = p->parent()) {
            const auto& siblings = p->parent()->children();
            bool after = false;
            for (const GameObject* s : siblings) {
                if (s == p) {
                    after = true;
                    continue;
                }
                if (!after || !OnScreen(s)) continue;
                const auto* image = s->GetComponent<engine::Image>();
                const Rect r = engine::RectOf(s);
                if (image && image->raycastTarget && r.width * r.height >= 0.9f * canvasArea) return true;
            }
        }
        return false;
    }

    // The rect a text's lines cover, as they are placed in its box.
    Rect InkOf(const engine::Text& t) {
        const Rect box = t.LineBox(engine::RectOf(t.gameObject()));
        const auto m = MeasureText(t.text, t.fontSize, t.bold, box.size(), t.alignment);
        if (!m) return box;
        const int a = static_cast<int>(t.alignment);
        const float fx = a % 3 == 0 ? 0.0f : a % 3 == 1 ? 0.5f : 1.0f;
        const float fy = a / 3 == 0 ? 0.0f : a / 3 == 1 ? 0.5f : 1.0f;
        return {box.x + (box.width - m->width) * fx, box.y + (box.height - m->height) * fy, m->width, m->height};
    }

    // The banner's strip is the banner's: no text a player should read, and no button, switch,
    // slider or scroll bar he could work, lies under it, on any screen.
    void AuditBanner(const std::string& where) {
        const auto banner = scenes::ShownBanner(*services);
        if (!banner) return;
        const Rect strip = engine::render::BannerRect(*banner);
        for (engine::Text* t : world.FindObjectsOfType<engine::Text>())
            if (!t->text.empty() && OnScreen(t->gameObject()) && Covered(t->gameObject(), strip))
                faults.push_back(where + "\"" + t->text + "\" (" + PathOf(t->gameObject()) + ") lies under the banner");
        for (engine::Selectable* s : world.FindObjectsOfType<engine::Selectable>())
            if (s->IsInteractable() && OnScreen(s->gameObject()) && Covered(s->gameObject(), strip))
                faults.push_back(where + PathOf(s->gameObject()) + " lies under the banner");
    }

    // Whether `o` is seen (not hidden by a screen drawn over it) and overlaps `strip`. A text
    // or a control under a pop-up that covers the screen is out of sight already.
    bool Covered(const GameObject* o, const Rect& strip) const {
        const Rect r = engine::RectOf(o);
        if (!(Overlap(r, strip) > 0.0f)) return false;
        const Rect part{std::max(r.x, strip.x), std::max(r.y, strip.y),
                        std::min(r.max().x, strip.max().x) - std::max(r.x, strip.x),
                        std::min(r.max().y, strip.max().y) - std::max(r.y, strip.y)};
        GameObject* top = engine::EventSystem::Raycast(world, part.center());
        if (!top || ScreenOf(top) == ScreenOf(o)) return true;
        const Rect over = engine::RectOf(top);
        return over.width * over.height < 0.9f * engine::CanvasWidth() * engine::CanvasHeight();
    }

    // Presses the banner's strip as a finger would (its middle and both ends) at every size:
    // the banner hears each press, and neither a widget nor the level's stick or camera drag
    // beneath it does. `screen` names it in the faults.
    void PressTheBanner(const std::string& screen) {
        for (const Size& size : Sizes()) {
            engine::Screen::FitTo(size.pixels);
            const auto banner = scenes::ShownBanner(*services);
            ASSERT_TRUE(banner) << screen;
            const Rect strip = engine::render::BannerRect(*banner);
            for (Vec2 p :
                 {strip.center(), Vec2(strip.x + 2, strip.max().y - 2), Vec2(strip.max().x - 2, strip.y + 2)}) {
                const std::string where = screen + " at " + size.name + ", (" + std::to_string(int(p.x)) + "," +
                                          std::to_string(int(p.y)) + "): ";
                world.log.Clear();
                engine::PointerRouter::Down(world, p, 0);
                if (engine::PointerRouter::pressedWidget())
                    faults.push_back(where + PathOf(engine::PointerRouter::pressedWidget()) + " took the press");
                if (engine::TouchControls::stick()) faults.push_back(where + "the stick took the press");
                engine::PointerRouter::Up(world, p, 0);
                world.RunFrames(1);  // the ad network's notice comes between frames
                if (!world.log.Contains("IronSource:Banner:Clicked"))
                    faults.push_back(where + "the banner heard nothing");
            }
        }
        engine::Screen::FitTo({1280, 720});
    }

    // Shows `path` for the audit, and hides it again after.
    void AuditShown(const std::string& path, std::vector<std::string> hide = {}) {
        GameObject* o = world.FindAny(path);
        ASSERT_TRUE(o) << path;
        std::vector<GameObject*> hidden;
        for (const std::string& h : hide)
            if (GameObject* x = world.FindAny(h); x && x->activeSelf()) {
                x->SetActive(false);
                hidden.push_back(x);
            }
        const bool was = o->activeSelf();
        o->SetActive(true);
        Audit(path);
        o->SetActive(was);
        for (GameObject* x : hidden) x->SetActive(true);
    }

    // Copies a pop-up in under `parent`, looks it over, and takes it away.
    void AuditCopy(const std::string& name, const engine::Template& t, GameObject* parent = nullptr) {
        ASSERT_TRUE(static_cast<bool>(t.build)) << name;
        GameObject* copy = world.Instantiate(t, parent);
        ASSERT_TRUE(copy) << name;
        Audit(name);
        world.Destroy(copy);
        world.RunFrames(1);
    }

    void ExpectNoFaults() {
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
    }

    Fonts fonts;
    bool auditWorldNames = false;
    std::vector<std::string> faults;
    std::set<std::string> toldPictures;
    bool bannerShown = false;
};

TEST_F(ScreenAudit, EveryScreenOfTheMenuFitsEveryPhone) {
    Open(scenes::kMenuScene);
    auditWorldNames = true;
    Menu_Manager* menu = Menu_Manager::MenuManager.get();
    ASSERT_TRUE(menu);
    Audit("home");
    for (const char* screen : {"CharacterSelection", "GunSelection", "ShopPanel"})
        AuditShown(std::string("MenuCanvas/") + screen, {"MenuCanvas/MenuPanel"});
    // A locked hero and a locked gun chosen: buy and try stand where play stood.
    menu->SelectCharacter(5);
    menu->SelectWeapon(3);
    for (const char* screen : {"CharacterSelection", "GunSelection"})
        AuditShown(std::string("MenuCanvas/") + screen, {"MenuCanvas/MenuPanel"});
    for (const char* popUp :
         {"SpinWheelPanel", "DailyRewardPanel", "AchievementPanel", "TryCharacterPanel", "QuitPanel"})
        AuditShown(std::string("MenuCanvas/") + popUp);
    GameObject* canvas = world.FindAny("MenuCanvas");
    AuditCopy("settings", menu->settingsPanel);
    AuditCopy("not enough coins", menu->notEnoughCoins, canvas);
    AuditCopy("weapon unlocked", menu->weaponUnlocked, canvas);
    AuditCopy("character unlocked", menu->characterUnlocked, canvas);
    AuditCopy("coins received", menu->CoinsReceived, canvas);
    EXPECT_TRUE(bannerShown) << "no banner showed, so nothing was held clear of it";
    ExpectNoFaults();
}

// The gun on show stands whole between the list of guns and the facts at every size, as large
// as it is meant to be where there is room: the longest (the sniper rifle) shrinks on a tablet.
TEST_F(ScreenAudit, TheGunOnShowStandsWholeBetweenTheListAndTheFacts) {
    Open(scenes::kMenuScene);
    Menu_Manager* menu = Menu_Manager::MenuManager.get();
    ASSERT_TRUE(menu);
    GameObject* stage = world.FindAny("GunStage");
    ASSERT_TRUE(stage);
    auto* fit = stage->GetComponent<GunShowcaseFit>();
    ASSERT_TRUE(fit);
    GameObject* list = world.FindAny("MenuCanvas/GunSelection/GunList");
    GameObject* facts = world.FindAny("MenuCanvas/GunSelection/GunInfo");
    ASSERT_TRUE(list && facts);
    menu->gunSelection->SetActive(true);
    for (int g = 0; g < catalogue::GunCount(); ++g) {
        menu->SelectWeapon(g);
        for (const Size& size : Sizes()) {
            engine::Screen::FitTo(size.pixels);
            world.RunFrames(1);
            GameObject* model = fit->models[static_cast<size_t>(g)].get();
            ASSERT_TRUE(model && model->activeInHierarchy()) << g;
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_TRUE(camera);
            const Vec2 span = fit->spans[static_cast<size_t>(g)];
            const float rear = camera->WorldToScreenPoint(model->transform.TransformPoint({0, 0, span.x})).x;
            const float front = camera->WorldToScreenPoint(model->transform.TransformPoint({0, 0, span.y})).x;
            const std::string what = catalogue::GunAt(g).name + std::string(" at ") + size.name;
            EXPECT_GT(std::min(rear, front), engine::RectOf(list).max().x) << what;
            EXPECT_LT(std::max(rear, front), engine::RectOf(facts).x) << what;
            EXPECT_NEAR((rear + front) * 0.5f, engine::CanvasWidth() * 0.5f, 2.0f) << what;  // its middle in the middle
            if (size.pixels.x == 1280.0f && g == 0) {
                EXPECT_FLOAT_EQ(model->transform.localScale.x, fit->largestScale);
            }
            if (size.pixels.x == 960.0f && g == 3) {
                EXPECT_LT(model->transform.localScale.x, fit->largestScale);
            }
        }
    }
}

TEST_F(ScreenAudit, EveryPanelOfTheLevelFitsEveryPhone) {
    Open(scenes::kGameScene);
    auto* ui = world.FindObjectOfType<UI_Manager>(true);
    ASSERT_TRUE(ui);
    Audit("level HUD");
    ui->ShowAd();  // the offer's countdown, as the offer cycle shows it
    Audit("offer countdown");
    ui->StartTimerAgain();
    for (const char* panel :
         {"BossPanel", "TrialpopUp", "SpecialOfferPanel", "FailPanel", "RewardProgress", "CompletePanel"})
        AuditShown(std::string("Canvas/UI_Manager/") + panel);
    AuditCopy("level pause", ui->pausePanel);
    AuditCopy("level settings", ui->settingsPanel);
    EXPECT_TRUE(bannerShown) << "no banner showed, so nothing was held clear of it";
    ExpectNoFaults();
}

TEST_F(ScreenAudit, TheMergeBattleFitsEveryPhone) {
    Open(scenes::kMergeScene);
    Audit("merge");
    // The board's cells are pressed in the world (a hero is dragged from one to another): the
    // camera keeps every one of them clear of the banner.
    const auto banner = scenes::ShownBanner(*services);
    ASSERT_TRUE(banner);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    for (const Size& size : Sizes()) {
        engine::Screen::FitTo(size.pixels);
        const Rect strip = engine::render::BannerRect(*banner);
        for (BoxFiller* cell : world.FindObjectsOfType<BoxFiller>()) {
            const auto* box = cell->gameObject()->GetComponent<engine::BoxCollider>();
            ASSERT_TRUE(box);
            float lowest = 0.0f, left = 1e9f, right = -1e9f;
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vec3 local = box->center + 0.5f * box->size *
                                                             engine::Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1,
                                                                          corner & 4 ? 1 : -1);
                const engine::Vec3 seen = camera->WorldToScreenPoint(cell->transform().TransformPoint(local));
                lowest = std::max(lowest, engine::CanvasHeight() - seen.y);
                left = std::min(left, seen.x);
                right = std::max(right, seen.x);
            }
            if (lowest > strip.y && right > strip.x && left < strip.max().x)
                faults.push_back(std::string("merge at ") + size.name + ": the board's " + cell->gameObject()->name +
                                 " reaches down to " + std::to_string(int(lowest)) + ", under the banner");
        }
    }
    engine::Screen::FitTo({1280, 720});
    for (const char* panel : {"MergeCanvas/FailPanel", "MergeCanvas/CompletePanel"}) AuditShown(panel);
    ExpectNoFaults();
}

// The banner's strip is the banner's: a press there is the banner's click, whatever lies
// behind it (the shop's panel takes every press, a level's left half is the stick).
TEST_F(ScreenAudit, APressOnTheBannerIsTheBannersOnEveryScreen) {
    Open(scenes::kMenuScene);
    PressTheBanner("home");
    GameObject* shop = world.FindAny("MenuCanvas/ShopPanel");
    ASSERT_TRUE(shop);
    shop->SetActive(true);
    PressTheBanner("shop");
    world.ActivateNow(scenes::kGameScene);
    world.RunFor(1.0);
    PressTheBanner("level");
    world.ActivateNow(scenes::kMergeScene);
    world.RunFor(1.0);
    PressTheBanner("merge");
    ExpectNoFaults();
}

}  // namespace
