#pragma once
// A mock phone screen built from a baked atlas, for judging how the art reads at game size.
#include "atlas/atlas.hpp"

namespace hb::art {

// 1080x1920: the ground tiled, the demo sprites placed on it as the game would, shadows under
// characters. Throws std::runtime_error when the atlas lacks a sprite the scene uses.
Canvas RenderDemoPreview(const BakedAtlas& demo);

}  // namespace hb::art
