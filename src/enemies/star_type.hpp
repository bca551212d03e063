#pragma once
// The four kinds of experience star; the kind decides the experience and the star's colour. Kept with the enemies,
// whose templates name the star they leave; the stars themselves are pickups (pickups/experience.hpp).
#include <cstdint>

namespace hb {

enum class StarType : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

}  // namespace hb
