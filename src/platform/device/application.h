// The application as the device sees it: going to the background and back, quitting, and
// opening web addresses. Pause and resume reach every system and component of the current
// world through OnApplicationPause.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device/reachability.h"

namespace engine {

class Application {
public:
    // The application goes to the background / comes back. Nothing happens when it already
    // is where it is asked to go, so a repeated notice is not told twice.
    static void Pause();
    static void Resume();
    // Paused: in the background, or covered by another party's full-screen view.
    static bool isPaused();
    static bool isInBackground();
    // Another party's full-screen view (an ad) comes in front of the game, or goes. The game
    // hears that it is paused while either this or the background holds, and that it is back
    // once neither does.
    static void SetCovered(bool covered);

    // Whether the game keeps running while its window has no focus.
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    // Asks the main loop to end (after the current frame).
    static void Quit();
    static bool quitRequested();

    static NetworkReachability internetReachability() { return Reachability::Get(); }

    // Hands an http or https address to the opener; anything else is refused with a log
    // line. True when the address was handed on.
    static bool OpenURL(const std::string& url);

    using UrlOpener = std::function<void(const std::string& url)>;
    // Replaces the opener and returns the previous one. The default one (also what an empty
    // opener means) only records the address, for headless runs and tests; the window loop
    // installs SystemUrlOpener().
    static UrlOpener SetUrlOpener(UrlOpener opener);
    // Starts the desktop's handler for the address, without a shell.
    static UrlOpener SystemUrlOpener();
    // What the recording opener was handed, in order.
    static const std::vector<std::string>& openedUrls();

    // Back to the state of a fresh launch: no quit request, runInBackground off, the
    // recording opener with nothing recorded.
    static void Reset();
};

}  // namespace engine
