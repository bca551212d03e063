/*
 * Compresses interleaved float samples into an Ogg Vorbis stream held in a string, and expands
 * such a string back into samples. The encoder's path is fixed: three header packets, then audio
 * in chunks, then an end mark, with packets gathered into pages that are appended to the string.
 * The level check builds on both directions, since it decodes its own output to find the real
 * peak. Bytes reach the disk through a temporary file and a rename.
 */
#include "synth/ogg.hpp"

#include <unistd.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace hb::audio {

namespace {

void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// libvorbis's encoder state, released in one place whatever happens.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // These two record how far setup got, because a refused quality throws before the dsp, block and
  // stream exist, and the destructor must then clear only the info and comment.
  bool analysing = false;
  bool streaming = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  // Clears in reverse order of dependence: the block refers to the dsp state and the dsp state to
  // the info, so the info has to go last.
  ~Encoder() {
    if (streaming) ogg_stream_clear(&stream);
    if (analysing) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // The libvorbis structs point at one another, so a member-wise copy would refer back to the
  // original and free the same memory twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Moves every finished packet into pages of `out`.
  void Drain(std::string& out) {
    ogg_packet packet;
    ogg_page page;
    // A block comes out only once enough samples are buffered, so a call may add nothing. Packets
    // are fetched through the bitrate calls, which is why vorbis_analysis gets no packet of its
    // own. Pageout yields only pages that are due; the rest waits in the stream for a later call
    // or the final flush.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
      }
    }
  }
};

struct Memory {
  const std::string* bytes;
  std::size_t position = 0;
};

// Follows fread's contract for vorbisfile: it returns whole items read, and 0 at the end of the
// bytes. The copy is clamped to what remains, so position never passes the size.
std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source) {
  Memory& memory = *static_cast<Memory*>(source);
  const std::size_t wanted = size * count;
  const std::size_t n = std::min(wanted, memory.bytes->size() - memory.position);
  std::memcpy(into, memory.bytes->data() + memory.position, n);
  memory.position += n;
  return size == 0 ? 0 : n / size;
}

}  // namespace

std::string EncodeOgg(const Rendered& sound, float quality, std::uint32_t serial) {
  if (sound.channels < 1 || sound.channels > 2) throw OggError("only mono and stereo sounds are encoded");
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, sound.channels, kSampleRate, quality) != 0) {
    throw OggError("the Vorbis encoder refused quality " + std::to_string(quality));
  }
  vorbis_comment_add_tag(&e.comment, "ENCODER", "hb_audiogen");
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  e.analysing = true;
  ogg_stream_init(&e.stream, static_cast<int>(serial));
  e.streaming = true;

  std::string out;
  ogg_packet identification;
  ogg_packet comments;
  ogg_packet codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &identification);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  // Flushing here, rather than using pageout, closes the header pages even if they are not full,
  // because Vorbis requires audio to begin on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page) != 0) AppendPage(out, page);

  constexpr std::size_t kChunk = 4096;
  const std::size_t frames = sound.Frames();
  for (std::size_t done = 0; done < frames; done += kChunk) {
    const std::size_t n = std::min(kChunk, frames - done);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
      for (int c = 0; c < sound.channels; ++c) buffer[c][i] = sound.samples[(done + i) * sound.channels + c];
    }
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    e.Drain(out);
  }
  // Writing zero samples marks the end of the stream; it makes the encoder release its last
  // blocks, which the drain and flush below then collect.
  vorbis_analysis_wrote(&e.dsp, 0);
  e.Drain(out);
  while (ogg_stream_flush(&e.stream, &page) != 0) AppendPage(out, page);
  return out;
}

std::string EncodeUnderCeiling(const Rendered& sound, float quality, std::uint32_t serial, double ceilingDb) {
  std::string bytes = EncodeOgg(sound, quality, serial);
  Rendered quieter = sound;
  for (int round = 0; round < 4; ++round) {
    const Rendered decoded = DecodeOgg(bytes);
    const double over = Measure(decoded.samples, decoded.channels).peakDb - ceilingDb;
    if (over <= 0.0) break;
    // The extra 0.1 dB gives the next encoding some slack: a peak 0.4 dB over is turned down by
    // 0.5 dB. The gain is applied to the already lowered copy, so the cuts of successive rounds
    // add up, and each encoding starts from samples rather than from decoded audio.
    const float gain = static_cast<float>(DbToGain(-(over + 0.1)));
    for (float& s : quieter.samples) s *= gain;
    bytes = EncodeOgg(quieter, quality, serial);
  }
  return bytes;
}

Rendered DecodeOgg(const std::string& bytes) {
  Memory memory{&bytes};
  OggVorbis_File file;
  // With no seek or tell callback the bytes are read as a forward-only stream, and with no close
  // callback the string stays the caller's.
  const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) throw OggError("not an Ogg Vorbis stream");
  Rendered out;
  out.channels = ov_info(&file, -1)->channels;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      ov_clear(&file);
      throw OggError("the Ogg Vorbis stream is damaged");
    }
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
  }
  ov_clear(&file);
  return out;
}

std::uint32_t SerialFor(const std::string& name) {
  // This is 32-bit FNV-1a. The cast to unsigned char keeps the result independent of whether char
  // is signed, and the mask at the end drops the top bit so the serial still fits the int that
  // ogg_stream_init takes.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash & 0x7FFFFFFFu;
}

void WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary file sits in the target's own directory because a rename replaces a file in one
  // step only within a filesystem. The process id keeps two running processes from sharing it.
  const std::filesystem::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp-" + std::to_string(getpid()));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check brings out errors still hidden in the buffer, and the enclosing
    // scope closes the file before it is renamed.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw std::runtime_error("cannot write " + file.string());
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, file, error);
  if (error) {
    std::filesystem::remove(temp, error);
    throw std::runtime_error("cannot write " + file.string() + ": " + error.message());
  }
}

}  // namespace hb::audio
