#pragma once
// A skill the hero can take on a level-up: each level puts one named modifier, with that level's value, onto
// one player statistic. The weapon and summon skills ("FlyingHatchet", "FlyingPizza", "GoodLight", "ShibaInu",
// by record name) also reach the weapons.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/object.hpp"
#include "player/modifier.hpp"

namespace hb {

struct Sprite;

// The colour group a skill belongs to; the level-up screen offers one of each.
enum class SkillType : int32_t { Red = 0, Blue = 1, Green = 2 };

class SkillSO : public ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;

  // The source of every modifier a skill adds, so that a new run can take them all off at once.
  static constexpr const char* ModifierSource = "Skill";

  std::string Id;
  std::string NameLocalizationKey;
  std::string DescriptionLocalizationKey;
  hb::SkillType SkillType = hb::SkillType::Red;
  const Sprite* Icon = nullptr;
  std::string ModifiedStatistic;  // one of the thirteen player statistics, by name
  std::string ModifierName;
  hb::ModifierType ModifierType = hb::ModifierType::Base;
  // Entry 0 is the value at level 1. Each entry is the whole value at that level, not an increment.
  std::vector<float> ModifierValues;
  int _maxLevel = 1;

  // Run-time state: 0 while the skill is not taken this run.
  int SkillLevel = 0;

  bool FullyLeveled() const { return SkillLevel == _maxLevel; }
};

}  // namespace hb
