// Network reachability as the SDKs see it. The device layer owns the real value; the SDKs only
// ask through a getter, so a test or the driver can pull the network away mid-load.
#pragma once

#include <functional>

namespace engine::sdk {

enum class Reachability { None = 0, Carrier = 1, LocalNetwork = 2 };

using ReachabilityGetter = std::function<Reachability()>;

// An empty getter counts as online: a caller that never wired the device still gets ads.
inline bool IsOnline(const ReachabilityGetter& reachability) {
    return !reachability || reachability() != Reachability::None;
}

}  // namespace engine::sdk
