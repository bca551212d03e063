/*
 * Translates the world's name and answers whether the world is unlocked.
 */
#include "level/level_so.hpp"

#include "platform/localization.hpp"

namespace hb {

std::string LevelSO::LevelName() const { return Localization::Translate(LevelNameLocalizationKey); }

bool LevelSO::Unlocked() {
  if (unlocked_) return true;
  // After SetUnlocked(false), a world open at start is unlocked again by the next query.
  if (UnlockedAtStart) {
    unlocked_ = true;
    return true;
  }
  return false;
}

}  // namespace hb
