#pragma once
// What the game may ask about the device it runs on: the platform, whether the internet can be reached and
// how its in-app store behaves. On a desktop these are settings: the platform reads as "other", the internet
// as reachable over the local network and the store as working, until the command line or a test says
// otherwise.
#include <string_view>

namespace hb {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class RuntimePlatform { Other, Android, IPhonePlayer };

std::string_view ToString(NetworkReachability reachability);
std::string_view ToString(RuntimePlatform platform);

class Device {
 public:
  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
  // true: reachable over the local network; false: not reachable.
  static void SetInternetReachable(bool reachable);

  static RuntimePlatform CurrentPlatform();
  static void SetCurrentPlatform(RuntimePlatform platform);

  // The store stand-in cannot start (its initialisation fails) / declines every payment.
  static bool StoreInitFails();
  static void SetStoreInitFails(bool fails);
  static bool StorePurchaseFails();
  static void SetStorePurchaseFails(bool fails);

  // Back to a desktop on the local network with a working store, as every new engine starts.
  static void Reset();
};

}  // namespace hb
