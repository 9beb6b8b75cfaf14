// Whole driver commands on a world with no scenes: every line of the input is executed and its
// answer written out as the driver would. Each answer must be one JSON object with "ok", and a
// failure must say why.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/driver/driver.h"
#include "app/driver/line_parser.h"
#include "app/driver/player_commands.h"
#include "app/driver/value_json.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"

namespace {

// Commands may step up to a day of frames; past this many per input the world quits, which
// ends every stepping loop, so one input stays fast.
constexpr int kFramesPerInput = 600;

void Check(bool ok, const char* what, std::string_view line) {
    if (ok) return;
    std::fprintf(stderr, "driver: %s for line \"%.*s\"\n", what, static_cast<int>(line.size()), line.data());
    std::abort();
}

bool WritesFiles(std::string_view line) {
    // "screenshot FILE" writes wherever it is told; the harness keeps out of the file system.
    const driver::ParsedLine p = driver::ParseLine(line);
    return p.kind == driver::ParsedLine::Kind::Words && p.words[0] == "screenshot";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Quiet unless asked: FUZZ_LOG=1 shows the game's log while rerunning one input.
    if (!std::getenv("FUZZ_LOG")) engine::SetLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto store = engine::PrefsStore::InMemory();
    engine::PlayerPrefs::SetStore(store.get());
    {
        engine::World world;
        int frames = 0;
        driver::DriverOptions options;
        options.runFrame = [&] {
            if (++frames > kFramesPerInput)
                world.Quit();
            else
                world.Frame(1.0f / 60.0f);
        };
        driver::Driver d(world, options);
        driver::AddPlayerCommands(d);

        std::string_view rest(reinterpret_cast<const char*>(data), size);
        while (!rest.empty() && !d.quitRequested() && !world.quitRequested()) {
            const size_t nl = rest.find('\n');
            const std::string_view line = rest.substr(0, nl);
            rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
            if (WritesFiles(line)) continue;
            auto answer = d.Execute(line);
            if (!answer) continue;
            Check(answer->is_object() && answer->contains("ok") && (*answer)["ok"].is_boolean(),
                  "an answer without \"ok\"", line);
            if ((*answer)["ok"] == false)
                Check(answer->contains("error") && (*answer)["error"].is_string(), "a failure without \"error\"", line);
            const std::string text = driver::Dump(*answer);
            Check(!text.empty() && text.find('\n') == std::string::npos, "an answer that is not one line", line);
        }
    }
    engine::PlayerPrefs::SetStore(nullptr);
    return 0;
}
