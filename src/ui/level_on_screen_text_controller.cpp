#include "ui/level_on_screen_text_controller.hpp"

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/text_renderer.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"

namespace hb {

void LevelOnScreenTextController::Start() {
  auto create = [this]() -> TextRenderer* {
    GameObject& copy = scene().Instantiate(textElementTemplate, transform().position(), &transform());
    TextRenderer* text = copy.GetComponent<TextRenderer>();
    if (!text) text = &copy.AddComponent<TextRenderer>();
    return text;
  };
  auto onGet = [this](TextRenderer*& text) {
    text->gameObject().SetActive(true);
    StartRoutine(Animate(text));
  };
  auto onRelease = [](TextRenderer*& text) { text->gameObject().SetActive(false); };
  auto onDestroy = [this](TextRenderer*& text) {
    if (!tearingDown_) scene().Destroy(text->gameObject());
  };
  const PoolKind kind = poolType == PoolType::Stack ? PoolKind::Stack : PoolKind::LinkedList;
  // No check against a second release: each animation gives its text back exactly once.
  textsPool = std::make_unique<ObjectPool<TextRenderer*>>(create, onGet, onRelease, onDestroy, false,
                                                          stackDefaultCapacity, maxPoolSize, kind);
}

void LevelOnScreenTextController::OnDestroy() {
  // The text objects are children of this one and go with it; the pool must not destroy them again.
  tearingDown_ = true;
  textsPool.reset();
}

void LevelOnScreenTextController::ShowOnScreenText(const std::string& text, Vector3 position, Color color) {
  if (!textsPool) return;  // not started yet
  TextRenderer* entry = textsPool->Get();
  entry->text = text;
  entry->color = color;
  entry->transform().SetPosition(position);
}

Routine LevelOnScreenTextController::Animate(TextRenderer* text) {
  const float half = textVisibilityTime * 0.5f;
  auto show = [text](float opacity, float scale) {
    text->color.a = opacity;
    text->transform().SetLocalScale({scale, scale, scale});
  };
  float t = 0.0f;
  while (t <= half) {
    const float f = half > 0.0f ? Mathf::Clamp01(t / half) : 1.0f;
    show(textStartOpacity + f * (1.0f - textStartOpacity), textStartScale + f * (1.0f - textStartScale));
    t += Time::deltaTime();
    co_await NextFrame{};
  }
  t = 0.0f;
  show(1.0f, 1.0f);
  while (t <= half) {
    const float f = half > 0.0f ? Mathf::Clamp01(t / half) : 1.0f;
    show(1.0f + f * (textEndOpacity - 1.0f), 1.0f + f * (textEndScale - 1.0f));
    t += Time::deltaTime();
    co_await NextFrame{};
  }
  textsPool->Release(text);
}

}  // namespace hb
