#pragma once
// The hero's state: the thirteen statistics, health and its regeneration, experience and player level,
// the gold purse and the rank. Most of it is class-wide; everybody reads it from here.
#include <array>
#include <string>

#include "frame/class_state.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/routine.hpp"
#include "player/float_player_statistic.hpp"

namespace hb {

struct GameChannels;

class IntEventChannelSO;
class TwoIntEventChannelSO;
class VoidEventChannelSO;
class PlayerMovementController;
class PlayerControllerDatabaseLinking;

class PlayerController : public Component {
 public:
  // The statistics, with their base values.
  inline static FloatPlayerStatistic MaxHP{"MaxHP", 20.0f};
  inline static FloatPlayerStatistic HPRegeneration{"HPRegeneration", 0.0f};
  inline static FloatPlayerStatistic MovementSpeed{"MovementSpeed", 1.0f};
  inline static FloatPlayerStatistic Attack{"Attack", 5.0f};
  inline static FloatPlayerStatistic Defense{"Defense", 1.0f};
  inline static FloatPlayerStatistic AttractionRange{"AttractionRange", 0.3f};
  inline static FloatPlayerStatistic HealingReceivedEffectiveness{"HealingReceivedEffectiveness", 0.0f};
  inline static FloatPlayerStatistic ExperienceGainedMultiplier{"ExperienceGainedMultiplier", 1.0f};
  inline static FloatPlayerStatistic GoldGainedMultiplier{"GoldGainedMultiplier", 1.0f};
  inline static FloatPlayerStatistic FlyingHatchets{"FlyingHatchets", 0.0f};
  inline static FloatPlayerStatistic FlyingPizza{"FlyingPizza", 0.0f};
  inline static FloatPlayerStatistic GoodLight{"GoodLight", 0.0f};
  inline static FloatPlayerStatistic ShibaInu{"ShibaInu", 0.0f};

  // The thirteen in table order; filled when the controller starts.
  inline static std::array<FloatPlayerStatistic*, 13> playerStatistics{};
  // The same thirteen, whether or not a controller has started (records that name a statistic are checked
  // against them).
  static std::array<FloatPlayerStatistic*, 13> AllStatistics();

  inline static int currentLevel = 1;
  inline static int currentLevelExp = 0;
  inline static int currentRankProgress = 0;
  inline static int currentGold = 0;
  inline static PlayerController* instance = nullptr;

  // Scene data.
  bool InstantLevelUpMode = false;
  int startingGoldAmount = 0;
  // Sets the channel fields from the scene's channels.
  void BindChannels(GameChannels& channels);
  IntEventChannelSO* PlayerDamagedEvent = nullptr;
  TwoIntEventChannelSO* PlayerHPChangedEvent = nullptr;
  VoidEventChannelSO* PlayerDiedEvent = nullptr;
  VoidEventChannelSO* LevelVictoryEvent = nullptr;
  VoidEventChannelSO* LevelRestartedEvent = nullptr;
  TwoIntEventChannelSO* PlayerExpGainedEvent = nullptr;
  IntEventChannelSO* PlayerLevelUpEvent = nullptr;
  IntEventChannelSO* ExperienceCollectedEvent = nullptr;
  IntEventChannelSO* PlayerGoldChangedEvent = nullptr;

  static int CurrentRank();
  static void SetCurrentRank(int rank);
  static int RankProgressToAdvance();
  static float RankProgressRatio();

  float CurrentHP() const { return currentHP; }
  void SetCurrentHP(float hp);
  static int CurrentGold() { return currentGold; }
  void SetCurrentGold(int gold);
  static int CurrentLevel() { return currentLevel; }
  static int CurrentExp() { return currentLevelExp; }
  bool PlayerCanBeDamaged() const { return playerCanBeDamaged; }
  bool ContinueScreenShown() const { return continueScreenShown; }

  static void CollectGold(int amount, bool includeGoldGainedMultiplier);
  static bool PayGold(int amount);
  static void SetLoadedData(int money, int rank, int rankProgress, bool setMoneyValueToStartingValue);
  static void AddStatisticModifier(const std::string& statisticName, const Modifier& modifier);
  static void RemoveModiersFromAllStatistics(const std::string& source);

  void DamagePlayer(int damage);
  void AddPlayerExp(int exp);
  void IncreasePlayerHP(int increase);
  void OnLevelStart();
  void OnLevelEnded();
  void OnPlayerDeath();
  int ExpForNextLevel() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Back to a fresh process: base statistics without modifiers or callbacks, counters at their start.
  // ClassState::ResetAll() runs it with every other class's.
  static void ResetStatics();
  inline static const ClassState::Registration classStateReset{"PlayerController", &ResetStatics};

  // What the game-over screen shows about the run that just ended.
  struct RunFigures {
    int WorldNumber = 0;  // 1-based
    float CurrentTime = 0.0f;
    float BestTime = 0.0f;
    int EnemiesDefeated = 0;
    int ExperienceGathered = 0;
  };

 private:
  inline static int currentRank = 1;

  void SetUpStatistics();
  void AddListeners();
  void RemoveListeners();
  void WatchStatistics();
  void FirstFall();
  static void ShowHurt(int loss);
  // The hero's death played out, then the continue offer; after the final death, the game-over screen.
  Routine FallAndOfferContinue();
  Routine DieAndShowGameOver();
  void Regenerate();
  static RunFigures CollectRunFigures();

  void OpenLevelUpScreen();
  void OpenLevelContinueScreen();
  void OpenRestartLevelScreen(const RunFigures& figures);
  static void OpenBuyCoinsScreen();

  void SaveProgress();

  Ref<PlayerMovementController> movementController;
  Ref<PlayerControllerDatabaseLinking> databaseLinking;
  float currentHP = 0.0f;
  bool playerCanBeDamaged = true;
  bool continueScreenShown = false;
  float regenTimer = 0.0f;
};

}  // namespace hb
