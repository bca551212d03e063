/*
 * Runs the horde: while the level runs, each frame picks a wave by the run clock, spawns its share
 * around the hero, then walks the shared static list to move the enemies. News comes in through
 * event channels: a restart clears the horde and returns to the first wave, a death takes one
 * enemy off the list, a completed level kills those in view. The list holds plain pointers, with
 * allies and dying enemies among them, so the loops that use an enemy skip those already set for
 * destruction.
 */
#include "enemies/enemy_controller.hpp"

#include <algorithm>
#include <limits>

#include "enemies/enemy.hpp"
#include "enemies/enemy_spawn_pattern_so.hpp"
#include "enemies/enemy_template_so.hpp"
#include "frame/event_channels.hpp"
#include "frame/game_channels.hpp"
#include "level/camera_controller.hpp"
#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/prefetch.hpp"
#include "platform/random.hpp"
#include "platform/time.hpp"
#include "player/player_movement_controller.hpp"

namespace hb {
namespace {

// Both ends count: with windows 0 to 60 and 60 to 120, both waves match at exactly 60.
bool InWindow(const EnemySpawnPatternSO& wave, float clock) {
  return wave.SpawnBeginTime <= clock && clock <= wave.SpawnEndTime;
}

// A point on the spawn circle around `center`, in a random direction (the centre itself in the rare case
// that the random point is too close to the middle to give a direction), on the ground plane.
Vector3 RandomPointAround(Vector3 center) {
  const Vector2 offset = Random::insideUnitCircle().Normalized() * EnemyController::kSpawnRadius;
  return {center.x + offset.x, center.y + offset.y, 0.0f};
}

// Entries whose object goes at the end of this frame take no part any more.
bool Present(const Enemy* enemy) { return !enemy->gameObject().IsDestroying(); }

Camera* LevelCamera() {
  const CameraController* cameraController = CameraController::cameraControllerReference;
  return cameraController ? cameraController->LevelCamera() : nullptr;
}

// The view spans 0 to 1 on each axis, so a margin of 0.1 gives limits of -0.1 and 1.1.
constexpr float kViewportLow = -EnemyController::kViewportMargin;
constexpr float kViewportHigh = 1.0f + EnemyController::kViewportMargin;

bool Onscreen(Vector3 viewport) {
  return kViewportLow < viewport.x && viewport.x < kViewportHigh && kViewportLow < viewport.y &&
         viewport.y < kViewportHigh;
}

// Not the exact opposite of Onscreen: a point lying right on a limit passes neither test.
bool Offscreen(Vector3 viewport) {
  return viewport.x < kViewportLow || viewport.x > kViewportHigh || viewport.y < kViewportLow ||
         viewport.y > kViewportHigh;
}

// Kills every non-ally enemy whose viewport position passes `test`; dying ones die again.
template <class Test>
void KillWhere(Test test) {
  const Camera* camera = LevelCamera();
  if (!camera || !EnemyController::enemies) return;
  // Walks the live list, so KillEnemy must not add or remove entries before it returns; a death
  // leaves the list later, through OnEnemyDeath.
  for (Enemy* enemy : *EnemyController::enemies) {
    if (enemy->IsAlly() || !Present(enemy)) continue;
    if (test(camera->WorldToViewportPoint(enemy->transform().position()))) enemy->KillEnemy();
  }
}

}  // namespace

void EnemyController::Awake() { Instance = this; }

void EnemyController::Start() {
  // The first run is set up by this direct call; later ones come through LevelRestarted.
  OnLevelStart();
  if (LevelRestarted) LevelRestarted->OnEventRaised.Add(this, &EnemyController::OnLevelStart);
  if (EnemyDiedEvent) EnemyDiedEvent->OnEventRaised.Add(this, &EnemyController::OnEnemyDeath);
  if (LevelCompleted) LevelCompleted->OnEventRaised.Add(this, &EnemyController::OnLevelCompleted);
}

void EnemyController::OnDestroy() {
  if (LevelRestarted) LevelRestarted->OnEventRaised.Remove(this, &EnemyController::OnLevelStart);
  if (EnemyDiedEvent) EnemyDiedEvent->OnEventRaised.Remove(this, &EnemyController::OnEnemyDeath);
  if (LevelCompleted) LevelCompleted->OnEventRaised.Remove(this, &EnemyController::OnLevelCompleted);
  // Only if it is still this one: a newer controller may have taken the place in its Awake.
  if (Instance == this) Instance = nullptr;
}

void EnemyController::OnLevelStart() {
  Debug::Log("Enemy Controller");
  if (enemies) {
    for (Enemy* enemy : *enemies) Destroy(enemy->gameObject());
  }
  // Also takes the dead enemies that still hold an uncollected star.
  if (enemyHolder) {
    for (Transform* child : enemyHolder->children()) Destroy(child->gameObject());
  }
  // Replaces the list at once, so the enemies destroyed above are out of the horde before their
  // objects go.
  enemies.emplace();
  enemies->reserve(kInitialCapacity);
  levelWavesPatternsArray.clear();
  currentWavePattern = nullptr;
  const LevelController* level = LevelController::Instance;
  if (!level) return;
  const LevelSO* world = level->CurrentLevel();
  Debug::Log(world->LevelName());
  levelWavesPatternsArray = world->LevelSpawnPatterns;
  if (levelWavesPatternsArray.empty()) return;
  // The first wave starts the run as it is: no off-screen kill.
  currentWavePattern = levelWavesPatternsArray.front();
  Debug::Log(currentWavePattern->name);
  // The first wave is set whatever its window says; SpawnWave drops it if the clock is outside.
  ChangeCameraSize(currentWavePattern->NewCameraSize);
}

// Spawning comes first, so new enemies can move in the frame they appear. While the level is not
// running, the waves' own timers stand still too.
void EnemyController::Update() {
  if (!LevelController::LevelRunning) return;
  SpawnWave();
  MoveEnemies();
}

void EnemyController::SpawnWave() {
  const float clock = LevelController::LevelTimer;
  // A wave keeps its place until its window closes, even if another one has opened meanwhile.
  if (currentWavePattern && !InWindow(*currentWavePattern, clock)) currentWavePattern = nullptr;
  if (!currentWavePattern) {
    EnemySpawnPatternSO* const next = FindWave(clock);
    if (!next) return;
    BecomeCurrent(next, true);
  }
  // The count is mostly 0 between bursts; a burst of 2.5 gives 3 spawns in this one frame.
  const int spawns = EnemySpawnPatternSO::SpawnsThisFrame(currentWavePattern->NumberOfEnemiesToSpawn());
  for (int i = 0; i < spawns; ++i) SpawnOne();
}

// The first match in the level's order wins where windows overlap; null in a gap between waves,
// when nothing spawns.
EnemySpawnPatternSO* EnemyController::FindWave(float clock) const {
  for (EnemySpawnPatternSO* wave : levelWavesPatternsArray) {
    if (InWindow(*wave, clock)) return wave;
  }
  return nullptr;
}

void EnemyController::BecomeCurrent(EnemySpawnPatternSO* wave, bool allowOffscreenKill) {
  currentWavePattern = wave;
  // The kill comes before the camera is asked for its new size, so the old view decides who is off
  // screen.
  if (allowOffscreenKill && wave->DestroyAllOffscreenEnemies) KillAllEnemiesOffscreen();
  ChangeCameraSize(wave->NewCameraSize);
}

void EnemyController::ChangeCameraSize(float newSize) {
  if (CameraController* cameraController = CameraController::cameraControllerReference) {
    cameraController->ChangeCameraSize(newSize);
  }
}

void EnemyController::SpawnOne() {
  const std::vector<EnemyTemplateSO*>& kinds = currentWavePattern->Enemies;
  // The wave must list at least one kind; a kind listed twice has two chances of being drawn.
  EnemyTemplateSO* const kind = kinds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(kinds.size())))];
  SpawnEnemy(kind, RandomPointAround(PlayerMovementController::PlayerPosition), 1);
}

