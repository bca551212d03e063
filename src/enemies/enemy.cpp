/*
 * Carries an enemy from spawning to its death. Spawn must come first, since moving and taking
 * damage read the template it stores. MoveInDirection then steps the enemy towards a given
 * direction, unless a hit or a collision has set a temporary override, whose countdown it also
 * runs. Damage that uses up the health leads through KillEnemy to the Die routine, which waits for
 * the death animation, announces the death and leaves a star or destroys the object.
 */
#include "enemies/enemy.hpp"

#include <algorithm>
#include <string>

#include "enemies/enemy_controller.hpp"
#include "enemies/enemy_star.hpp"
#include "enemies/enemy_template_so.hpp"
#include "frame/event_channels.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/prefetch.hpp"
#include "platform/random.hpp"
#include "platform/rigidbody_2d.hpp"
#include "player/player_controller.hpp"
#include "player/player_movement_controller.hpp"
#include "player/whole_numbers.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "presentation/damage_numbers.hpp"

namespace hb {
namespace {

// Built once: the enemies ask for their animations every frame.
const std::string kMovementKey = "Movement";
const std::string kIdleKey = "Idle";
const std::string kDamagedKey = "Damaged";
const std::string kDeathKey = "Death";

constexpr int kMovementPriority = 0;
constexpr int kDamagedPriority = 1;
constexpr int kDeathPriority = 3;

// Durations are in seconds and multipliers scale the enemy's own speed: at 1 unit a second a
// knock-back covers about 0.2 x 4 = 0.8 units. The long slide is normally cut short by
// OnCollisionExit2D.
constexpr float kKnockBackDuration = 0.2f;
constexpr float kKnockBackMultiplier = 4.0f;
constexpr float kBounceDuration = 0.1f;
constexpr float kBounceMultiplier = 2.0f;
constexpr float kSlideDuration = 5.0f;

// Without contacts the direction is zero, and an override using it holds the enemy in place until
// it runs out.
Vector2 FirstNormal(const Collision2D& collision) {
  return collision.contacts.empty() ? Vector2{} : collision.contacts.front().normal;
}

// The normal turned a quarter about the axis out of the screen, one way or the other.
Vector2 QuarterTurn(Vector2 v, bool counterClockwise) {
  // For the normal (0, 1) this gives (-1, 0) counter-clockwise and (1, 0) clockwise, both along
  // the surface.
  return counterClockwise ? Vector2{-v.y, v.x} : Vector2{v.y, -v.x};
}

}  // namespace

void Enemy::Spawn(EnemyTemplateSO* enemyTemplate, Vector3 position, int enemyLevel,
                  IntEventChannelSO* playerDamagedEvent, EnemyEventChannelSO* enemyDiedEvent) {
  myRigidbody = gameObject().GetComponent<Rigidbody2D>();
  myCollider = gameObject().GetComponent<BoxCollider2D>();
  if (myRigidbody) {
    // Contacts with the hero need a dynamic body on both sides; contacts must never spin the enemy.
    myRigidbody->SetBodyType(RigidbodyType2D::Dynamic);
    myRigidbody->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  }
  // Allies get this layer too; PlayerCanDamage is what tells them apart.
  gameObject().layer = IDamagable::kLayer;
  myTemplate = enemyTemplate;
  currentHP = enemyTemplate->MaxHP;
  myLevel = enemyLevel;
  playerHit = playerDamagedEvent;
  enemyDied = enemyDiedEvent;
  isAlly = enemyTemplate->IsAlly;
  minDistanceToPlayer = enemyTemplate->MinDistanceToPlayer;
  transform().SetPosition(position);
  overwrittenMoveDuration = 0.0f;
  isDead = false;
}

// Moves the body alone: health, death and any running override stay as they are, and without a
// body nothing happens.
void Enemy::RespawnEnemy(Vector3 position) {
  if (myRigidbody) myRigidbody->SetPosition(position.xy());
}

void Enemy::MoveInDirection(Vector3 direction, float enemyBaseSpeed, float deltaTime) {
  if (isDead || currentHP <= 0) return;
  Play(kMovementKey, kMovementPriority);
  // Faces the way it is told to go, even while a knock-back or a slide carries it elsewhere.
  Face(direction.x > 0.0f ? 0.0f : 180.0f);
  // Speed 2, base speed 1.5 and 0.1 seconds give a step of 0.3 units, or 1.2 under a knock-back's
  // multiplier of 4.
  const float step = myTemplate->Speed * enemyBaseSpeed * deltaTime;
  Vector3 newPosition = transform().position();
  if (overwrittenMoveDuration > 0.0f) {
    // The frame in which the time runs out is still moved whole by the override: 0.1 seconds at
    // 0.04 a frame lasts three frames.
    overwrittenMoveDuration -= deltaTime;
    newPosition += overwrittenMoveDirection * step * overwrittenMoveSpeedMultiplier;
  } else {
    newPosition += direction * step;
  }
  transform().SetPosition(newPosition);
  if (myRigidbody) myRigidbody->MovePosition(newPosition.xy());
}

// Hints the processor to load what MoveInDirection is about to touch; it changes no game state.
void Enemy::PrefetchWalk() const {
  const GameObject& object = gameObject();
  Prefetch(&object);
  Prefetch(&object.transform(), sizeof(Transform));
  if (myRigidbody) Prefetch(myRigidbody, sizeof(Rigidbody2D));
  if (myAnimator) Prefetch(myAnimator, sizeof(AnimationController));
}

// ReceiveDamage does not ask this, so whoever strikes for the hero has to.
bool Enemy::PlayerCanDamage() const { return !isAlly && !isDead; }

void Enemy::ReceiveDamage(int damage, std::function<void(int)> onDamageTaken) {
  if (isDead) return;
  // Damage 10 against defense 4 deals 6; 3 against 5 gives -2, raised to 1 below. Saturating keeps
  // extreme values from wrapping round.
  int dealt = SaturatingSub(damage, myTemplate->Defense);
  if (dealt < 2) dealt = 1;  // every hit lands for at least one point
  currentHP = SaturatingSub(currentHP, dealt);
  // Called before a lethal hit is handled, with the full damage dealt even if less health was
  // left.
  if (onDamageTaken) onDamageTaken(dealt);
  AudioController::PlayRandom(kDamagedSounds, true);
  if (currentHP <= 0) {
    KillEnemy();
    return;
  }
  Play(kDamagedKey, kDamagedPriority);
  // Measured from the hero whoever struck, so an ally's bite also drives its victim away from the
  // hero.
  const Vector3 awayFromHero = (transform().position() - PlayerMovementController::PlayerPosition).Normalized();
  OverrideMovement(kKnockBackDuration, awayFromHero, kKnockBackMultiplier);
}

void Enemy::KillEnemy() {
  // A second kill starts the death again; the animation controller decides whether it restarts.
  StartRoutine(Die());
  // From here on hits and moves are refused, while the object stays for its death animation.
  isDead = true;
  if (myRigidbody) myRigidbody->SetBodyType(RigidbodyType2D::Kinematic);  // contacts no longer push it
  if (myCollider) myCollider->SetTrigger(true);                           // and it pushes nothing
}

void Enemy::PlayEnemyIdleAnimation() { Play(kIdleKey, kMovementPriority); }

float Enemy::MinDistanceToPlayerSqr() {
  // NaN marks the square as not yet worked out, which leaves 0 usable as a real distance. The
  // first call must follow Spawn, which sets the distance.
  if (std::isnan(minDistanceToPlayerSqr)) minDistanceToPlayerSqr = minDistanceToPlayer * minDistanceToPlayer;
  return minDistanceToPlayerSqr;
}

Routine Enemy::Die() {
  if (!myAnimator) co_return;
  const bool died = co_await myAnimator->PlayToEnd(kDeathKey, true, kDeathPriority);
  // A run whose animation did not finish stops here, before the event, the star and the removal.
  if (!died) co_return;
  // Raised before the object is changed or destroyed, so listeners still find the enemy whole.
  if (enemyDied) enemyDied->OnEventRaised.Invoke(this);
  const bool leavesStar = Random::value() <= myTemplate->StarSpawnProbability;
  if (leavesStar && experience) {
    // The object stays in the scene as the star: the enemy's picture goes and this component rests.
    experience->Activate(static_cast<int>(myTemplate->StarSpawnType));
    if (enemyVisualsObject) enemyVisualsObject->SetActive(false);
    SetEnabled(false);
    // Skips Destroy, so OnDestroy takes the enemy off the horde list when the star's object goes.
    co_return;
  }
  Destroy(gameObject());
}

void Enemy::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->CompareTag(kPlayerTag)) {
    if (!isAlly) HitPlayer(FirstNormal(collision));
    return;
  }
  if (other->CompareTag(kObstacleTag)) {
    SlideAlongObstacle(FirstNormal(collision));
    return;
  }
  if (other->CompareTag(kEnemyTag) && isAlly) {
    // The collider may sit on a child object. Just an ally bites, and never another ally.
    Enemy* victim = other->GetComponentInParent<Enemy>();
    if (victim && !victim->IsAlly()) BiteEnemy(*victim, FirstNormal(collision));
  }
}

