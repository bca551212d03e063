#include "player/player_controller.hpp"

#include <functional>
#include <string>
#include <utility>

#include "frame/design_events.hpp"
#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "frame/screens.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/time.hpp"
#include "player/character.hpp"
#include "player/hero_weapons.hpp"
#include "player/level_run.hpp"
#include "persistence/database_controller.hpp"
#include "player/player_controller_database_linking.hpp"
#include "player/player_movement_controller.hpp"
#include "player/player_spawn_controller.hpp"
#include "player/whole_numbers.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "presentation/damage_numbers.hpp"

namespace hb {
namespace {

constexpr float kRegenerationInterval = 4.0f;
// Death outranks a hit, which outranks walking, so a falling hero is never cut off by either.
constexpr int kDamagedPriority = 1;
constexpr int kDeathPriority = 3;

// The spawned hero's animator; none before the first spawn.
AnimationController* HeroAnimator() {
  CharacterGO* hero = PlayerSpawnController::SpawnedCharacter;
  return hero ? hero->MyAnimator() : nullptr;
}

void PlayHeroAnimation(const std::string& key, int priority) {
  if (AnimationController* animator = HeroAnimator()) animator->PlayAnimation(key, true, priority);
}

// The hero's death, awaited to its end; false at once without a hero, and when it does not play to its end.
WaitForCallback PlayHeroDeath() {
  AnimationController* animator = HeroAnimator();
  return animator ? animator->PlayToEnd("Death", true, kDeathPriority) : WaitForCallback{};
}

}  // namespace

// ---- class-wide state ----

int PlayerController::CurrentRank() { return currentRank; }

void PlayerController::SetCurrentRank(int rank) { currentRank = rank; }

int PlayerController::RankProgressToAdvance() {
  const int r = currentRank;
  if (r == 1) return 2000;
  if (r < 19) return 2000 * r + 1500;
  if (r <= 38) return 2200 * (r + 1) - 500;
  return 2500 * (r + 1) - 500;
}

float PlayerController::RankProgressRatio() {
  return static_cast<float>(currentRankProgress) / static_cast<float>(RankProgressToAdvance());
}

void PlayerController::CollectGold(int amount, bool includeGoldGainedMultiplier) {
  const int added = includeGoldGainedMultiplier
                        ? ClampToInt(static_cast<float>(GoldGainedMultiplier) * static_cast<float>(amount))
                        : amount;
  if (instance) {
    instance->SetCurrentGold(SaturatingAdd(currentGold, added));
  } else {
    currentGold = SaturatingAdd(currentGold, added);
  }
}

bool PlayerController::PayGold(int amount) {
  if (currentGold < amount) {
    OpenBuyCoinsScreen();
    return false;
  }
  if (instance) {
    instance->SetCurrentGold(currentGold - amount);
  } else {
    currentGold -= amount;
  }
  return true;
}

void PlayerController::SetLoadedData(int money, int rank, int rankProgress, bool setMoneyValueToStartingValue) {
  currentGold = (setMoneyValueToStartingValue && instance) ? instance->startingGoldAmount : money;
  // A damaged or hand-edited save may hold anything: the purse is never below 0, the rank never below 1.
  if (currentGold < 0) currentGold = 0;
  currentRank = rank < 1 ? 1 : rank;
  currentRankProgress = rankProgress < 0 ? 0 : rankProgress;
}

void PlayerController::AddStatisticModifier(const std::string& statisticName, const Modifier& modifier) {
  for (FloatPlayerStatistic* statistic : playerStatistics) {
    if (statistic && statistic->name == statisticName) {
      statistic->AddModifier(modifier);
      return;
    }
  }
  Debug::LogError("No statistic with name " + statisticName + " found");
}

void PlayerController::RemoveModiersFromAllStatistics(const std::string& source) {
  for (FloatPlayerStatistic* statistic : playerStatistics) {
    if (statistic) statistic->RemoveModifiers(source);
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

// ---- properties ----

void PlayerController::SetCurrentHP(float hp) {
  currentHP = hp;
  PlayerHPChangedEvent->RaiseEvent(ClampToInt(hp), static_cast<int>(MaxHP));
}

void PlayerController::SetCurrentGold(int gold) {
  currentGold = gold;
  SaveProgress();
  if (PlayerGoldChangedEvent) PlayerGoldChangedEvent->RaiseEvent(gold);
}

// ---- life ----

void PlayerController::Awake() {
  // The newest controller is the one in use: a scene loaded again brings a fresh one.
  if (instance && instance != this) Destroy(*instance);
  instance = this;
  movementController = gameObject().GetComponentInChildren<PlayerMovementController>();
  // A reset of the progress gives the starting gold back; rank and rank progress are written again with it.
  DatabaseController::RegisterOnDatabaseResetEvent(*this, [this] { SetCurrentGold(startingGoldAmount); });
}

void PlayerController::Start() {
  SetUpStatistics();
  AddListeners();
  WatchStatistics();
  OnLevelStart();
  // After OnLevelEnded, so a final death counts the run before the game-over animation starts.
  PlayerDiedEvent->OnEventRaised.Add(this, &PlayerController::OnPlayerDeath);
}

void PlayerController::SetUpStatistics() { playerStatistics = AllStatistics(); }

std::array<FloatPlayerStatistic*, 13> PlayerController::AllStatistics() {
  return {&MaxHP,
          &HPRegeneration,
          &MovementSpeed,
          &Attack,
          &Defense,
          &AttractionRange,
          &HealingReceivedEffectiveness,
          &ExperienceGainedMultiplier,
          &GoldGainedMultiplier,
          &FlyingHatchets,
          &FlyingPizza,
          &GoodLight,
          &ShibaInu};
}

void PlayerController::AddListeners() {
  PlayerDamagedEvent->OnEventRaised.Add(this, &PlayerController::DamagePlayer);
  ExperienceCollectedEvent->OnEventRaised.Add(this, &PlayerController::AddPlayerExp);
  LevelRestartedEvent->OnEventRaised.Add(this, &PlayerController::OnLevelStart);
  LevelVictoryEvent->OnEventRaised.Add(this, &PlayerController::OnLevelEnded);
  PlayerDiedEvent->OnEventRaised.Add(this, &PlayerController::OnLevelEnded);
}

void PlayerController::RemoveListeners() {
  PlayerDamagedEvent->OnEventRaised.Remove(this, &PlayerController::DamagePlayer);
  ExperienceCollectedEvent->OnEventRaised.Remove(this, &PlayerController::AddPlayerExp);
  LevelRestartedEvent->OnEventRaised.Remove(this, &PlayerController::OnLevelStart);
  LevelVictoryEvent->OnEventRaised.Remove(this, &PlayerController::OnLevelEnded);
  PlayerDiedEvent->OnEventRaised.Remove(this, &PlayerController::OnLevelEnded);
  PlayerDiedEvent->OnEventRaised.Remove(this, &PlayerController::OnPlayerDeath);
}

// Both callbacks hold a weak reference to this controller and fall silent once it is going, which is how they
// are taken back at destruction without disturbing whatever was chained on after them.
void PlayerController::WatchStatistics() {
  const Ref<PlayerController> self(this);
  auto alive = [self] { return self && !self->IsDestroying(); };

  // Chained: pickups and others may watch the attraction range too.
  std::function<void()> previous = std::move(AttractionRange.onStatisticModified);
  AttractionRange.onStatisticModified = [previous, alive] {
    if (previous) previous();
    if (!alive()) return;
    CharacterGO* hero = PlayerSpawnController::SpawnedCharacter;
    if (hero && hero->AttractionZoneCollider) hero->AttractionZoneCollider->SetRadius(AttractionRange);
  };

  // Assigned: every change of maximum health refills health completely.
  MaxHP.onStatisticModified = [self, alive] {
    if (alive()) self->SetCurrentHP(MaxHP);
  };
}

void PlayerController::OnDestroy() {
  RemoveListeners();
  if (instance == this) instance = nullptr;
}

void PlayerController::Update() { Regenerate(); }

// ---- run ----

void PlayerController::OnLevelStart() {
  playerCanBeDamaged = true;
  continueScreenShown = false;
  SetCurrentHP(MaxHP);
  currentLevel = 1;
  currentLevelExp = 0;
  PlayerLevelUpEvent->RaiseEvent(1);
  PlayerExpGainedEvent->RaiseEvent(0, ExpForNextLevel());
}

void PlayerController::OnLevelEnded() {
  const LevelRun* run = LevelRun::Current();
  currentRankProgress = SaturatingAdd(currentRankProgress, run ? run->EnemiesKilled() : 0);
  while (currentRankProgress >= RankProgressToAdvance()) {
    currentRankProgress -= RankProgressToAdvance();
    SetCurrentRank(currentRank + 1);
  }
  SaveProgress();
}

void PlayerController::SaveProgress() {
  // The link sits on this object; it may have been added after this controller.
  if (!databaseLinking) databaseLinking = gameObject().GetComponent<PlayerControllerDatabaseLinking>();
  if (databaseLinking) databaseLinking->SaveValuesToDatabase(currentGold, currentRank, currentRankProgress);
}

int PlayerController::ExpForNextLevel() const {
  if (InstantLevelUpMode) return 1;
  const int l = currentLevel;
  if (l < 2) return 10;
  if (l < 20) return 10 * l + 5;
  if (l <= 39) return 12 * (l + 1) - 5;
  return 15 * (l + 1) - 5;
}

void PlayerController::AddPlayerExp(int exp) {
  // Only the whole part of the multiplier counts.
  currentLevelExp = SaturatingAdd(currentLevelExp, ClampToInt(static_cast<double>(exp) *
                                                              static_cast<int>(ExperienceGainedMultiplier)));
  while (currentLevelExp >= ExpForNextLevel()) {
    currentLevelExp -= ExpForNextLevel();
    ++currentLevel;
    OpenLevelUpScreen();
    PlayerLevelUpEvent->RaiseEvent(currentLevel);
  }
  PlayerExpGainedEvent->RaiseEvent(currentLevelExp, ExpForNextLevel());
}

// ---- health ----

void PlayerController::DamagePlayer(int damage) {
  if (!playerCanBeDamaged) return;
  PlayHeroAnimation("Damaged", kDamagedPriority);
  AudioController::PlayRandom({"PlayerDamaged01", "PlayerDamaged02", "PlayerDamaged03", "PlayerDamaged04"}, true);
  // Defence takes whole points off, but every hit costs at least 1.
  int loss = SaturatingSub(damage, static_cast<int>(Defense));
  if (loss < 1) loss = 1;
  ShowHurt(loss);
  SetCurrentHP(currentHP - static_cast<float>(loss));
  if (currentHP >= 0.0f) return;
  if (continueScreenShown) {
    PlayerDiedEvent->RaiseEvent();
    return;
  }
  FirstFall();
}

// What the player sees of a hit: the hero flushes red and the loss rises over the hero's head in its own colour.
void PlayerController::ShowHurt(int loss) {
  if (CharacterGO* hero = PlayerSpawnController::SpawnedCharacter) hero->ShowHurt();
  if (DamageNumbers* numbers = DamageNumbers::Current()) numbers->ShowHeroDamage(loss);
}

// The first fall of a run: the hero stops and dies on screen, then the continue offer comes up.
void PlayerController::FirstFall() {
  HeroWeapons::Hide();
  if (PlayerMovementController* movement = movementController.Get()) movement->FreezePlayerMovement();
  playerCanBeDamaged = false;
  StartRoutine(FallAndOfferContinue());
  AudioController::Play("PlayerDeath01", true);
  continueScreenShown = true;
}

Routine PlayerController::FallAndOfferContinue() {
  const bool died = co_await PlayHeroDeath();
  if (!died) co_return;
  OpenLevelContinueScreen();
  // The offer pauses the game; hits are taken again once the player continues.
  playerCanBeDamaged = true;
}

void PlayerController::IncreasePlayerHP(int increase) {
  SetCurrentHP(currentHP + static_cast<float>(increase));
  Debug::Log("Increasing player hp by " + std::to_string(increase));
  if (currentHP > static_cast<float>(MaxHP)) SetCurrentHP(MaxHP);
}

void PlayerController::Regenerate() {
  if (static_cast<float>(HPRegeneration) <= 0.0f) return;
  regenTimer += Time::deltaTime();
  // A fallen hero does not regenerate; the tick comes on the first frame it is up again.
  if (regenTimer < kRegenerationInterval || currentHP <= 0.0f) return;
  regenTimer = 0.0f;
  int heal = ClampToInt(static_cast<float>(MaxHP) * static_cast<float>(HPRegeneration));
  if (heal < 1) heal = 1;
  IncreasePlayerHP(heal);
}

// ---- final death ----

void PlayerController::OnPlayerDeath() {
  Debug::Log("<color=red><b> GAME OVER </b></color>");
  playerCanBeDamaged = false;
  StartRoutine(DieAndShowGameOver());
  AudioController::Play("PlayerDeath01", true);
  const LevelRun* run = LevelRun::Current();
  DesignEvents::Send("DEATH_W_" + std::to_string(run ? run->WorldNumber() : 1));
}

Routine PlayerController::DieAndShowGameOver() {
  const bool died = co_await PlayHeroDeath();
  if (!died) co_return;
  Time::SetTimeScale(0.0f);
  OpenRestartLevelScreen(CollectRunFigures());
}

PlayerController::RunFigures PlayerController::CollectRunFigures() {
  RunFigures figures;
  const LevelRun* run = LevelRun::Current();
  if (!run) return figures;
  figures.WorldNumber = run->WorldNumber();
  figures.CurrentTime = run->RunTime();
  figures.BestTime = run->WorldBestTime();
  figures.EnemiesDefeated = run->EnemiesKilled();
  figures.ExperienceGathered = run->EnemiesKilled();
  return figures;
}

// ---- screens ----

void PlayerController::OpenLevelUpScreen() {
  Screens::Show(ScreenNames::kUILevelUpScreen, false, ScreenParameters{{"RedrawSkills", true}});
}

void PlayerController::OpenLevelContinueScreen() { Screens::Show(ScreenNames::kUILevelContinueScreen, false); }

void PlayerController::OpenRestartLevelScreen(const RunFigures& figures) {
  Screens::Show(ScreenNames::kUIRestartLevelScreen, false,
                ScreenParameters{{"WorldNumber", figures.WorldNumber},
                                 {"CurrentTime", figures.CurrentTime},
                                 {"BestTime", figures.BestTime},
                                 {"EnemiesDefeated", figures.EnemiesDefeated},
                                 {"ExperienceGathered", figures.ExperienceGathered}});
}

void PlayerController::OpenBuyCoinsScreen() { Screens::Show(ScreenNames::kUIBuyCoinsScreen, true); }

void PlayerController::BindChannels(GameChannels& channels) {
  PlayerDamagedEvent = &channels.playerDamaged;
  PlayerHPChangedEvent = &channels.playerHPChanged;
  PlayerDiedEvent = &channels.playerDied;
  LevelVictoryEvent = &channels.levelCompleted;
  LevelRestartedEvent = &channels.levelRestarted;
  PlayerExpGainedEvent = &channels.playerExpGained;
  PlayerLevelUpEvent = &channels.playerLevelUp;
  ExperienceCollectedEvent = &channels.experienceCollected;
  PlayerGoldChangedEvent = &channels.playerGoldChanged;
}

}  // namespace hb