Enemy* EnemyController::SpawnEnemy(EnemyTemplateSO* enemyTemplate, Vector3 position, int level) {
  GameObject& body = Instantiate(enemyTemplate->EnemyBody, position, enemyHolder);
  Enemy* const enemy = body.GetComponent<Enemy>();
  enemy->Spawn(enemyTemplate, position, level, PlayerDamagedEvent, EnemyDiedEvent);
  if (!enemies) {
    enemies.emplace();
    enemies->reserve(kInitialCapacity);
  }
  // Added only after Spawn has set the enemy up. Adding may move the vector's storage, so
  // SpawnEnemy must not be called from inside a range-based loop over the list.
  enemies->push_back(enemy);
  return enemy;
}

void EnemyController::MoveEnemies() {
  if (!EnemyMovementAllowed || !enemies) return;
  const Vector3 target = PlayerMovementController::PlayerPosition;
  // The same frame for every enemy, so stragglers come back together.
  const bool tooFarFrame = Time::frameCount() % kTooFarCheckFrames == 0;
  const float deltaTime = Time::deltaTime();
  int moved = 0;
  const std::vector<Enemy*>& crowd = *enemies;
  for (std::size_t i = 0; i < crowd.size(); ++i) {
    // Only enemies present count towards the limit. The walk starts from the oldest each frame, so
    // those beyond the first 1000 stay put until earlier ones leave.
    if (moved == kMaxMovedPerFrame) break;
    // The crowd's parts are spread over the heap: those of the enemies a few places on load meanwhile.
    if (i + kPrefetchAhead < crowd.size()) Prefetch(crowd[i + kPrefetchAhead], sizeof(Enemy));
    // The Enemy object and the parts it points to are loaded at separate distances; the size
    // checks keep both indexes inside the list near its end.
    if (i + kPrefetchPointeesAhead < crowd.size()) crowd[i + kPrefetchPointeesAhead]->PrefetchWalk();
    Enemy* enemy = crowd[i];
    if (!Present(enemy)) continue;
    MoveTowards(*enemy, target, tooFarFrame, deltaTime);
    ++moved;
  }
}

