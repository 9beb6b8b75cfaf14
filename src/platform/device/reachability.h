// How the device reaches the network. The device layer owns the value; the window loop or
// the driver sets it, and tests pull the network away mid-play. Starts as local network.
#pragma once

#include <string_view>

namespace engine {

// The numbers match the SDK layer's own reachability, so one converts to the other by value.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
public:
    static NetworkReachability Get();
    static void Set(NetworkReachability reachability);
    static bool IsReachable() { return Get() != NetworkReachability::NotReachable; }
    static std::string_view Name(NetworkReachability reachability);
};

}  // namespace engine
