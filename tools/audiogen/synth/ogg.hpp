#pragma once
// Ogg Vorbis in and out. Encoding uses fixed settings and a fixed stream serial number, so the same samples give
// the same bytes on every run; decoding is what the tests and the level table use to see what ships.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "synth/master.hpp"

namespace hb::audio {

class OggError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `quality` is Vorbis's -0.1..1 scale; `serial` names the stream inside the file.
std::string EncodeOgg(const Rendered& sound, float quality, std::uint32_t serial);
// Encodes, and should the decoded stream peak over `ceilingDb` (lossy coding rounds a limited waveform's edges
// back up a little), turns the sound down by the excess and encodes again, so the shipped file keeps to it.
std::string EncodeUnderCeiling(const Rendered& sound, float quality, std::uint32_t serial, double ceilingDb);
// Throws OggError when `bytes` are not an Ogg Vorbis stream.
Rendered DecodeOgg(const std::string& bytes);
// The serial number a sound's file always gets: a hash of its name.
std::uint32_t SerialFor(const std::string& name);

// Writes beside the target and renames over it, so a failed write never leaves half a file. Throws
// std::runtime_error naming the file.
void WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes);

}  // namespace hb::audio