// The order of the checks matters: a straggler is brought back even while it waits, and a waiting
// enemy does not look at its distance again until the time is up.
void EnemyController::MoveTowards(Enemy& enemy, Vector3 target, bool tooFarFrame, float deltaTime) const {
  const Vector3 toTarget = target - enemy.transform().position();
  const float distanceSqr = toTarget.SqrMagnitude();
  // Compares squares to spare a root: with a limit of 10, an enemy 12 away has 144 > 100 and goes
  // back to the circle of radius 5.
  if (tooFarFrame && distanceSqr > maxEnemyDistance * maxEnemyDistance) {
    enemy.RespawnEnemy(RandomPointAround(target));
    return;
  }
  if (enemy.MinDistanceToPlayer() > 0.0f) {
    if (enemy.currentEnemyWaitTime > 0.0f) {
      enemy.currentEnemyWaitTime -= deltaTime;
      return;
    }
    if (distanceSqr <= enemy.MinDistanceToPlayerSqr()) {
      enemy.PlayEnemyIdleAnimation();
      // Once this runs out, the distance is tested again: still close means another wait,
      // otherwise the enemy walks on.
      enemy.currentEnemyWaitTime = enemy.waitTimeAmountToSet;
      return;
    }
  }
  enemy.MoveInDirection(toTarget.Normalized(), enemyBaseSpeed, deltaTime);
}

void EnemyController::OnEnemyDeath(Enemy* enemy) {
  if (!enemies) return;
  const auto found = std::find(enemies->begin(), enemies->end(), enemy);
  // Erasing keeps the spawn order, which the move limit and ties for the closest enemy depend on.
  // An enemy no longer listed is ignored.
  if (found != enemies->end()) enemies->erase(found);
}

void EnemyController::OnLevelCompleted() { KillAllEnemiesOnscreen(); }

// With true, allies and dying enemies count as well; null when nobody qualifies.
Enemy* EnemyController::GetEnemyClosestToPlayer(bool includeUndamagableByPlayer) {
  if (!enemies) return nullptr;
  const Vector3 hero = PlayerMovementController::PlayerPosition;
  Enemy* closest = nullptr;
  float closestSqr = std::numeric_limits<float>::max();
  for (Enemy* enemy : *enemies) {
    if (!Present(enemy)) continue;
    if (!includeUndamagableByPlayer && (enemy->IsAlly() || enemy->IsDead())) continue;
    const float distanceSqr = (enemy->transform().position() - hero).SqrMagnitude();
    // Strictly closer only: on a tie the earlier one stays.
    if (distanceSqr < closestSqr) {
      closestSqr = distanceSqr;
      closest = enemy;
    }
  }
  return closest;
}

void EnemyController::KillAllEnemiesOnscreen() { KillWhere(Onscreen); }

void EnemyController::KillAllEnemiesOffscreen() { KillWhere(Offscreen); }

void EnemyController::ResetStatics() {
  // Drops only the pointers; the enemies' objects are not destroyed here.
  enemies.reset();
  EnemyMovementAllowed = true;
  Instance = nullptr;
}

// Has to run before Start, which skips a channel that is still null and does not subscribe to it
// later.
void EnemyController::BindChannels(GameChannels& channels) {
  LevelCompleted = &channels.levelCompleted;
  PlayerDamagedEvent = &channels.playerDamaged;
  LevelRestarted = &channels.levelRestarted;
  EnemyDiedEvent = &channels.enemyDied;
}

}  // namespace hb
