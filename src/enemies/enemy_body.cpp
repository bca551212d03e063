/*
 * Turns one enemy record into a template whose build step puts together a whole enemy: body and
 * box on the root, shadow and picture on a child, then the Enemy component pointed at its
 * animator, visuals and star. The step keeps its own copy of the record, so the caller's may go
 * once EnemyBody returns.
 */
#include "enemies/enemy_body.hpp"

#include "enemies/enemy.hpp"
#include "frame/layers.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite_renderer.hpp"

namespace hb {

namespace {

constexpr float kShadowAlpha = 0.45f;

}  // namespace

ObjectTemplate EnemyBody(const std::string& name, const EnemyBodyRecord& body, EnemyStarBuilder addStar) {
  return {name, [body, addStar = std::move(addStar)](GameObject& root) {
            AddUprightBody(root, kEnemyTag, kDamagableLayer, body.mass);
            root.AddComponent<BoxCollider2D>(body.collider).SetOffset(body.colliderOffset);
            // A child of its own, so hiding the pictures leaves the root's components, the star
            // among them, in place.
            GameObject& visuals = CreateObject("Visuals", &root.transform());
            // Under the visuals, so it hides with the body when the enemy turns into its star.
            AddShadow(visuals, body.shadow, kShadowAlpha, body.shadowScale);
            SpriteRenderer& renderer = visuals.AddComponent<SpriteRenderer>();
            renderer.sortingOrder = kBodySortingOrder;
            AnimationController& animator = AddAnimator(root, renderer, body.animations);
            Enemy& enemy = root.AddComponent<Enemy>();
            enemy.myAnimator = &animator;
            enemy.enemyVisualsObject = &visuals;
            enemy.experience = &addStar(root);
          }};
}

}  // namespace hb
