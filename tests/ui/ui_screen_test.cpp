/*
 * Pins down the lookup of screen parameters: a value comes back only under its key and in the type
 * it was sent as, otherwise nullopt.
 */
#include "ui/ui_screen.hpp"

#include <gtest/gtest.h>

namespace hb {
namespace {

// Feet has the value 2, so a lookup falling back to zero would not pass for it.
enum class Slot { Weapon, Accessory, Feet };

TEST(ScreenParameterLookup, ReadsAKeyOnlyWithTheTypeItWasSentAs) {
  const std::optional<ScreenParameters> parameters = ScreenParameters{
      {"WorldNumber", 2}, {"CurrentTime", 81.5f}, {"RedrawSkills", true}, {"ItemCategory", EnumValue(Slot::Feet)},
      {"WorldNumber", 7}};

  EXPECT_EQ(GetInt(parameters, "WorldNumber"), 2) << "the first pair with the key wins";
  EXPECT_EQ(GetFloat(parameters, "CurrentTime"), 81.5f);
  EXPECT_EQ(GetBool(parameters, "RedrawSkills"), true);
  EXPECT_EQ(GetEnum<Slot>(parameters, "ItemCategory"), Slot::Feet);
  EXPECT_EQ(GetFloat(parameters, "WorldNumber"), std::nullopt) << "an int is not read as a float";
  EXPECT_EQ(GetBool(parameters, "BestTime"), std::nullopt);
  EXPECT_EQ(GetInt(std::nullopt, "WorldNumber"), std::nullopt);
}

}  // namespace
}  // namespace hb