void Enemy::OnCollisionExit2D(const Collision2D& collision) {
  // Clear of the obstacle: head for the hero again.
  if (collision.gameObject && collision.gameObject->CompareTag(kObstacleTag) && overwrittenMoveDuration > 0.0f) {
    // The countdown is shared, so a bounce or knock-back under way ends here as well.
    overwrittenMoveDuration = 0.0f;
  }
}

void Enemy::OnDestroy() {
  std::optional<std::vector<Enemy*>>& horde = EnemyController::enemies;
  if (!horde) return;
  const auto found = std::find(horde->begin(), horde->end(), this);
  // The list holds plain pointers, so a destroyed enemy left in it would dangle. Erasing
  // invalidates iterators a loop over the horde may hold.
  if (found != horde->end()) horde->erase(found);
}

void Enemy::HitPlayer(Vector2 normal) {
  if (myTemplate->Attack != 0.0f && playerHit) {
    // Attack 2 at level 3 costs the hero 6.
    playerHit->RaiseEvent(ClampToInt(myTemplate->Attack * static_cast<float>(myLevel)));
  }
  // Harmless or not, it bounces off the hero.
  OverrideMovement(kBounceDuration, normal, kBounceMultiplier);
}

void Enemy::SlideAlongObstacle(Vector2 normal) {
  const bool counterClockwise = Random::Range(0, 2) == 0;
  OverrideMovement(kSlideDuration, QuarterTurn(normal, counterClockwise), 1.0f);
}

