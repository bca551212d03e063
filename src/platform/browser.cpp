/*
 * Checks web addresses and hands accepted ones to SDL's opener. Open lists an address before it
 * looks at the record-only flag, so Opened also holds addresses the system then failed to open.
 */
#include "platform/browser.hpp"

#include <SDL.h>

#include "platform/log.hpp"
#include "platform/quoted_text.hpp"

namespace hb {
namespace {

struct BrowserState {
  bool recordOnly = false;
  std::vector<std::string> opened;
};

BrowserState& State() {
  static BrowserState state;
  return state;
}

}  // namespace

bool Browser::IsSafeAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  // The length must exceed the scheme's 8 bytes, which guarantees that the host character read
  // below exists.
  if (url.size() <= kScheme.size() || url.size() > 2000 || !url.starts_with(kScheme)) return false;
  for (const char c : url) {
    // Bytes above 127 are refused whether char is signed or not: they compare either below the
    // space or above the tilde.
    if (c <= ' ' || c > '~' || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  }
  const char host = url[kScheme.size()];
  return host != '/' && host != '.' && host != '@';
}

bool Browser::Open(const std::string& url) {
  if (!IsSafeAddress(url)) {
    Debug::LogWarning("Not opening " + QuoteInput(url) + ": only https addresses are opened");
    return false;
  }
  BrowserState& s = State();
  s.opened.push_back(url);
  if (s.recordOnly) return true;
  if (SDL_OpenURL(url.c_str()) != 0) {
    Debug::LogWarning("Cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void Browser::SetRecordOnly(bool recordOnly) { State().recordOnly = recordOnly; }

const std::vector<std::string>& Browser::Opened() { return State().opened; }

void Browser::Reset() { State() = BrowserState{}; }

}  // namespace hb
