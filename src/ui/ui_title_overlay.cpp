/*
 * Covers the canvas with the title picture and drives its hold, fade and end from one elapsed-time
 * counter. Build makes the objects and collects their graphics; Update then advances the clock,
 * pulses the rays and sets the shared opacity. A press, a change of the active screen and the end
 * of the fade all lead to Close.
 */
#include "ui/ui_title_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/rect_transform.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/ui_graphic.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

const Color kBackdrop = Color::Hex(0x1A2540);
constexpr float kBannerBorder = 56.0f;  // texture pixels of the title banner's sliced rim

}  // namespace

UITitleOverlay& UITitleOverlay::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = Node(canvas, kObjectName);
  Transform& top = root.transform();
  // The backdrop takes every press: the first one skips the opening.
  UIImage& backdrop = root.AddComponent<UIImage>();
  backdrop.color = kBackdrop;
  UITitleOverlay& title = root.AddComponent<UITitleOverlay>();

  UIImage& rays = Picture(top, "Rays", "light_rays", {0.5f, 0.5f}, {0.0f, 200.0f}, {1300.0f, 1300.0f});
  rays.raycastTarget = false;
  title.rays_ = &rays.transform();
  UIImage& logo = Picture(top, "Logo", "logo", {0.5f, 0.5f}, {0.0f, 200.0f}, {660.0f, 660.0f});
  logo.raycastTarget = false;
  UIImage& banner = Picture(top, "Banner", "frame_title", {0.5f, 0.5f}, {0.0f, -300.0f}, {960.0f, 230.0f}, kBannerBorder);
  banner.raycastTarget = false;
  UIText& name = Label(banner.transform(), "Name", ui::Key("UI.GAME_NAME"), {0.5f, 0.5f},
                       {0.0f, 16.0f}, {820.0f, 150.0f}, 124.0f, style::kLight);
  name.bold = true;
  name.wrap = false;
  name.effect = UIText::Effect::Outline;
  name.effectDistance = 6.0f;
  name.raycastTarget = false;

  // Collected after the last part is made: a graphic added below this line would stay opaque while
  // the rest fades.
  title.graphics_ = root.GetComponentsInChildren<UIGraphic>();
  return title;
}

bool UITitleOverlay::Shown() const { return gameObject().activeSelf(); }

void UITitleOverlay::OnPointerDown(const PointerEventData&) { Close(); }

void UITitleOverlay::Update() {
  const UIController* const ui = UIController::Instance();
  const std::optional<std::string> under = ui ? ui->ActiveScreen() : std::nullopt;
  // The first active screen is only remembered. After that, going to no active screen closes the
  // overlay too, since an empty optional differs from a filled one.
  if (!sawScreen_ && under) {
    sawScreen_ = true;
    screenUnder_ = under;
  } else if (sawScreen_ && under != screenUnder_) {
    Close();
    return;
  }
  elapsed_ += Time::unscaledDeltaTime();
  if (rays_) {
    // At 0.4 s, a quarter of the period, the sine is 1 and the scale 1.05.
    const float breath = 1.0f + kRaysBreath * std::sin(2.0f * 3.14159265f * elapsed_ / kRaysBreathSeconds);
    rays_->SetLocalScale({breath, breath, 1.0f});
  }
  // Negative during the hold, hence the clamp below. At 1.6 s it is 0.3 / 0.6 = 0.5, half opacity;
  // at 1.9 s it reaches 1.
  const float fading = (elapsed_ - kHoldSeconds) / kFadeSeconds;
  if (fading >= 1.0f) {
    Close();
    return;
  }
  SetOpacity(1.0f - std::clamp(fading, 0.0f, 1.0f));
}

void UITitleOverlay::SetOpacity(float opacity) {
  opacity_ = opacity;
  for (UIGraphic* graphic : graphics_) graphic->tint = {1.0f, 1.0f, 1.0f, opacity};
}

void UITitleOverlay::Close() {
  // Opacity() must read 0 after a skip during the hold as well.
  SetOpacity(0.0f);
  gameObject().SetActive(false);
}

}  // namespace hb
