#pragma once
// Skill icons for the level-up screen: a round-cornered badge framed in the skill's colour
// (red for attacks, blue for the hero's health and defence, green for his gifts) around a symbol.
#include <string>

#include "raster/canvas.hpp"

namespace hb::art {

enum class Skill {
  FlyingHatchet,
  FlyingPizza,
  Might,
  ShibaInu,
  GoodLight,
  Vitality,
  Armor,
  Regeneration,
  Healing,
  Swiftness,
  Magnet,
  Wisdom,
  Greed,
};
inline constexpr Skill kSkills[] = {Skill::FlyingHatchet, Skill::FlyingPizza, Skill::Might,    Skill::ShibaInu, Skill::GoodLight,
                                    Skill::Vitality,      Skill::Armor,       Skill::Regeneration, Skill::Healing, Skill::Swiftness,
                                    Skill::Magnet,        Skill::Wisdom,      Skill::Greed};

enum class SkillColour { Red, Blue, Green };

// The sprite name: "flying_hatchet", "good_light", ...
std::string SkillName(Skill skill);
SkillColour ColourOf(Skill skill);

inline constexpr int kSkillIconSize = 128;
Canvas DrawSkillIcon(Skill skill);

}  // namespace hb::art
