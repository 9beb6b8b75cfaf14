// device clock / pause / resume: the device's local clock and the application's background
// notices.
#include "app/driver/commands.h"
#include "app/driver/numbers.h"
#include "platform/device/application.h"
#include "platform/device/local_clock.h"

namespace driver {
namespace {

// Read back after the change, so the answer shows where the clock really stands.
Json Now() { return Json{{"now", engine::LocalClock::Format(engine::LocalClock::Now())}}; }

// Pause notices go through the application, which speaks to the current world: make sure
// that is the driver's one.
void SetPaused(Driver& d, bool paused) {
    // Compares addresses, not just presence: with another world current, the application's notice
    // would reach that one instead.
    if (engine::World::HasCurrent() && &engine::World::Current() == &d.world()) {
        paused ? engine::Application::Pause() : engine::Application::Resume();
    } else {
        d.world().SetApplicationPaused(paused);
    }
}

}  // namespace

void AddDeviceCommands(Driver& driver) {
    driver.AddCommand("device clock", [](Driver&, const Words& args) -> Json {
        const char* form = "device clock +SECONDS | -SECONDS | set YYYY-MM-DDTHH:MM:SS";
        // Execute has already taken `device clock` as the command's name, so `set` is the first
        // argument here.
        if (args.size() == 2 && args[0] == "set") {
            // Two separate failures: text that is not of the form, and a well-formed time the
            // clock refuses.
            auto ticks = engine::LocalClock::ParseIso(args[1]);
            if (!ticks) return Driver::Fail("'" + args[1] + "' is not a date and time of the form YYYY-MM-DDTHH:MM:SS");
            if (!engine::LocalClock::Set(*ticks)) return Driver::Fail("'" + args[1] + "' is outside the clock's range");
            return Now();
        }
        if (args.size() != 1) return Usage(form);
        auto seconds = ParseNumber(args[0]);
        if (!seconds) return Usage(form);
        // A number the clock refuses is answered with its own message, as the form was right.
        if (!engine::LocalClock::AdvanceSeconds(*seconds)) return Driver::Fail("the clock cannot move by " + args[0]);
        return Now();
    });

    driver.AddCommand("device pause", [](Driver& d, const Words& args) -> Json {
        if (!args.empty()) return Usage("device pause");
        SetPaused(d, true);
        // An empty object is enough; Execute adds `"ok": true` to it.
        return Json::object();
    });

    driver.AddCommand("device resume", [](Driver& d, const Words& args) -> Json {
        if (!args.empty()) return Usage("device resume");
        SetPaused(d, false);
        return Json::object();
    });
}

}  // namespace driver
