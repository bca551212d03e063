#include "presentation/audio_controller.hpp"

#include <algorithm>

#include "platform/log.hpp"
#include "platform/random.hpp"

namespace hb {

void AudioController::Awake() { instance = this; }

void AudioController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AudioController::PlaySFX(const std::string& name, bool interrupt) {
  sounding_.insert(name);
  Record({name, interrupt, false});
}

void AudioController::Record(Request request) {
  if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin(), requests_.begin() + kKeptRequests / 2);
  requests_.push_back(std::move(request));
}

void AudioController::PlayRandomSFX(const std::vector<std::string>& sfxArray, bool interrupt) {
  if (sfxArray.empty()) {
    Debug::LogWarning("Empty array entered");
    return;
  }
  PlaySFX(sfxArray[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sfxArray.size())))], interrupt);
}

// Stopping an effect that is not sounding changes nothing, so only a stop after a play is kept.
void AudioController::StopSFX(const std::string& name) {
  if (sounding_.erase(name) == 0) return;
  Record({name, false, true});
}

int AudioController::CountOf(const std::string& name) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Request& r) { return r.name == name && !r.stop; }));
}

int AudioController::StopsOf(const std::string& name) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Request& r) { return r.name == name && r.stop; }));
}

void AudioController::Play(const std::string& name, bool interrupt) {
  if (instance) instance->PlaySFX(name, interrupt);
}

void AudioController::PlayRandom(const std::vector<std::string>& names, bool interrupt) {
  if (instance) instance->PlayRandomSFX(names, interrupt);
}

}  // namespace hb
