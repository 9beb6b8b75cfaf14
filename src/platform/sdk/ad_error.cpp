/*
 * Pairs an error code with its fixed message, so callers supply just the code and handlers receive
 * both.
 */
#include "platform/sdk/ad_error.h"

namespace engine::sdk {

AdError MakeAdError(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill: return {code, "No fill"};
        case AdErrorCode::NoNetwork: return {code, "No network connection"};
        case AdErrorCode::NotInitialized: return {code, "SDK not initialized"};
        case AdErrorCode::NotReady: return {code, "No ad loaded"};
        case AdErrorCode::AlreadyShowing: return {code, "Another ad is showing"};
        case AdErrorCode::AlreadyShown: return {code, "Ad was already shown"};
        case AdErrorCode::DisplayFailed: return {code, "Ad failed to display"};
        case AdErrorCode::UnknownAdUnit: return {code, "Unknown ad unit"};
    }
    // Reached just by a value outside the enumerators; leaving out a default label lets compilers
    // warn about a code without a case.
    return {code, "Unknown error"};
}

}  // namespace engine::sdk
