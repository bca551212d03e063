#pragma once
// What the game may ask about the device it runs on: the platform, the language of its interface, whether the
// internet can be reached and how its in-app store behaves. On a desktop these are settings: the platform reads
// as "other", the language as English, the internet as reachable over the local network and the store as
// working, until the command line or a test says otherwise.
#include <string>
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

  // The language of the device's interface, by its English name in one word as a phone reports it: "German",
  // "Dutch", "ChineseSimplified" and "ChineseTraditional" (a phone tells the two scripts apart), "Unknown" for a
  // language it has no name for.
  static const std::string& SystemLanguage();
  static void SetSystemLanguage(std::string language);
  // The language a setting names: a language's name in any case ("German", "german") or a locale ("de_DE.UTF-8",
  // "pt-BR", "zh_TW"); "Unknown" for anything else, as a phone reports a language it has no name for.
  static std::string LanguageFromSetting(std::string_view setting);
  // The language of the user's environment: the first of LC_ALL, LC_MESSAGES and LANG that is set (the plain
  // "C" and "POSIX" locales say nothing), else the system's preferred locales; "Unknown" when nothing says.
  static std::string LanguageOfEnvironment();

  // The store stand-in cannot start (its initialisation fails) / declines every payment.
  static bool StoreInitFails();
  static void SetStoreInitFails(bool fails);
  static bool StorePurchaseFails();
  static void SetStorePurchaseFails(bool fails);

  // Back to a desktop on the local network with a working store, as every new engine starts.
  static void Reset();
};

}  // namespace hb
