// Network reachability: off for the whole run with --offline, switched by the
// play script's "network on|off".
#pragma once

#include <atomic>

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    NetworkReachability internetReachability() const {
        return reachable_ ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }
    bool IsReachable() const { return reachable_; }
    void SetReachable(bool on) { reachable_ = on; }

private:
    std::atomic<bool> reachable_{true};
};

}  // namespace platform
