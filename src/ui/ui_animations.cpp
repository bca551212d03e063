/*
 * Fades a background in from clear to its own colour, then scales the given elements up in turn.
 * The public functions turn the caller's references and pointers into weak ones and hand them to
 * Play, one template that serves both kinds of background. Play checks each weak reference at
 * every use, so a part destroyed midway is skipped while the timing of the rest runs on unchanged.
 */
#include "ui/ui_animations.hpp"

#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/ui_graphic.hpp"

namespace hb {
namespace {

Color Blend(Color from, Color to, float t) {
  return {Mathf::Lerp(from.r, to.r, t), Mathf::Lerp(from.g, to.g, t), Mathf::Lerp(from.b, to.b, t),
          Mathf::Lerp(from.a, to.a, t)};
}

template <class Graphic>
void SetColor(const Ref<Graphic>& image, Color color) {
  if (image) image->color = color;
}

void SetScale(const Ref<GameObject>& element, float scale) {
  if (element) element->transform().SetLocalScale({scale, scale, scale});
}

// Weak references: the screen may lose its background or an element while the animation plays.
template <class Graphic>
Routine Play(Ref<Graphic> image, std::vector<Ref<GameObject>> elements, float firstPhaseDuration,
             float secondPhaseDuration) {
  // All elements shrink before the fade begins; otherwise those still waiting for their turn would
  // stand at full size during it.
  for (const Ref<GameObject>& element : elements) SetScale(element, 0.0f);
  const Color shown = image ? image->color : Color::White();
  // Same red, green and blue with no alpha, so the fade changes only the opacity.
  const Color hidden{shown.r, shown.g, shown.b, 0.0f};
  SetColor(image, hidden);

  for (float t = 0.0f; t < firstPhaseDuration;) {
    t += Time::unscaledDeltaTime();
    SetColor(image, Blend(hidden, shown, t / firstPhaseDuration));
    co_await NextFrame{};
  }
  // Ends on the exact starting colour, also when the first phase has no length and the loop above
  // never runs.
  SetColor(image, shown);

  for (const Ref<GameObject>& element : elements) {
    for (float t = 0.0f; t < secondPhaseDuration;) {
      t += Time::unscaledDeltaTime();
      // With a phase of 0.25 s and frames of 0.1 s the scale goes 0.4, 0.8, 1; without the clamp
      // the third step would overshoot to 1.2.
      SetScale(element, Mathf::Clamp01(t / secondPhaseDuration));
      co_await NextFrame{};
    }
    // Full size even when the phase has no length at all.
    SetScale(element, 1.0f);
  }
}

}  // namespace

Routine UIAnimations::ShowScreenRoutine(Image& backgroundImage, GameObject& frame, float firstPhaseDuration,
                                        float secondPhaseDuration) {
  return ShowScreenRoutine(backgroundImage, std::vector<GameObject*>{&frame}, firstPhaseDuration,
                           secondPhaseDuration);
}

Routine UIAnimations::ShowScreenRoutine(Image& backgroundImage, const std::vector<GameObject*>& frameElements,
                                        float firstPhaseDuration, float secondPhaseDuration) {
  // The list is copied during the call, as this function is not itself a coroutine. The routine
  // therefore does not depend on the caller's vector, which may be a temporary.
  std::vector<Ref<GameObject>> elements(frameElements.begin(), frameElements.end());
  return Play(Ref<Image>(&backgroundImage), std::move(elements), firstPhaseDuration, secondPhaseDuration);
}

Routine UIAnimations::ShowScreenRoutine(UIGraphic& backgroundImage, GameObject& frame, float firstPhaseDuration,
                                        float secondPhaseDuration) {
  return ShowScreenRoutine(backgroundImage, std::vector<GameObject*>{&frame}, firstPhaseDuration,
                           secondPhaseDuration);
}

Routine UIAnimations::ShowScreenRoutine(UIGraphic& backgroundImage, const std::vector<GameObject*>& frameElements,
                                        float firstPhaseDuration, float secondPhaseDuration) {
  std::vector<Ref<GameObject>> elements(frameElements.begin(), frameElements.end());
  return Play(Ref<UIGraphic>(&backgroundImage), std::move(elements), firstPhaseDuration, secondPhaseDuration);
}

}  // namespace hb
