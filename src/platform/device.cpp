#include "platform/device.hpp"

namespace hb {
namespace {

struct DeviceState {
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  RuntimePlatform platform = RuntimePlatform::Other;
  bool storeInitFails = false;
  bool storePurchaseFails = false;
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

bool Device::StoreInitFails() { return State().storeInitFails; }

void Device::SetStoreInitFails(bool fails) { State().storeInitFails = fails; }

bool Device::StorePurchaseFails() { return State().storePurchaseFails; }

void Device::SetStorePurchaseFails(bool fails) { State().storePurchaseFails = fails; }

void Device::Reset() { State() = DeviceState{}; }

}  // namespace hb
