#pragma once
// The four kinds of experience star; the kind decides the experience and the star's colour.
#include <cstdint>

namespace hb {

enum class StarType : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

}  // namespace hb
