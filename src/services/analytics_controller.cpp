#include "services/analytics_controller.hpp"

#include "platform/analytics_service.hpp"
#include "platform/device.hpp"

namespace hb {

void AnalyticsController::SendDesignEvent(const std::string& eventName) { AnalyticsService::SendDesignEvent(eventName); }

void AnalyticsController::Awake() { Front<DesignEvents>::Register(*this); }

void AnalyticsController::Start() {
  if (Device::CurrentPlatform() == RuntimePlatform::IPhonePlayer) {
    // Whatever the answer, the service starts; the answer decides only what the service may keep.
    AnalyticsService::RequestTrackingAuthorization([](TrackingAuthorizationStatus) { AnalyticsService::Initialize(); });
  } else {
    AnalyticsService::Initialize();
  }
}

}  // namespace hb
