// Why a load or a show did not work. Messages are fixed texts: they never carry an
// application key or an ad-unit identifier, since the game writes them to its log.
#pragma once

#include <string>

namespace engine::sdk {

enum class AdErrorCode {
    NoFill,          // the network had no ad for this request
    NoNetwork,       // the device was offline when the network was asked
    NotInitialized,  // asked before initialisation completed
    NotReady,        // show asked with nothing loaded
    AlreadyShowing,  // another full-screen ad of this SDK is on screen
    AlreadyShown,    // an app-open ad is good for one show only
    DisplayFailed,   // the ad could not be put on screen
    UnknownAdUnit,   // the identifier is none of the configured units
};

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

AdError MakeAdError(AdErrorCode code);

}  // namespace engine::sdk
