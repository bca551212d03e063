#pragma once
// Draws one sprite at its object's transform in the world.
#include <memory>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

struct Sprite;
class Material;

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;  // sprites live as long as the sprite library
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  std::shared_ptr<Material> material;
};

}  // namespace hb
