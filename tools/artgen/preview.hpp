#pragma once
// Mock phone screens built from baked atlases, for judging how the art reads at game size.
#include "atlas/atlas.hpp"

namespace hb::art {

// 1080x1920: the ground tiled, the demo sprites placed on it as the game would, shadows under
// characters. Throws std::runtime_error when the atlas lacks a sprite the scene uses.
Canvas RenderDemoPreview(const BakedAtlas& demo);

// The atlases a run's screens draw from.
struct RunAtlases {
  const BakedAtlas& heroes;
  const BakedAtlas& enemies;
  const BakedAtlas& demo;    // the characters' ground shadow
  const BakedAtlas& combat;  // weapons, skill effects, pickups, chests
};

// 1080x1920 at the run camera's zoom: one world's tiles laid out in a random block, a hero
// swinging in the middle of his good light with the dog at heel, hatchets and pizzas flying
// round him, pickups and chests on the ground and a crowd of creatures closing in. Throws
// std::runtime_error when a sprite is missing.
Canvas RenderWorldPreview(const BakedAtlas& ground, const RunAtlases& run, int world);

// 1080x1920: the level-up screen over a dimmed run, three skill cards to pick from and every
// skill's icon below them at the size the screen shows them.
Canvas RenderLevelUpPreview(const BakedAtlas& skills, const BakedAtlas& ground, const RunAtlases& run);

// 1080x1920 with the interface atlas: the top half a run under its HUD (the plate, experience bar,
// counters and pause button, the hero's health bar, the joystick), the bottom half a result dialog
// on the menu background (title banner, stars, skill plates, buttons of every colour stretched as
// the screens stretch them, arrows, confetti). Throws std::runtime_error when a sprite is missing.
Canvas RenderMenuPreview(const BakedAtlas& ui, const BakedAtlas& skills, const BakedAtlas& ground, const RunAtlases& run);

// 1080x1920 on the menu background: the hero screen's equipment, the hero between his six slots (some
// worn, some empty), above a grid with every piece on a tile of some rarity, what he wears framed and the
// new ones marked, all at the size the screen shows them. Throws std::runtime_error when a sprite is missing.
Canvas RenderItemsPreview(const BakedAtlas& items, const BakedAtlas& ui, const BakedAtlas& heroes);

// 1080x1920 on the menu background: the shop, its banner over two treasure cards (the small chest and the big one,
// each with its price tag), a row of coin packs with the "no ads" badge, and below them every frame of both
// chests' openings side by side, at the size the screen shows them. Throws std::runtime_error when a sprite is
// missing.
Canvas RenderShopPreview(const BakedAtlas& shop, const BakedAtlas& ui);

}  // namespace hb::art
