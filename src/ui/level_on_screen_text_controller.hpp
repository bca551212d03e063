#pragma once
// Short-lived floating texts in the level: the damage numbers of hits, the hero's own losses and small notices
// (a chest that held nothing). Each is taken from a pool of text objects, pops in just above what it is about,
// rises and drifts away from the hero while it fades, in game time (frozen while the game is paused), then goes
// back to the pool. None ever covers the hero's face: a text that would is pushed out to the side.
#include <memory>
#include <string>

#include "platform/math.hpp"
#include "platform/object_pool.hpp"
#include "platform/scene.hpp"
#include "presentation/damage_numbers.hpp"

namespace hb {

class GameObject;
class TextRenderer;

// Registers itself as the damage numbers in use when it starts.
class LevelOnScreenTextController : public DamageNumbers {
 public:
  enum class PoolType { Stack = 0, LinkedList = 1 };

  // The hero's losses: their own colour, apart from the white of the hits the hero lands.
  static constexpr Color kHeroDamageColor{1.0f, 0.27f, 0.22f, 1.0f};
  static constexpr Color kNoticeColor{0.86f, 0.84f, 0.8f, 1.0f};
  // The hero's face, from the feet (world units): no text is drawn over it.
  static constexpr Vector2 kFaceMin{-0.45f, 0.4f};
  static constexpr Vector2 kFaceMax{0.45f, 1.25f};

  // Scene data; the template's root carries a TextRenderer.
  ObjectTemplate textElementTemplate;
  PoolType poolType = PoolType::Stack;
  int stackDefaultCapacity = 100;
  int maxPoolSize = 10000;
  float textVisibilityTime = 0.9f;
  float textPopScale = 1.3f;     // how big a text is at the top of its pop, for its first tenth of a second or so
  float textStartScale = 0.6f;
  float textEndScale = 0.85f;
  float textRise = 0.8f;         // world units risen over its life
  float textDrift = 0.35f;       // world units drifted sideways, away from the hero
  float textFadeStart = 0.7f;    // share of its life it stays fully opaque
  float textAboveTarget = 0.12f;  // world units between what was hit and where its number starts

  // A hit's number, starting at the world position in `color`; the colour's alpha holds until the next frame.
  void ShowOnScreenText(const std::string& text, Vector3 position, Color color) override;
  // What the hero lost, in the hero's colour, just over the hero's head; losses within a third of a second of
  // each other add up in one number.
  void ShowHeroDamage(int damage) override;
  // A smaller word in a quiet colour over a place ("Empty" over a chest).
  void ShowNotice(const std::string& text, Vector3 position) override;

  // Where a number about `target` starts: over the middle of its picture, a little above the top of it (the
  // tallest active sprite in its tree; its own position when it draws nothing).
  Vector3 AboveOf(const GameObject& target) const override;
  // Where the text box of half size `half` centred at `centre` must move so it keeps off the face of a hero
  // standing at `hero`: out to the side it leans to (`side` > 0: right), unless it is clear already.
  static Vector2 OffTheFace(Vector2 centre, Vector2 half, Vector2 hero, float side);

  // Texts on screen now, and idle entries kept for reuse.
  int ActiveCount() const { return textsPool ? textsPool->CountActive() : 0; }
  int IdleCount() const { return textsPool ? textsPool->CountInactive() : 0; }

  void Start() override;
  void OnDestroy() override;

 private:
  struct Look {
    float size = 1.0f;  // times the template's font size
    float rise = 1.0f;  // times textRise
    bool awayFromHero = true;
  };
  // The text shown, or null before the controller has started.
  TextRenderer* Show(const std::string& text, Vector3 position, Color color, const Look& look);
  Routine Animate(TextRenderer* text, Vector3 start, Look look);
  // Puts the text at `at` (kept off the hero's face) at `scale`.
  void Place(TextRenderer& text, Vector2 at, float z, float scale, float side) const;

  std::unique_ptr<ObjectPool<TextRenderer*>> textsPool;
  float templateFontSize_ = 0.0f;
  unsigned heroNumbers_ = 0;
  // The hero's latest number, which losses landing soon after add to.
  TextRenderer* lastHeroText_ = nullptr;
  int lastHeroDamage_ = 0;
  double lastHeroTextTime_ = 0.0;
  bool tearingDown_ = false;
};

}  // namespace hb
