#include "app/frontend.hpp"

#include <chrono>
#include <iostream>

#include "app/presenter.hpp"
#include "platform/ad_service.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/store_service.hpp"
#include "platform/engine.hpp"
#include "platform/offscreen.hpp"
#include "platform/time.hpp"
#include "platform/window.hpp"

namespace hb::app {

int RunWindow(Engine& engine, Presenter& presenter, const WindowFrames& frames) {
  Window window;
  const std::string error = window.Open("Hordebreak");
  if (!error.empty()) {
    std::cerr << "hordebreak: cannot open a window: " << error
              << "; run with --headless --script FILE to play without one\n";
    return 1;
  }
  // Sound in the window, asked for once the first picture shows (looking for a sound card can take a fifth of a
  // second); the music of the first frame then starts on it. Without a sound device the game plays on silent.
  bool soundAsked = false;
  const auto askForSound = [&] {
    soundAsked = true;
    if (!frames.sound) {
      Debug::Log("Playing without sound while recording or replaying");
    } else if (const std::string noSound = AudioDevice::OpenMixer(); !noSound.empty()) {
      Debug::LogWarning("Playing without sound: " + noSound);
    }
  };
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  while (window.PumpEvents(frames.playerInput)) {
    const Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    if (frames.next) {
      const std::optional<double> given = frames.next(seconds);
      if (!given) break;
      seconds = *given;
    }
    engine.Step(seconds);
    presenter.AfterFrame();
    if (presenter.WantsQuit()) break;
    presenter.Draw(window.device());
    AdService::Draw(window.device());  // an advertisement covers everything
    StoreService::Draw(window.device());  // and so does the store's payment sheet
    window.Present();
    if (!soundAsked) {
      askForSound();
      last = Clock::now();  // the wait for the sound card is no game time
    }
  }
  AudioDevice::Close();
  return 0;
}

Screenshots::Screenshots() = default;
Screenshots::~Screenshots() = default;

std::string Screenshots::Take(Presenter& presenter, const std::string& path) {
  if (!offscreen_) {
    auto offscreen = std::make_unique<Offscreen>();
    const std::string error = offscreen->Open();
    if (!error.empty()) return error;
    offscreen_ = std::move(offscreen);
  }
  presenter.Draw(offscreen_->device());
  AdService::Draw(offscreen_->device());
  StoreService::Draw(offscreen_->device());
  std::string error;
  if (!offscreen_->SavePng(path, &error)) return error;
  return {};
}

}  // namespace hb::app
