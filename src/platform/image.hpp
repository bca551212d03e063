#pragma once
// A picture of the user interface (the canvas kit grows around it).
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

struct Sprite;

class Image : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::White();
};

}  // namespace hb
