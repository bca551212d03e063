#pragma once
// What the game may ask about the device it runs on: the platform and whether the internet can be
// reached. On a desktop both are settings: the platform reads as "other" and the internet as reachable
// over the local network, until the command line or a test says otherwise.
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

  // Back to a desktop on the local network, as every new engine starts.
  static void Reset();
};

}  // namespace hb
