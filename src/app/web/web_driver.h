// window.gameDriver(line) in the page: the automation protocol of docs/driver.md, one line in,
// one JSON text out (empty for a blank or # line). With ?driver in the address the page runs
// no frame by itself and time moves only through the commands that step, as with
// ./run --driver; in a game that runs by itself only the commands that read answer.
#pragma once

#include <functional>
#include <memory>

#include "app/driver/driver.h"

namespace app::web {

struct PageDriverOptions {
    bool inCharge = false;  // ?driver: the driver alone moves time
    driver::DriverOptions driver;
    std::function<void()> onQuit;  // after `quit` (or the game quitting): flush and save
    // After every answered line: the page shows only what stands when the line is done, so
    // the frames a command runs are drawn once, at its end.
    std::function<void()> afterCommand;
};

// The page's driver over `world`; replaces any earlier one.
void StartPageDriver(engine::World& world, PageDriverOptions options);

// Commands that change nothing and step no frame: they may answer while the game runs.
bool ReadsOnly(const driver::Words& words);

}  // namespace app::web
