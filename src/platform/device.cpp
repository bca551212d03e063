#include "platform/device.hpp"

namespace hb {
namespace {

struct DeviceState {
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  RuntimePlatform platform = RuntimePlatform::Other;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

}  // namespace

std::string_view ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "Unknown";
}

std::string_view ToString(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Other: return "Other";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
  }
  return "Unknown";
}

NetworkReachability Device::InternetReachability() { return State().reachability; }

void Device::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

void Device::SetInternetReachable(bool reachable) {
  State().reachability =
      reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

RuntimePlatform Device::CurrentPlatform() { return State().platform; }

void Device::SetCurrentPlatform(RuntimePlatform platform) { State().platform = platform; }

void Device::Reset() { State() = DeviceState{}; }

}  // namespace hb
