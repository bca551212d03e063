#include "ui/damage_text_body.hpp"

#include "frame/layers.hpp"
#include "platform/game_object.hpp"
#include "platform/text_renderer.hpp"

namespace hb {

ObjectTemplate DamageTextBody() {
  return {"DamageText", [](GameObject& root) {
            TextRenderer& text = root.AddComponent<TextRenderer>();
            text.fontSize = 0.42f;
            text.outlineWidth = 0.13f;  // thick enough to hold the number over any ground as it fades
            text.sortingOrder = kDamageTextSortingOrder;
          }};
}

}  // namespace hb
