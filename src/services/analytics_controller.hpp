#pragma once
// Starts the analytics service (on an iPhone after the tracking question) and passes the game's design events on.
// It is the scene's DesignEvents: the rules on lower floors send through that front.
#include <string>

#include "frame/design_events.hpp"
#include "platform/component.hpp"

namespace hb {

class AnalyticsController : public Component, public DesignEvents {
 public:
  static void SendDesignEvent(const std::string& eventName);

  void Awake() override;
  void Start() override;

 private:
  void OnDesignEvent(const std::string& eventName) override { SendDesignEvent(eventName); }
};

}  // namespace hb
