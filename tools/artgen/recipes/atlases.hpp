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
};

// The sprites of the engine demo scene: hero, props, coin, zone, ground, basic interface.
Atlas BuildDemoAtlas();

const std::vector<AtlasRecipe>& AllAtlases();

}  // namespace hb::art
