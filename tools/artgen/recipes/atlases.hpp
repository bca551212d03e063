#pragma once
// Every atlas the generator writes. To ship a new sprite, draw it in a recipe and add it to an
// atlas's build function; to ship a new atlas, add a build function and list it in AllAtlases().
#include <functional>
#include <string>
#include <vector>

#include "atlas/atlas.hpp"

namespace hb::art {

struct AtlasRecipe {
  std::string name;
  std::function<Atlas()> build;
  int maxSize = 1024;  // the texture's largest side
};

// The sprites of the engine demo scene: hero, props, coin, zone, ground, basic interface.
Atlas BuildDemoAtlas();

// The playable heroes: every action of each, plus a menu portrait.
Atlas BuildHeroesAtlas();

// The creatures of the horde and the hero's dog.
Atlas BuildEnemiesAtlas();

// The hero's weapons and skill effects, the pickups of a run and the treasure chest.
Atlas BuildCombatAtlas();

// The level-up screen's skill icons, one 128x128 badge per skill.
Atlas BuildSkillsAtlas();

// The screens' art: sliced panels, buttons and bars, the joystick, stars, skill plates, icons,
// arrows, confetti, the title banner and the menu background tile.
Atlas BuildUiAtlas();

// The menu screens' scrolling backdrop: "menu_pattern", a seamless tile.
Atlas BuildBackgroundsAtlas();

// The equipment: an icon per piece, the rarity tiles, the slot marks and the hero screen's markers.
Atlas BuildItemsAtlas();

// The shop: the treasure chests for sale (at rest and opening), the coin packs, the banner, the offer card,
// the price plate and the "no ads" badge.
Atlas BuildShopAtlas();

// One world's ground tiles ("tile_0" ..) and its menu badge ("icon"); worlds count from 1.
Atlas BuildGroundAtlas(int world);

const std::vector<AtlasRecipe>& AllAtlases();

}  // namespace hb::art
