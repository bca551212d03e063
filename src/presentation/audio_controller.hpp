#pragma once
// Sounds by name. Callers ask for a sound by its name and never hold audio data; which list holds a
// name, and the clips themselves, belong to the sound data.
//
// Until the sound data and playback are in, the controller keeps what was asked of it, so the parts
// that make noise can be checked now and play for real later without changing a caller.
#include <string>
#include <unordered_set>
#include <vector>

#include "frame/class_state.hpp"
#include "platform/component.hpp"

namespace hb {

class AudioController : public Component {
 public:
  // The controller in use: the newest one created.
  inline static AudioController* instance = nullptr;
  // Back to a fresh process: no controller in use. ClassState::ResetAll() runs it.
  static void ResetStatics() { instance = nullptr; }
  inline static const ClassState::Registration classStateReset{"AudioController", &ResetStatics};

  // One request as it came in.
  struct Request {
    std::string name;
    bool interrupt = false;
    bool stop = false;  // a request to stop the effect rather than play it
  };

  void PlaySFX(const std::string& name) { PlaySFX(name, false); }
  void PlaySFX(const std::string& name, bool interrupt);
  // Plays one of the names, chosen uniformly by the engine's generator; an empty list is a warning.
  void PlayRandomSFX(const std::vector<std::string>& sfxArray, bool interrupt);
  void StopSFX(const std::string& name);

  // The effects asked for so far, oldest first (at most kKeptRequests).
  const std::vector<Request>& requests() const { return requests_; }
  // How often the effect was asked to play / to stop.
  int CountOf(const std::string& name) const;
  int StopsOf(const std::string& name) const;
  void ClearRequests() {
    requests_.clear();
    sounding_.clear();
  }

  static constexpr std::size_t kKeptRequests = 4096;

  void Awake() override;
  void OnDestroy() override;

  // Plays a sound through the controller in use, if there is one.
  static void Play(const std::string& name, bool interrupt);
  static void PlayRandom(const std::vector<std::string>& names, bool interrupt);

 private:
  void Record(Request request);
  std::vector<Request> requests_;
  // The effects played and not stopped since: a stop of anything else changes nothing. The hero standing still
  // asks for a stop every frame, so this is looked up, not searched for in the record.
  std::unordered_set<std::string> sounding_;
};

}  // namespace hb
