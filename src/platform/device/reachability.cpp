/*
 * Holds one reachability value for the process, handed out as last set, without probing the
 * network.
 */
#include "platform/device/reachability.h"

namespace engine {

namespace {
NetworkReachability g_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
}  // namespace

NetworkReachability Reachability::Get() { return g_reachability; }

void Reachability::Set(NetworkReachability reachability) {
    // An enum can be cast from a number that names no enumerator; such a value matches no case and
    // leaves the stored one unchanged.
    switch (reachability) {
        case NetworkReachability::NotReachable:
        case NetworkReachability::ReachableViaCarrierDataNetwork:
        case NetworkReachability::ReachableViaLocalAreaNetwork: g_reachability = reachability; break;
    }
}

std::string_view Reachability::Name(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators, which is named as no network.
    return "NotReachable";
}

}  // namespace engine
