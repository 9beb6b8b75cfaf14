/*
 * Runs one ad's countdown: Start arms it, and whichever of Advance or Close ends it first reports
 * how, after which both answer None until the next Start.
 */
#include "platform/sdk/shown_ad_run.h"

#include <algorithm>

namespace engine::sdk {

void ShownAdRun::Start(AdKind kind, std::string placement, double duration, AdEnding ending) {
    active_ = true;
    kind_ = kind;
    placement_ = std::move(placement);
    duration_ = duration;
    remaining_ = duration;
    ending_ = ending;
}

std::optional<ShownAd> ShownAdRun::state() const {
    if (!active_) return std::nullopt;
    return ShownAd{kind_, placement_, std::max(0.0, remaining_)};
}

ShownAdRun::End ShownAdRun::Advance(double seconds) {
    if (!active_) return End::None;
    remaining_ -= seconds;
    // A 30 second ad set to close early ends at 15 left. Tested before the zero check, so one
    // large step still reports ClosedEarly.
    if (ending_ == AdEnding::ClosedEarly && remaining_ <= duration_ / 2) {
        active_ = false;
        return End::ClosedEarly;
    }
    if (remaining_ <= 0.0) {
        active_ = false;
        return End::WatchedToEnd;
    }
    return End::None;
}

ShownAdRun::End ShownAdRun::Close() {
    if (!active_) return End::None;
    active_ = false;
    const bool ranOut = remaining_ <= 0.0 && ending_ == AdEnding::WatchedToEnd;
    return ranOut ? End::WatchedToEnd : End::ClosedEarly;
}

}  // namespace engine::sdk
