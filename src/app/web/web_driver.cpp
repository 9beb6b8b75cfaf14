/*
 * Runs command lines handed in by the page's script on one driver held in a file-wide pointer.
 * StartPageDriver must come first; until then a line gets a failure answer. A line is checked for
 * null, for an earlier quit and, when the driver is not in charge, for a command that may change
 * something; only then does the driver execute it. The quit hook or the after-command hook
 * follows, and the answer leaves through one shared string.
 */
#include "app/web/web_driver.h"

#include <emscripten.h>

#include <string>

#include "app/driver/line_parser.h"
#include "app/driver/value_json.h"

namespace app::web {
namespace {

struct PageDriver {
    PageDriverOptions options;
    std::unique_ptr<driver::Driver> driver;
    bool quit = false;
};

std::unique_ptr<PageDriver> g_driver;
std::string g_answer;  // the last answer, handed to the page as a C string

// The pointer leads into g_answer, so it holds only until the next answer replaces the text.
const char* Answer(const driver::Json& j) {
    g_answer = driver::Dump(j);
    return g_answer.c_str();
}

}  // namespace

bool ReadsOnly(const driver::Words& words) {
    if (words.empty()) return false;
    const std::string& w = words[0];
    // A bare "prefs" has no second word and counts as changing, as does "prefs" with anything but
    // "get".
    if (w == "prefs") return words.size() >= 2 && words[1] == "get";
    if (w == "player") return words.size() >= 2 && words[1] == "pos";
    return w == "scene" || w == "get" || w == "count" || w == "buttons" || w == "object" || w == "tree" ||
           w == "analytics" || w == "log";
}

void StartPageDriver(engine::World& world, PageDriverOptions options) {
    // The old driver is destroyed before the new one is built, so two never exist together.
    g_driver.reset();
    auto page = std::make_unique<PageDriver>();
    auto extensions = options.driver.extensions;
    page->driver = std::make_unique<driver::Driver>(world, options.driver);
    for (const auto& extend : extensions) extend(*page->driver);
    page->options = std::move(options);
    g_driver = std::move(page);
}

}  // namespace app::web

using app::web::g_driver;

extern "C" EMSCRIPTEN_KEEPALIVE const char* game_web_driver(const char* line) {
    using driver::Driver;
    if (!g_driver) return app::web::Answer(Driver::Fail("the game is still starting"));
    if (!line) return app::web::Answer(Driver::Fail("no line"));
    auto& page = *g_driver;
    if (page.quit) return app::web::Answer(Driver::Fail("the game has quit; reload the page"));
    if (!page.options.inCharge) {
        const driver::ParsedLine parsed = driver::ParseLine(line);
        if (parsed.kind == driver::ParsedLine::Kind::Words && !app::web::ReadsOnly(parsed.words))
            return app::web::Answer(
                Driver::Fail("'" + parsed.words[0] +
                             "' needs the page opened with ?driver; while the game runs "
                             "only scene, get, count, buttons, object, tree, prefs get, player pos, "
                             "analytics and log answer"));
    }
    const std::optional<driver::Json> answer = page.driver->Execute(line);
    // The answer is already held by value, so the quit hook may shut the game down before it is
    // returned.
    if (page.driver->quitRequested() || page.driver->world().quitRequested()) {
        page.quit = true;
        if (page.options.onQuit) page.options.onQuit();
    } else if (page.options.afterCommand) {
        page.options.afterCommand();
    }
    if (!answer) return "";
    return app::web::Answer(*answer);
}
