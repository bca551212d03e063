#pragma once
// One damage number in the world, as the on-screen text controller's pool copies it.
#include "platform/scene.hpp"

namespace hb {

ObjectTemplate DamageTextBody();

}  // namespace hb
