/*
 * Holds one process-wide set of device settings and turns language names and locale strings into
 * the one-word names those settings use. The getters and setters all work on the same state, which
 * Reset puts back to its defaults. A setting is tried as a language name first and then as a
 * locale, while the environment's answer goes straight to the locale parser. Neither lookup stores
 * its result: a caller that wants it as the system language must pass it to SetSystemLanguage.
 */
#include "platform/device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/utf8.hpp"

namespace hb {
namespace {

// These initialisers are also what Reset restores, so a new setting needs its default here.
struct DeviceState {
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  RuntimePlatform platform = RuntimePlatform::Other;
  std::string systemLanguage = "English";
  bool storeInitFails = false;
  bool storePurchaseFails = false;
};

DeviceState& State() {
  // Built on first use, so it is ready even when called during another file's static
  // initialisation.
  static DeviceState state;
  return state;
}

// The languages a phone names, with their ISO 639 codes (the two-letter ones, and the three-letter code where
// only that exists). Chinese comes in its two scripts, told apart by the locale's region or script.
struct KnownLanguage {
  std::string_view name;
  // Empty for the two Chinese script names: they can be found by name, while a locale reaches them
  // through the zh branch of LanguageFromLocale.
  std::string_view code;
};
constexpr KnownLanguage kLanguages[] = {
    {"Afrikaans", "af"}, {"Arabic", "ar"},     {"Basque", "eu"},     {"Belarusian", "be"}, {"Bulgarian", "bg"},
    {"Catalan", "ca"},   {"Chinese", "zh"},    {"Czech", "cs"},      {"Danish", "da"},     {"Dutch", "nl"},
    {"English", "en"},   {"Estonian", "et"},   {"Faroese", "fo"},    {"Finnish", "fi"},    {"French", "fr"},
    {"German", "de"},    {"Greek", "el"},      {"Hebrew", "he"},     {"Hindi", "hi"},      {"Hungarian", "hu"},
    {"Icelandic", "is"}, {"Indonesian", "id"}, {"Italian", "it"},    {"Japanese", "ja"},   {"Korean", "ko"},
    {"Latvian", "lv"},   {"Lithuanian", "lt"}, {"Norwegian", "no"},  {"Polish", "pl"},     {"Portuguese", "pt"},
    {"Romanian", "ro"},  {"Russian", "ru"},    {"SerboCroatian", "sh"}, {"Slovak", "sk"},  {"Slovenian", "sl"},
    {"Spanish", "es"},   {"Swedish", "sv"},    {"Thai", "th"},       {"Turkish", "tr"},    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"}, {"ChineseSimplified", ""}, {"ChineseTraditional", ""},
};
// Codes that name a language above under another code.
constexpr KnownLanguage kOtherCodes[] = {{"Indonesian", "in"}, {"Hebrew", "iw"}, {"Norwegian", "nb"},
                                         {"Norwegian", "nn"},  {"SerboCroatian", "sr"}, {"SerboCroatian", "hr"},
                                         {"SerboCroatian", "bs"}};

constexpr std::string_view kUnknown = "Unknown";

bool IsLetters(std::string_view text) {
  // The unsigned char matters, since isalpha is undefined for negative values. Empty text passes,
  // so the caller checks the length itself.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Traditional characters are written in Taiwan, Hong Kong and Macau, and wherever the locale says "Hant".
bool IsTraditionalChinese(std::string_view rest) {
  const std::string lower = utf8::AsciiLower(rest);
  for (const std::string_view mark : {"tw", "hk", "mo", "hant"}) {
    // A mark counts only as a whole part of the locale. In "_hant_tw", "tw" is found at 6, follows
    // '_' and ends the text, so it matches. After a hit inside a longer word the search moves on
    // one character, so a later whole part is still found.
    for (std::size_t at = lower.find(mark); at != std::string::npos; at = lower.find(mark, at + 1)) {
      const bool startsPart = at > 0 && (lower[at - 1] == '_' || lower[at - 1] == '-');
      const std::size_t end = at + mark.size();
      const bool endsPart = end == lower.size() || !std::isalpha(static_cast<unsigned char>(lower[end]));
      if (startsPart && endsPart) return true;
    }
  }
  return false;
}

// "de_DE.UTF-8", "pt-BR", "sr@latin", "zh_Hant_TW": the language code comes first, then region, script,
// encoding or modifier.
std::string LanguageFromLocale(std::string_view locale) {
  // Without a separator, end is npos and the whole text is the code. "de_DE.UTF-8" gives end 2 and
  // code "de".
  const std::size_t end = locale.find_first_of("_-.@");
  const std::string code = utf8::AsciiLower(locale.substr(0, end));
  // Turns away empty text and whole words before the tables are searched.
  if (code.size() < 2 || code.size() > 3 || !IsLetters(code)) return std::string(kUnknown);
  if (code == "zh") {
    // The rest keeps its leading separator, which IsTraditionalChinese needs to see where a part
    // starts. "zh" alone gives Chinese, "zh_TW" ChineseTraditional and "zh_CN" ChineseSimplified.
    const std::string_view rest = end == std::string_view::npos ? std::string_view() : locale.substr(end);
    if (rest.empty()) return "Chinese";
    return IsTraditionalChinese(rest) ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const KnownLanguage& l : kLanguages) {
    if (!l.code.empty() && l.code == code) return std::string(l.name);
  }
  // Reached only when the main table has no such code: "sr@latin" gives "sr", found here as
  // SerboCroatian.
  for (const KnownLanguage& l : kOtherCodes) {
    if (l.code == code) return std::string(l.name);
  }
  return std::string(kUnknown);
}

// A locale variable that says something: set, not empty, and not the plain "C" or "POSIX" locale.
const char* TellingLocale(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return nullptr;
  const std::string_view v(value);
  // The prefix test also covers forms such as "C.UTF-8", which name an encoding but no language.
  if (v == "C" || v == "POSIX" || v.starts_with("C.")) return nullptr;
  return value;
}

}  // namespace

std::string_view ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn when
  // a new one is left out.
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

// The reference points into the shared state, so it shows later changes by SetSystemLanguage or
// Reset. Copy it to keep the old value.
const std::string& Device::SystemLanguage() { return State().systemLanguage; }

// Stored as given: "de" stays "de" unless the caller converts it with LanguageFromSetting first.
void Device::SetSystemLanguage(std::string language) { State().systemLanguage = std::move(language); }

std::string Device::LanguageFromSetting(std::string_view setting) {
  const std::string lower = utf8::AsciiLower(setting);
  // Names must be tried before locales, because the locale parser rejects codes longer than three
  // letters. The table's spelling is returned, so "GERMAN" gives "German".
  for (const KnownLanguage& l : kLanguages) {
    if (utf8::AsciiLower(l.name) == lower) return std::string(l.name);
  }
  if (lower == utf8::AsciiLower(kUnknown)) return std::string(kUnknown);
  return LanguageFromLocale(setting);
}

std::string Device::LanguageOfEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // The first telling variable decides, even when its language is not recognised: LC_ALL=xx with
    // LANG=de_DE gives "Unknown".
    if (const char* locale = TellingLocale(variable)) return LanguageFromLocale(locale);
  }
  // Systems that keep the choice elsewhere answer through SDL (which needs no window for it).
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return std::string(kUnknown);
  std::string language(kUnknown);
  // SDL ends its list with an entry whose language is null, so this also covers an empty list.
  // Only the first, most preferred entry is used.
  if (locales[0].language) {
    std::string locale = locales[0].language;
    // The country may be null. Joined with '_', "zh" and "TW" become "zh_TW", which the parser can
    // tell apart by script.
    if (locales[0].country) locale += std::string("_") + locales[0].country;
    language = LanguageFromLocale(locale);
  }
  // One free releases the whole list; the strings were copied out before it.
  SDL_free(locales);
  return language;
}

bool Device::StoreInitFails() { return State().storeInitFails; }

void Device::SetStoreInitFails(bool fails) { State().storeInitFails = fails; }

bool Device::StorePurchaseFails() { return State().storePurchaseFails; }

void Device::SetStorePurchaseFails(bool fails) { State().storePurchaseFails = fails; }

void Device::Reset() { State() = DeviceState{}; }

}  // namespace hb
