#pragma once
// Small sound files for tests: a silent 16-bit mono WAV of a given length.
#include <cstdint>
#include <string>

#include "support/temp_dir.hpp"

namespace hb::test {

inline std::string SilentWav(double seconds, uint32_t rate = 8000) {
  const uint32_t dataBytes = static_cast<uint32_t>(seconds * rate) * 2;
  std::string b;
  const auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const auto u16 = [&b](uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
  };
  b += "RIFF";
  u32(36 + dataBytes);
  b += "WAVEfmt ";
  u32(16);
  u16(1);         // PCM
  u16(1);         // mono
  u32(rate);
  u32(rate * 2);  // bytes per second
  u16(2);
  u16(16);
  b += "data";
  u32(dataBytes);
  b.append(dataBytes, '\0');
  return b;
}

}  // namespace hb::test
