// What a full-screen sandbox ad looks like from outside: the window draws it as an overlay
// (a countdown and a close button), the driver reports it, headless runs let it run out.
#pragma once

#include <string>
#include <string_view>

namespace engine::sdk {

enum class AdKind { Banner, Interstitial, Rewarded, AppOpen };

// "banner", "interstitial", "rewarded", "appopen".
std::string_view AdKindName(AdKind kind);

// How the next shown ads end when nobody presses the close button.
enum class AdEnding {
    WatchedToEnd,    // runs its whole duration, then closes; a rewarded video pays
    ClosedEarly,     // closes by itself halfway through; nothing is paid
    DisplayFailure,  // never reaches the screen; the show fails
};

// The ad on screen. `secondsLeft` counts down to the end of the full duration.
struct ShownAd {
    AdKind kind = AdKind::Interstitial;
    std::string placement;
    double secondsLeft = 0.0;
};

}  // namespace engine::sdk