void Enemy::BiteEnemy(Enemy& other, Vector2 normal) {
  // With the hero's attack at 10, level 2 and a template attack of 0.5 the bite is 10, before the
  // victim's defense.
  const float bite = PlayerController::Attack.GetValue() * static_cast<float>(myLevel) * myTemplate->Attack;
  const Ref<Enemy> victim(&other);
  other.ReceiveDamage(ClampToInt(bite), [victim](int dealt) {
    DamageNumbers* texts = DamageNumbers::Current();
    if (texts && victim) texts->ShowOnScreenText(std::to_string(dealt), texts->AboveOf(victim->gameObject()), Color::White());
  });
  OverrideMovement(kBounceDuration, normal, kBounceMultiplier);
}

// There is one override at a time and the newest replaces the last: a hit during a five-second
// slide leaves 0.2 seconds of knock-back, then normal walking.
void Enemy::OverrideMovement(float duration, Vector3 direction, float speedMultiplier) {
  overwrittenMoveDuration = duration;
  overwrittenMoveDirection = direction;
  overwrittenMoveSpeedMultiplier = speedMultiplier;
}

void Enemy::Face(float yAngle) {
  Transform& t = transform();
  Vector3 euler = t.localEulerAngles();
  if (euler.y == yAngle) return;  // leaves the transform untouched, so the physics has nothing to re-check
  euler.y = yAngle;
  t.SetLocalEulerAngles(euler);
}

void Enemy::Play(const std::string& key, int priority) {
  // Without an animator the request is dropped, so callers need no check of their own.
  if (myAnimator) myAnimator->PlayAnimation(key, true, priority);
}

}  // namespace hb
