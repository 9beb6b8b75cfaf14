#include "app/window_glue.h"

#include "ads/ads_services.h"
#include "app/driver/value_json.h"
#include "app/window/game_window.h"
#include "app/window/screenshot.h"

namespace app {

AdOverlayHooks MakeAdOverlayHooks() {
    AdOverlayHooks hooks;
    hooks.shown = []() -> std::optional<engine::render::AdOverlayView> {
        AdsServices* ads = AdsServices::Current();
        if (!ads) return std::nullopt;
        auto shown = ads->mediation().showing();
        if (!shown) shown = ads->appOpen().showing();
        if (!shown) return std::nullopt;
        engine::render::AdOverlayView view;
        view.kind = std::string(engine::sdk::AdKindName(shown->kind));
        view.placement = shown->placement;
        view.secondsLeft = shown->secondsLeft;
        view.rewarded = shown->kind == engine::sdk::AdKind::Rewarded;
        return view;
    };
    hooks.close = [] {
        AdsServices* ads = AdsServices::Current();
        if (!ads) return;
        if (ads->mediation().showing())
            ads->mediation().Close();
        else
            ads->appOpen().Close();
    };
    hooks.banner = []() -> std::optional<engine::render::BannerView> {
        AdsServices* ads = AdsServices::Current();
        if (!ads) return std::nullopt;
        const auto& b = ads->mediation().banner();
        if (!b.visible) return std::nullopt;
        return engine::render::BannerView{b.position == engine::sdk::BannerPosition::Top, b.placement};
    };
    hooks.bannerClick = [] {
        if (AdsServices* ads = AdsServices::Current()) ads->mediation().ClickBanner();
    };
    return hooks;
}

void AddScreenshotCommand(driver::Driver& d, const AdOverlayHooks* ads) {
    d.AddCommand("screenshot", [ads](driver::Driver& drv, const driver::Words& args) -> driver::Json {
        if (args.size() != 1) return driver::Driver::Fail("usage: screenshot FILE");
        const std::filesystem::path path = args[0];
        std::string error;
        if (GameWindow* window = GameWindow::Current()) {
            if (!window->Screenshot(drv.world(), path, &error)) return driver::Driver::Fail(error);
        } else {
            ScreenshotResult r = CaptureScreenshot(drv.world(), path, ads);
            if (!r.ok) return driver::Driver::Fail(r.error);
        }
        return driver::Json{{"path", path.string()}};
    });
}

}  // namespace app
