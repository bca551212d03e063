#include "ui/level_on_screen_text_controller.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/text_renderer.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "player/player_movement_controller.hpp"
#include "player/whole_numbers.hpp"

namespace hb {
namespace {

// Numbers and short words: about this wide for each character, as a share of the text's height.
constexpr float kCharacterWidth = 0.58f;
// How long the pop takes, as a share of the text's life: up to the pop scale, then back to full size.
constexpr float kPopUp = 0.1f;
constexpr float kPopDown = 0.22f;
// The hero's number starts this far over the hero's feet, clear of the head; it needs no sideways push.
constexpr float kOverTheHero = 1.6f;
// Losses within this many game seconds of a number's start add up in it.
constexpr double kHeroMergeSeconds = 0.3;

float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// The top of a sprite renderer's picture in the world, ignoring any turn.
float PictureTop(const SpriteRenderer& renderer) {
  const Sprite& sprite = *renderer.sprite;
  const float above = (1.0f - sprite.pivot.y) * sprite.worldSize().y;
  return renderer.transform().TransformPoint({0.0f, above}).y;
}

}  // namespace

void LevelOnScreenTextController::Start() {
  Front<DamageNumbers>::Register(*this);
  auto create = [this]() -> TextRenderer* {
    GameObject& copy = scene().Instantiate(textElementTemplate, transform().position(), &transform());
    TextRenderer* text = copy.GetComponent<TextRenderer>();
    if (!text) text = &copy.AddComponent<TextRenderer>();
    if (templateFontSize_ <= 0.0f) templateFontSize_ = text->fontSize;
    return text;
  };
  auto onGet = [](TextRenderer*& text) { text->gameObject().SetActive(true); };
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
  Show(text, position, color, Look{});
}

void LevelOnScreenTextController::ShowHeroDamage(int damage) {
  // Hits landing together add up in one number rather than piling up.
  const double now = Time::time();
  // (Within its life the entry is still the hero's number: the pool has not had it back.)
  const double window = std::min(kHeroMergeSeconds, static_cast<double>(textVisibilityTime));
  if (lastHeroText_ && lastHeroText_->gameObject().activeSelf() && now - lastHeroTextTime_ < window) {
    lastHeroDamage_ = SaturatingAdd(lastHeroDamage_, damage);
    lastHeroText_->text = "-" + std::to_string(lastHeroDamage_);
    return;
  }
  const Vector3 hero = PlayerMovementController::PlayerPosition;
  // Hits in quick succession start by turns over the middle, the left and the right of the head, so they do
  // not pile up on one another.
  constexpr float kStagger[] = {0.0f, -0.38f, 0.38f};
  const float x = hero.x + kStagger[heroNumbers_++ % 3];
  // A little bigger than the hits around it, straight up from over the head.
  lastHeroText_ = Show("-" + std::to_string(damage), {x, hero.y + kOverTheHero, hero.z}, kHeroDamageColor,
                       Look{.size = 1.15f, .rise = 0.8f, .awayFromHero = false});
  lastHeroDamage_ = damage;
  lastHeroTextTime_ = now;
}

void LevelOnScreenTextController::ShowNotice(const std::string& text, Vector3 position) {
  Show(text, position, kNoticeColor, Look{.size = 0.8f, .rise = 0.7f, .awayFromHero = false});
}

TextRenderer* LevelOnScreenTextController::Show(const std::string& text, Vector3 position, Color color,
                                               const Look& look) {
  if (!textsPool) return nullptr;  // not started yet
  TextRenderer* entry = textsPool->Get();
  entry->text = text;
  entry->color = color;
  if (templateFontSize_ > 0.0f) entry->fontSize = templateFontSize_ * look.size;
  entry->transform().SetLocalScale({textStartScale, textStartScale, textStartScale});
  StartRoutine(Animate(entry, position, look));
  return entry;
}

void LevelOnScreenTextController::Place(TextRenderer& text, Vector2 at, float z, float scale, float side) const {
  const float height = text.fontSize * scale;
  const Vector2 half{0.5f * height * kCharacterWidth * static_cast<float>(text.text.size()), 0.5f * height};
  const Vector2 placed = OffTheFace(at, half, PlayerMovementController::PlayerPosition.xy(), side);
  text.transform().SetPosition({placed.x, placed.y, z});
  text.transform().SetLocalScale({scale, scale, scale});
}

Vector3 LevelOnScreenTextController::AboveOf(const GameObject& target) const {
  const Vector3 at = target.transform().position();
  std::optional<float> top;
  for (const SpriteRenderer* renderer : target.GetComponentsInChildren<SpriteRenderer>()) {
    if (!renderer->sprite || !renderer->isActiveAndEnabled()) continue;
    const float y = PictureTop(*renderer);
    top = top ? std::max(*top, y) : y;
  }
  return {at.x, top.value_or(at.y) + textAboveTarget, at.z};
}

Vector2 LevelOnScreenTextController::OffTheFace(Vector2 centre, Vector2 half, Vector2 hero, float side) {
  const Vector2 faceMin = hero + kFaceMin;
  const Vector2 faceMax = hero + kFaceMax;
  const bool clear = centre.x + half.x <= faceMin.x || centre.x - half.x >= faceMax.x ||
                     centre.y + half.y <= faceMin.y || centre.y - half.y >= faceMax.y;
  if (clear) return centre;
  return {side > 0.0f ? faceMax.x + half.x : faceMin.x - half.x, centre.y};
}

Routine LevelOnScreenTextController::Animate(TextRenderer* text, Vector3 start, Look look) {
  // Away from the hero: the side of the hero the text starts on (the right when straight above).
  const float side = start.x >= PlayerMovementController::PlayerPosition.x ? 1.0f : -1.0f;
  const float life = std::max(textVisibilityTime, 1e-3f);
  // The first frame shows the text where it starts; it moves from the next one.
  Place(*text, start.xy(), start.z, textStartScale, side);
  co_await NextFrame{};
  for (float elapsed = Time::deltaTime(); elapsed < life; elapsed += Time::deltaTime()) {
    const float t = elapsed / life;
    float scale = textEndScale;
    if (t < kPopUp) {
      scale = Mathf::Lerp(textStartScale, textPopScale, EaseOut(t / kPopUp));
    } else if (t < kPopDown) {
      scale = Mathf::Lerp(textPopScale, 1.0f, (t - kPopUp) / (kPopDown - kPopUp));
    } else {
      scale = Mathf::Lerp(1.0f, textEndScale, (t - kPopDown) / (1.0f - kPopDown));
    }
    const Vector2 at{start.x + (look.awayFromHero ? side * textDrift * t : 0.0f),
                     start.y + textRise * look.rise * EaseOut(t)};
    Place(*text, at, start.z, scale, side);
    text->color.a = t < textFadeStart ? 1.0f : 1.0f - (t - textFadeStart) / (1.0f - textFadeStart);
    co_await NextFrame{};
  }
  textsPool->Release(text);
}

}  // namespace hb
