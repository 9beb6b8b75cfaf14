/*
 * Joins the ad services and the driver to the window code. The hooks ask for the current ad
 * services at each call, and the screenshot command turns a capture's outcome into either a JSON
 * reply with the path or a driver failure.
 */
#include "app/window_glue.h"

#include "ads/ads_services.h"
#include "app/driver/value_json.h"
#include "app/window/game_window.h"
#include "app/window/screenshot.h"
#include "scenes/ad_screen_cover.h"

namespace app {

AdOverlayHooks MakeAdOverlayHooks() {
    AdOverlayHooks hooks;
    // Looking the services up inside the call avoids holding a stale pointer; with none running,
    // nothing is shown.
    hooks.shown = []() -> std::optional<engine::render::AdOverlayView> {
        AdsServices* ads = AdsServices::Current();
        return ads ? scenes::ShownAd(*ads) : std::nullopt;
    };
    hooks.banner = []() -> std::optional<engine::render::BannerView> {
        AdsServices* ads = AdsServices::Current();
        return ads ? scenes::ShownBanner(*ads) : std::nullopt;
    };
    return hooks;
}

void AddScreenshotCommand(driver::Driver& d, const AdOverlayHooks* ads) {
    // The command keeps the raw `ads` pointer, so the hooks must outlive it. Null is allowed and
    // means no overlays in headless frames.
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
