// One full-screen ad on screen: its countdown and how it ends. Shared by both ad SDKs so the
// overlay behaves the same whichever network showed the ad.
#pragma once

#include <optional>
#include <string>

#include "platform/sdk/ad_overlay.h"

namespace engine::sdk {

class ShownAdRun {
public:
    enum class End { None, WatchedToEnd, ClosedEarly };

    // `ending` is WatchedToEnd or ClosedEarly; a display failure never starts a run.
    void Start(AdKind kind, std::string placement, double duration, AdEnding ending);

    bool active() const { return active_; }
    std::optional<ShownAd> state() const;

    // Counts `seconds` off the clock; returns how the ad ended if it ended now.
    End Advance(double seconds);

    // The player's close button: early unless the time has already run out.
    End Close();

private:
    bool active_ = false;
    AdKind kind_ = AdKind::Interstitial;
    std::string placement_;
    double duration_ = 0.0;
    double remaining_ = 0.0;
    AdEnding ending_ = AdEnding::WatchedToEnd;
};

}  // namespace engine::sdk
