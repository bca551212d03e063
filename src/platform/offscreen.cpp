#include "platform/offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <stdexcept>

#include "platform/screen.hpp"

namespace hb {

struct Offscreen::Impl {
  SDL_Surface* surface = nullptr;
  std::unique_ptr<RenderDevice> device;  // goes before the surface it draws on

  ~Impl() {
    device.reset();
    if (surface) SDL_FreeSurface(surface);
  }
};

Offscreen::Offscreen() : impl_(std::make_unique<Impl>()) {}

Offscreen::~Offscreen() = default;

std::string Offscreen::Open() {
  if (isOpen()) return {};
  // Only surfaces and the software renderer: nothing here needs SDL's video to be running.
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl_->surface) return std::string("cannot make the headless frame: ") + SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  if (!renderer) {
    SDL_FreeSurface(impl_->surface);
    impl_->surface = nullptr;
    return std::string("cannot start the software renderer: ") + SDL_GetError();
  }
  impl_->device = std::make_unique<RenderDevice>(renderer);
  return {};
}

bool Offscreen::isOpen() const { return impl_->device != nullptr; }

RenderDevice& Offscreen::device() {
  if (!impl_->device) throw std::logic_error("the headless frame is not open");
  return *impl_->device;
}

bool Offscreen::SavePng(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (!isOpen()) return fail("the headless frame is not open");
  impl_->device->Flush();
  SDL_RenderFlush(impl_->device->sdlRenderer());
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path temporary = fs::path(path + ".part");
  if (IMG_SavePNG(impl_->surface, temporary.string().c_str()) != 0) {
    fs::remove(temporary, ec);
    return fail("cannot write " + temporary.string() + ": " + IMG_GetError());
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    const std::string why = ec.message();
    fs::remove(temporary, ec);
    return fail("cannot move the frame into " + path + ": " + why);
  }
  return true;
}

Pixel Offscreen::ReadPixel(int x, int y) {
  if (!isOpen() || x < 0 || y < 0 || x >= Screen::width || y >= Screen::height) return {};
  impl_->device->Flush();
  SDL_RenderFlush(impl_->device->sdlRenderer());
  SDL_Surface* s = impl_->surface;
  const int row = Screen::height - 1 - y;
  SDL_LockSurface(s);
  const auto* line = reinterpret_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(row) * s->pitch;
  const uint32_t value = reinterpret_cast<const uint32_t*>(line)[x];
  SDL_UnlockSurface(s);
  Pixel p;
  SDL_GetRGBA(value, s->format, &p.r, &p.g, &p.b, &p.a);
  return p;
}

}  // namespace hb
