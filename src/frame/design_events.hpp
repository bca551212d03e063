#pragma once
// Analytics design events as the game's rules send them: a won run, the hero's death, a chest opened. The
// analytics controller (services/, the top floor) registers itself behind this front; with none registered an
// event goes nowhere.
#include <string>

#include "frame/class_state.hpp"
#include "frame/front.hpp"

namespace hb {

class DesignEvents {
 public:
  virtual ~DesignEvents() = default;
  virtual void OnDesignEvent(const std::string& eventName) = 0;

  static void Send(const std::string& eventName) {
    if (DesignEvents* events = Front<DesignEvents>::Get()) events->OnDesignEvent(eventName);
  }

  inline static const ClassState::Registration frontReset{"DesignEvents", &Front<DesignEvents>::Reset};
};

}  // namespace hb
