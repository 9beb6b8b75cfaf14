/*
 * Maps each ad kind to a fixed lowercase name, with "unknown" for a value outside the enumerators.
 */
#include "platform/sdk/ad_overlay.h"

namespace engine::sdk {

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::AppOpen: return "appopen";
    }
    return "unknown";
}

}  // namespace engine::sdk
