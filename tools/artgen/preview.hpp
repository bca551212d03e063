#pragma once
// Mock phone screens built from baked atlases, for judging how the art reads at game size.
#include "atlas/atlas.hpp"

namespace hb::art {

// 1080x1920: the ground tiled, the demo sprites placed on it as the game would, shadows under
// characters. Throws std::runtime_error when the atlas lacks a sprite the scene uses.
Canvas RenderDemoPreview(const BakedAtlas& demo);

// 1080x1920 at the run camera's zoom: one world's tiles laid out in a random block, a hero
// swinging in the middle with the dog at heel, and a crowd of creatures closing in. `demo`
// supplies the characters' ground shadow. Throws std::runtime_error when a sprite is missing.
Canvas RenderWorldPreview(const BakedAtlas& ground, const BakedAtlas& heroes, const BakedAtlas& enemies,
                          const BakedAtlas& demo, int world);

}  // namespace hb::art
