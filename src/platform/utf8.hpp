#pragma once
// UTF-8 helpers for texts: walking code points, counting characters, cutting at character boundaries, and the
// ASCII lower case (the same on every machine, whatever its locale; every other byte is left as it is).
// Malformed bytes never stop a walk: each one reads as U+FFFD and counts as one character.
#include <cstddef>
#include <string>
#include <string_view>

namespace hb::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

inline std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The code point that starts at text[i]; moves `i` past it.
inline char32_t Next(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

// Characters in the text.
inline std::size_t Count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) Next(text, i);
  return count;
}

// Bytes taken by the first `characters` characters (all of them when there are fewer).
inline std::size_t PrefixBytes(std::string_view text, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < characters && i < text.size(); ++n) Next(text, i);
  return i;
}

// Removes the last character, if any.
inline void PopBack(std::string& text) {
  if (text.empty()) return;
  std::size_t start = text.size() - 1;
  // Step back over continuation bytes, at most three, to the character's first byte.
  for (int k = 0; k < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80; ++k) --start;
  std::size_t end = start;
  Next(text, end);
  text.erase(end == text.size() ? start : text.size() - 1);
}

// Chinese, Japanese and Korean characters: lines may break before and after any of them.
inline bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||   // radicals, punctuation, kana, Han
         (cp >= 0xAC00 && cp <= 0xD7AF) ||   // Hangul syllables
         (cp >= 0x1100 && cp <= 0x11FF) ||   // Hangul jamo
         (cp >= 0xF900 && cp <= 0xFAFF) ||   // compatibility ideographs
         (cp >= 0xFF00 && cp <= 0xFFEF) ||   // full-width forms
         (cp >= 0x20000 && cp <= 0x2FFFF);  // rarer Han
}

}  // namespace hb::utf8
