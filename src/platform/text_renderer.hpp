#pragma once
// A line of text in the world, drawn at its object's position in the game's font: damage numbers and
// other labels that belong to a place on the ground rather than to the screen.
#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace hb {

class TextRenderer : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 0.4f;  // height of a line in world units, before the object's scale
  int sortingOrder = 0;
  // A dark rim around the letters keeps them readable over any ground; it fades later than the letters, so a
  // fading text keeps its edge.
  bool outline = true;
  float outlineWidth = 0.07f;  // the rim's thickness, as a share of the letters' height
};

}  // namespace hb
