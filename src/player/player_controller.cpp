#include "player/player_controller.hpp"

#include "frame/event_channels.hpp"

namespace hb {

void PlayerController::SetCurrentGold(int gold) {
  currentGold = gold;
  if (PlayerGoldChangedEvent) PlayerGoldChangedEvent->RaiseEvent(gold);
}

void PlayerController::CollectGold(int amount, bool includeGoldGainedMultiplier) {
  const int added = includeGoldGainedMultiplier ? static_cast<int>(static_cast<float>(GoldGainedMultiplier) *
                                                                   static_cast<float>(amount))
                                                : amount;
  if (instance) {
    instance->SetCurrentGold(currentGold + added);
  } else {
    currentGold += added;
  }
}

void PlayerController::ResetStatics() {
  for (FloatPlayerStatistic* s : {&MaxHP, &HPRegeneration, &MovementSpeed, &Attack, &Defense, &AttractionRange,
                                  &HealingReceivedEffectiveness, &ExperienceGainedMultiplier, &GoldGainedMultiplier,
                                  &FlyingHatchets, &FlyingPizza, &GoodLight, &ShibaInu}) {
    s->onStatisticModified = nullptr;
    s->Modifiers({});
  }
  playerStatistics = {};
  currentLevel = 1;
  currentLevelExp = 0;
  currentRankProgress = 0;
  currentGold = 0;
  currentRank = 1;
  instance = nullptr;
}

}  // namespace hb
