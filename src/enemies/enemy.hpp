#pragma once
// One enemy of the horde (or the hero's allied dog): health, movement on the controller's orders,
// contact with the hero and obstacles, hits from the weapons, death and the star it may leave.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "enemies/damagable.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/routine.hpp"

namespace hb {

class AnimationController;
class BoxCollider2D;
class EnemyTemplateSO;
class EnemyEventChannelSO;
class EnemyStar;
class IntEventChannelSO;
class Rigidbody2D;
class GameObject;

// The fields the horde's walk reads every frame come first, in one cache line of their own.
class alignas(64) Enemy : public Component, public IDamagable {
  Rigidbody2D* myRigidbody = nullptr;
  EnemyTemplateSO* myTemplate = nullptr;
  int currentHP = 0;
  float minDistanceToPlayer = 0.0f;
  float overwrittenMoveDuration = 0.0f;
  bool isDead = false;

 public:
  AnimationController* myAnimator = nullptr;  // set in the object template
  // Waiting at the minimum distance (the controller counts it down).
  float currentEnemyWaitTime = 0.0f;

  // One of these plays, chosen at random, on every hit taken (breakable chests use them too).
  inline static const std::vector<std::string> kDamagedSounds = {"EnemyDamaged01", "EnemyDamaged02",
                                                                 "EnemyDamaged03", "EnemyDamaged04"};

  // Set in the object template.
  GameObject* enemyVisualsObject = nullptr;
  EnemyStar* experience = nullptr;  // the star this enemy may leave, on the same object
  float waitTimeAmountToSet = 2.0f;

  void Spawn(EnemyTemplateSO* enemyTemplate, Vector3 position, int enemyLevel, IntEventChannelSO* playerDamagedEvent,
             EnemyEventChannelSO* enemyDiedEvent);
  void RespawnEnemy(Vector3 position);
  void MoveInDirection(Vector3 direction, float enemyBaseSpeed, float deltaTime);
  // Starts loading what the walk reads of this enemy's parts (its object and transform, its body, its animator),
  // for a pass over the crowd that is a few enemies behind (see platform/prefetch.hpp).
  void PrefetchWalk() const;
  void KillEnemy();
  void PlayEnemyIdleAnimation();

  void ReceiveDamage(int damage, std::function<void(int)> onDamageTaken) override;
  bool PlayerCanDamage() const override;

  bool IsAlly() const { return isAlly; }
  bool IsDead() const { return isDead; }
  float MinDistanceToPlayer() const { return minDistanceToPlayer; }
  // While a push overrides the walk (a knock-back, a bounce off the hero, a slide along an obstacle): the way its
  // next step goes, times the speed's multiplier; nothing once the push is over.
  std::optional<Vector3> MoveOverride() const {
    if (overwrittenMoveDuration <= 0.0f) return std::nullopt;
    return overwrittenMoveDirection * overwrittenMoveSpeedMultiplier;
  }
  float MinDistanceToPlayerSqr();
  int CurrentHP() const { return currentHP; }
  int Level() const { return myLevel; }
  EnemyTemplateSO* Template() const { return myTemplate; }

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  // Leaves the horde's list, which holds plain pointers, so no entry outlives its enemy.
  void OnDestroy() override;

 private:
  // The death animation, then the news of the death, then the star left behind or the body gone.
  Routine Die();
  void HitPlayer(Vector2 normal);
  void SlideAlongObstacle(Vector2 normal);
  void BiteEnemy(Enemy& other, Vector2 normal);
  void OverrideMovement(float duration, Vector3 direction, float speedMultiplier);
  void Face(float yAngle);
  void Play(const std::string& key, int priority);

  BoxCollider2D* myCollider = nullptr;  // found at spawn; becomes a trigger when the enemy dies
  int myLevel = 1;
  bool isAlly = false;
  float minDistanceToPlayerSqr = std::numeric_limits<float>::quiet_NaN();
  IntEventChannelSO* playerHit = nullptr;
  EnemyEventChannelSO* enemyDied = nullptr;
  Vector3 overwrittenMoveDirection;
  float overwrittenMoveSpeedMultiplier = 1.0f;
};

}  // namespace hb
