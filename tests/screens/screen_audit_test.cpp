// Every screen and panel of every scene, looked over at a phone's 16:9, a long phone's 20:9
// and a tablet's 4:3: no text runs out of its box, every picture a widget names has art, no
// two buttons overlap, every button takes a tap at its centre, and nothing to press lies
// under the ad banner.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "ads/ads_services.h"
#include "ads/app_open_ad_manager.h"
#include "ads/iron_source_ads_manager.h"
#include "level_ui/ui_manager.h"
#include "menu/menu_manager.h"
#include "platform/core/renderers.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/device/application.h"
#include "platform/device/local_clock.h"
#include "platform/device/reachability.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/ad_overlay_view.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/sprite_art.h"
#include "platform/render/text_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "scenes/scenes.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

constexpr float kFrame = 1.0f / 64.0f;
// Rounding of the glyphs to whole pixels moves a text's edge by less than this.
constexpr float kSlack = 0.5f;

struct Size {
    const char* name;
    Vec2 pixels;
};
constexpr Size kSizes[] = {{"1280x720", {1280, 720}}, {"1600x720", {1600, 720}}, {"960x720", {960, 720}}};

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

// Shown: active, on a shown canvas, and not scaled to nothing.
bool Shown(const GameObject* o) {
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

class ScreenAudit : public ::testing::Test {
protected:
    ScreenAudit() {
        Constant::ResetForLaunch();
        IronSourceAdsManager::ResetForLaunch();
        AppOpenAdManager::ResetForLaunch();
        engine::Application::Reset();
        engine::Input::Reset();
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::LocalClock::Set(*engine::LocalClock::ToTicks({2024, 5, 1, 10, 0, 0, 0}));
        engine::PlayerPrefs::SetStore(store.get());
        folder = std::filesystem::temp_directory_path() / ("screen-audit-" + std::to_string(::getpid()));
        scenes::InstallSystems(w, {folder, true});
        services = w.GetSystem<AdsServices>();
        if (!services) services = w.AddSystem<AdsServices>(folder, engine::sdk::AppOpenUnits{"h", "m", "l"});
        if (!w.GetSystem<engine::PhysicsSystem>()) w.AddSystem<engine::PhysicsSystem>();
        if (!w.GetSystem<engine::InputSystem>()) w.AddSystem<engine::InputSystem>();
        scenes::RegisterAll(w);
    }
    ~ScreenAudit() override {
        engine::Screen::FitTo({1280, 720});
        engine::PlayerPrefs::SetStore(nullptr);
        engine::LocalClock::ResetToSystemTime();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Launches as a player does (the start-up scene brings the ads up), then opens `scene`.
    void Open(const char* scene) {
        ASSERT_TRUE(w.ActivateNow(scenes::kStartupScene));
        const double end = w.time().unscaledTime + 10.0;
        while (w.time().unscaledTime < end && !(InScene(scenes::kMenuScene) && !w.loading())) w.Frame(kFrame);
        ASSERT_TRUE(InScene(scenes::kMenuScene));
        if (!InScene(scene)) ASSERT_TRUE(w.ActivateNow(scene)) << scene;
        w.RunFor(2.0);  // the banner loads and shows
        bannerShown = bannerShown || services->mediation().banner().visible;
    }

    bool InScene(const char* name) const { return w.activeScene() && w.activeScene()->name() == name; }

    // Looks the screen over at every size; `screen` names it in the faults.
    void Audit(const std::string& screen) {
        w.RunFrames(2);
        for (const Size& size : kSizes) {
            engine::Screen::FitTo(size.pixels);
            const std::string where = screen + " at " + size.name + ": ";
            AuditTexts(where);
            AuditPictures(where);
            AuditButtons(where);
        }
        engine::Screen::FitTo({1280, 720});
    }

    void AuditTexts(const std::string& where) {
        for (engine::Text* t : w.FindObjectsOfType<engine::Text>()) {
            if (t->text.empty() || !Shown(t->gameObject())) continue;
            const engine::render::FontMetrics* face = fonts.Face(t->fontSize, t->bold);
            ASSERT_TRUE(face) << "no font to measure with";
            const Rect box = engine::RectOf(t->gameObject());
            const std::u32string chars = engine::render::DecodeUtf8(t->text);
            const auto laid = engine::render::LayoutText(chars, *face, box.size(), t->alignment);
            // A word wider than the box is broken inside, which reads as two words.
            float widest = 0.0f;
            for (size_t from = 0; from <= chars.size();) {
                size_t to = chars.find_first_of(U" \n", from);
                if (to == std::u32string::npos) to = chars.size();
                const auto word = engine::render::LayoutText(chars.substr(from, to - from), *face, {1e6f, 1e6f},
                                                             engine::TextAnchor::UpperLeft);
                widest = std::max(widest, word.width);
                from = to + 1;
            }
            if (laid.height > box.height + kSlack || widest > box.width + kSlack)
                faults.push_back(where + "\"" + t->text + "\" (" + PathOf(t->gameObject()) + ") needs " +
                                 std::to_string(int(std::max(laid.width, widest))) + "x" +
                                 std::to_string(int(laid.height)) + " in " + std::to_string(int(box.width)) + "x" +
                                 std::to_string(int(box.height)));
        }
    }

    // Hidden pictures too: a tick that shows once a day is claimed, a loading screen that
    // shows once a level starts, are looked at by the player all the same. Each is told once.
    void AuditPictures(const std::string& where) {
        for (engine::Image* image : w.FindObjectsOfType<engine::Image>(true)) {
            if (image->sprite.empty()) continue;  // a plain panel, as meant
            if (IsPlate(image->sprite)) continue;
            if (engine::render::SpriteArt::Draw(image->sprite)) continue;
            const std::string path = PathOf(image->gameObject());
            if (!toldPictures.insert(path).second) continue;
            faults.push_back(where + "picture \"" + image->sprite + "\" (" + path + ") has no art");
        }
        for (engine::SpriteRenderer* sprite : w.FindObjectsOfType<engine::SpriteRenderer>(true)) {
            if (sprite->sprite.empty() || IsPlate(sprite->sprite) || engine::render::SpriteArt::Draw(sprite->sprite))
                continue;
            const std::string path = PathOf(sprite->gameObject());
            if (!toldPictures.insert(path).second) continue;
            faults.push_back(where + "world picture \"" + sprite->sprite + "\" (" + path + ") has no art");
        }
    }

    void AuditButtons(const std::string& where) {
        const auto& banner = services->mediation().banner();
        const std::optional<Rect> bannerRect = banner.visible
                                                   ? std::optional(engine::render::BannerRect(
                                                         {banner.position == engine::sdk::BannerPosition::Top,
                                                          banner.placement}))
                                                   : std::nullopt;
        const float canvasArea = engine::CanvasWidth() * engine::CanvasHeight();
        std::vector<std::pair<engine::Button*, Rect>> reached;
        for (engine::Button* b : engine::EventSystem::PressableButtons(w)) {
            if (!Shown(b->gameObject())) continue;
            const Rect r = engine::RectOf(b->gameObject());
            const std::string name = PathOf(b->gameObject());
            if (bannerRect && Overlap(r, *bannerRect) > 0.0f) faults.push_back(where + name + " lies under the banner");
            const engine::PressReach reach = engine::EventSystem::Reach(w, r.center());
            if (reach.receiver == b->gameObject()) {
                reached.push_back({b, r});
                continue;
            }
            // Under another screen (a pop-up, a full-screen panel) a button is out of reach, as
            // meant; under anything of its own screen it is in the way.
            if (reach.cover == "banner") continue;  // counted above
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

    // Shows `path` for the audit, and hides it again after.
    void AuditShown(const std::string& path, std::vector<std::string> hide = {}) {
        GameObject* o = w.FindAny(path);
        ASSERT_TRUE(o) << path;
        std::vector<GameObject*> hidden;
        for (const std::string& h : hide)
            if (GameObject* x = w.FindAny(h); x && x->activeSelf()) {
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
        GameObject* copy = w.Instantiate(t, parent);
        ASSERT_TRUE(copy) << name;
        Audit(name);
        w.Destroy(copy);
        w.RunFrames(1);
    }

    void ExpectNoFaults() {
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    std::filesystem::path folder;
    testing_support::TestWorld w{kFrame};
    AdsServices* services = nullptr;
    Fonts fonts;
    std::vector<std::string> faults;
    std::set<std::string> toldPictures;
    bool bannerShown = false;
};

TEST_F(ScreenAudit, EveryScreenOfTheMenuFitsEveryPhone) {
    Open(scenes::kMenuScene);
    Menu_Manager* menu = Menu_Manager::MenuManager.get();
    ASSERT_TRUE(menu);
    Audit("home");
    for (const char* screen : {"CharacterSelection", "GunSelection", "ShopPanel"})
        AuditShown(std::string("MenuCanvas/") + screen, {"MenuCanvas/MenuPanel"});
    for (const char* popUp :
         {"SpinWheelPanel", "DailyRewardPanel", "AchievementPanel", "TryCharacterPanel", "QuitPanel"})
        AuditShown(std::string("MenuCanvas/") + popUp);
    GameObject* canvas = w.FindAny("MenuCanvas");
    AuditCopy("settings", menu->settingsPanel);
    AuditCopy("not enough coins", menu->notEnoughCoins, canvas);
    AuditCopy("weapon unlocked", menu->weaponUnlocked, canvas);
    AuditCopy("character unlocked", menu->characterUnlocked, canvas);
    AuditCopy("coins received", menu->CoinsReceived, canvas);
    EXPECT_TRUE(bannerShown) << "no banner showed, so nothing was held clear of it";
    ExpectNoFaults();
}

TEST_F(ScreenAudit, EveryPanelOfTheLevelFitsEveryPhone) {
    Open(scenes::kGameScene);
    auto* ui = w.FindObjectOfType<UI_Manager>(true);
    ASSERT_TRUE(ui);
    Audit("level HUD");
    for (const char* panel :
         {"TimeAd", "BossPanel", "TrialpopUp", "SpecialOfferPanel", "FailPanel", "RewardProgress", "CompletePanel"})
        AuditShown(std::string("Canvas/UI_Manager/") + panel);
    AuditCopy("level pause", ui->pausePanel);
    AuditCopy("level settings", ui->settingsPanel);
    EXPECT_TRUE(bannerShown) << "no banner showed, so nothing was held clear of it";
    ExpectNoFaults();
}

TEST_F(ScreenAudit, TheMergeBattleFitsEveryPhone) {
    Open(scenes::kMergeScene);
    Audit("merge");
    for (const char* panel : {"MergeCanvas/FailPanel", "MergeCanvas/CompletePanel"}) AuditShown(panel);
    ExpectNoFaults();
}

}  // namespace
