/*
 * Draws frames into an SDL surface in memory with the software renderer and gives them back as a
 * PNG file or as single pixels. Open makes the surface first and the render device on it second;
 * the device's presence is what counts as open. SavePng and ReadPixel flush the device and then
 * SDL's renderer before they look at the surface. For a PNG, SDL_image writes through a small
 * custom stream into a string, and only a finished picture goes on to the disk.
 */
#include "platform/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/file_io.hpp"
#include "platform/screen.hpp"

namespace hb {
namespace {

// An SDL stream over a string that grows as it is written: SDL2 has no stream into growing memory.
struct MemoryFile {
  std::string* bytes;
  // May lie past the end of `bytes` after a seek; the string grows only at the next write.
  std::size_t position = 0;
};

// EncodePng stores the pointer, so this works only on its stream and only while its local
// MemoryFile lives.
MemoryFile& FileOf(SDL_RWops* stream) { return *static_cast<MemoryFile*>(stream->hidden.unknown.data1); }

Sint64 MemorySize(SDL_RWops* stream) { return static_cast<Sint64>(FileOf(stream).bytes->size()); }

// Offsets count from the start, the position or the end: with 100 bytes, -10 from the end gives
// 90. A negative result fails with the -1 that SDL_SetError returns and leaves the position alone.
Sint64 MemorySeek(SDL_RWops* stream, Sint64 offset, int whence) {
  MemoryFile& file = FileOf(stream);
  const Sint64 base = whence == RW_SEEK_SET ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(file.position)
                                               : static_cast<Sint64>(file.bytes->size());
  if (base + offset < 0) return SDL_SetError("seek before the start of the picture");
  file.position = static_cast<std::size_t>(base + offset);
  return static_cast<Sint64>(file.position);
}

size_t MemoryRead(SDL_RWops*, void*, size_t, size_t) {
  SDL_SetError("the picture is written, not read");
  return 0;
}

size_t MemoryWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  MemoryFile& file = FileOf(stream);
  const std::size_t length = size * count;
  // Bytes already there are overwritten and only the excess grows the string: 20 bytes written at
  // position 90 of 100 make it 110 long. A gap left by a seek past the end is filled with zeros.
  if (file.position + length > file.bytes->size()) file.bytes->resize(file.position + length);
  std::memcpy(file.bytes->data() + file.position, data, length);
  file.position += length;
  return count;
}

// Frees only SDL's stream record; the MemoryFile and its string belong to EncodePng and its
// caller.
int MemoryClose(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

// Encodes the surface as a PNG into `png`; returns an error text, empty on success.
std::string EncodePng(SDL_Surface* surface, std::string& png) {
  MemoryFile file{&png};
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return std::string("cannot encode the frame: ") + SDL_GetError();
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = MemorySize;
  stream->seek = MemorySeek;
  stream->read = MemoryRead;
  stream->write = MemoryWrite;
  stream->close = MemoryClose;
  stream->hidden.unknown.data1 = &file;
  // With freedst set, SDL_image closes the stream through MemoryClose, so nothing after this call
  // may use it.
  const int result = IMG_SavePNG_RW(surface, stream, /*freedst=*/1);
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  if (result != 0) return std::string("cannot encode the frame as PNG: ") + IMG_GetError();
  // A zero result alone is not enough: output without the PNG signature, such as an empty string,
  // must not replace an existing picture.
  if (!std::string_view(png).starts_with(kSignature)) return "cannot encode the frame as PNG: the encoder gave no picture";
  return {};
}

}  // namespace

struct Offscreen::Impl {
  SDL_Surface* surface = nullptr;
  std::unique_ptr<RenderDevice> device;  // goes before the surface it draws on

  ~Impl() {
    // Members are destroyed only after this body has run, so without the explicit reset the
    // surface would be freed under a living device.
    device.reset();
    if (surface) SDL_FreeSurface(surface);
  }
};

Offscreen::Offscreen() : impl_(std::make_unique<Impl>()) {}

Offscreen::~Offscreen() = default;

// Calling it again once open succeeds and keeps the current frame. After a failure it may be tried
// again.
std::string Offscreen::Open() {
  if (isOpen()) return {};
  // Only surfaces and the software renderer: nothing here needs SDL's video to be running.
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl_->surface) return std::string("cannot make the headless frame: ") + SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  if (!renderer) {
    SDL_FreeSurface(impl_->surface);
    // Cleared so that ~Impl does not free the same surface a second time.
    impl_->surface = nullptr;
    return std::string("cannot start the software renderer: ") + SDL_GetError();
  }
  impl_->device = std::make_unique<RenderDevice>(renderer);
  return {};
}

bool Offscreen::isOpen() const { return impl_->device != nullptr; }

// Throws until Open has succeeded. The reference stays good for the life of the Offscreen, since
// an open device is never replaced.
RenderDevice& Offscreen::device() {
  if (!impl_->device) throw std::logic_error("the headless frame is not open");
  return *impl_->device;
}

bool Offscreen::SavePng(const std::string& path, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (!isOpen()) return fail("the headless frame is not open");
  impl_->device->Flush();
  // SDL batches draw commands, so the surface may lag behind until they run. This comes after the
  // device's flush to include whatever that hands to SDL.
  SDL_RenderFlush(impl_->device->sdlRenderer());
  std::string png;
  if (std::string problem = EncodePng(impl_->surface, png); !problem.empty()) return fail(problem);
  // The same atomic write as every other file: a full disk or a crash leaves the old picture as it was.
  std::string writeError;
  if (!WriteFileAtomic(path, png, &writeError)) return fail("cannot save '" + path + "': " + writeError);
  return true;
}

Pixel Offscreen::ReadPixel(int x, int y) {
  if (!isOpen() || x < 0 || y < 0 || x >= Screen::width || y >= Screen::height) return {};
  impl_->device->Flush();
  SDL_RenderFlush(impl_->device->sdlRenderer());
  SDL_Surface* s = impl_->surface;
  // Surface rows run from the top, reference pixels from the bottom: at a height of 1920, y = 0
  // reads row 1919.
  const int row = Screen::height - 1 - y;
  SDL_LockSurface(s);
  // Rows lie `pitch` bytes apart, which may be more than the width times four, so the step is made
  // in bytes before indexing 32-bit pixels.
  const auto* line = reinterpret_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(row) * s->pitch;
  const uint32_t value = reinterpret_cast<const uint32_t*>(line)[x];
  SDL_UnlockSurface(s);
  Pixel p;
  SDL_GetRGBA(value, s->format, &p.r, &p.g, &p.b, &p.a);
  return p;
}

}  // namespace hb
