#pragma once
// Short-lived floating texts in the level, the damage numbers of hits: taken from a pool of text
// objects, grown in and faded out in game time (frozen while the game is paused), then given back.
#include <memory>
#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object_pool.hpp"
#include "platform/scene.hpp"

namespace hb {

class GameObject;
class TextRenderer;

class LevelOnScreenTextController : public Component {
 public:
  enum class PoolType { Stack = 0, LinkedList = 1 };

  // Scene data; the template's root carries a TextRenderer.
  ObjectTemplate textElementTemplate;
  PoolType poolType = PoolType::Stack;
  int stackDefaultCapacity = 100;
  int maxPoolSize = 10000;
  float textVisibilityTime = 1.0f;
  float textStartScale = 0.5f;
  float textEndScale = 0.5f;
  float textStartOpacity = 0.5f;
  float textEndOpacity = 0.1f;

  // Shows `text` at the world position in `color`; the colour's alpha holds until the next frame.
  void ShowOnScreenText(const std::string& text, Vector3 position, Color color);

  // Texts on screen now, and idle entries kept for reuse.
  int ActiveCount() const { return textsPool ? textsPool->CountActive() : 0; }
  int IdleCount() const { return textsPool ? textsPool->CountInactive() : 0; }

  void Start() override;
  void OnDestroy() override;

 private:
  Routine Animate(TextRenderer* text);

  std::unique_ptr<ObjectPool<TextRenderer*>> textsPool;
  bool tearingDown_ = false;
};

}  // namespace hb
