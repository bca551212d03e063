#pragma once
// Loading the game's scene again: everything torn down and assembled afresh in the same process (after a reset of
// the progress). It cannot happen inside a frame, whose objects are still running, so a request waits for the end
// of the frame, where the scene's owner takes it.
#include "frame/class_state.hpp"

namespace hb {

class SceneReload {
 public:
  static void Request() { requested_ = true; }
  // True once after a request: the owner of the scene then loads it again.
  static bool TakeRequest() {
    const bool requested = requested_;
    requested_ = false;
    return requested;
  }

  static void ResetStatics() { requested_ = false; }
  inline static const ClassState::Registration classStateReset{"SceneReload", &ResetStatics};

 private:
  inline static bool requested_ = false;
};

}  // namespace hb
