#include "platform/rigidbody_2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/physics_internal.hpp"
#include "platform/physics_world.hpp"

namespace hb {
namespace detail {
namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

constexpr float kMinimumMass = 1e-4f;

// What a frozen body weighs in the solver. Box2D has no immovable dynamic body, and a frozen one must stay dynamic
// to meet kinematic bodies; at its own mass the solver would move it aside for whatever pushes (a hero two hundred
// times heavier would walk through it, pulled back after every step). This heavy it takes next to nothing of a push,
// so what meets it is held off as by a wall.
constexpr float kFrozenMass = 1e9f;

bool Frozen(const Rigidbody2D& rigidbody) { return rigidbody.constraints() == RigidbodyConstraints2D::FreezeAll; }

// What a MovePosition asks for on top of the way there: a dynamic body's damping (Box2D damps it before moving).
float MoveDampingOf(const b2Body& body) { return body.GetType() == b2_dynamicBody ? body.GetLinearDamping() : 0.0f; }

}  // namespace

void ApplyMass(b2Body& body, const Rigidbody2D& rigidbody) {
  if (body.GetType() != b2_dynamicBody) return;
  body.ResetMassData();
  // Box2D's mass comes from the solid shapes' areas; keep their centre and spread, scaled to the mass asked.
  b2MassData data;
  body.GetMassData(&data);
  const float mass = Frozen(rigidbody) ? kFrozenMass : rigidbody.mass();
  const float ratio = data.mass > 0.0f ? mass / data.mass : 0.0f;
  data.mass = mass;
  data.I *= ratio;
  body.SetMassData(&data);
}

void ApplyBodySettings(b2Body& body, const Rigidbody2D& rigidbody) {
  body.SetType(ToBox2D(rigidbody.bodyType()));
  body.SetLinearDamping(rigidbody.linearDamping());
  body.SetFixedRotation(rigidbody.constraints() != RigidbodyConstraints2D::None);
  // A sleeping body skips contact updates, so a trigger moved onto it would go unnoticed.
  body.SetSleepingAllowed(false);
  if (BodyLink* link = PhysicsAccess::Link(rigidbody)) {
    link->frozen = Frozen(rigidbody);
    link->moveDamping = MoveDampingOf(body);
  }
  if (Frozen(rigidbody)) {
    body.SetLinearVelocity(b2Vec2_zero);
    body.SetAngularVelocity(0.0f);
  }
  ApplyMass(body, rigidbody);
}

}  // namespace detail

namespace {

b2Body* BodyOf(const Rigidbody2D& rigidbody) {
  const detail::BodyLink* link = detail::PhysicsAccess::Link(rigidbody);
  return link ? link->body : nullptr;
}

}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (b2Body* body = BodyOf(*this)) detail::ApplyBodySettings(*body, *this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  constraints_ = constraints;
  if (b2Body* body = BodyOf(*this)) detail::ApplyBodySettings(*body, *this);
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = std::max(mass, detail::kMinimumMass);
  if (b2Body* body = BodyOf(*this)) detail::ApplyMass(*body, *this);
}

void Rigidbody2D::SetLinearDamping(float damping) {
  linearDamping_ = std::max(damping, 0.0f);
  if (b2Body* body = BodyOf(*this)) {
    body->SetLinearDamping(linearDamping_);
    link_->moveDamping = detail::MoveDampingOf(*body);
  }
}

Vector2 Rigidbody2D::velocity() const {
  if (const b2Body* body = BodyOf(*this)) return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (b2Body* body = BodyOf(*this)) body->SetLinearVelocity({velocity.x, velocity.y});
}

Vector2 Rigidbody2D::position() const {
  if (const b2Body* body = BodyOf(*this)) return {body->GetPosition().x, body->GetPosition().y};
  return transform().position().xy();
}

float Rigidbody2D::rotation() const {
  if (const b2Body* body = BodyOf(*this)) return body->GetAngle() * Mathf::Rad2Deg;
  return transform().eulerZ();
}

void Rigidbody2D::SetPosition(Vector2 position) {
  moveTarget_.reset();
  Transform& t = transform();
  t.SetPosition({position.x, position.y, t.position().z});
  if (detail::BodyLink* link = link_) {
    link->moveTarget.reset();
    link->body->SetTransform({position.x, position.y}, link->body->GetAngle());
    link->syncedVersion = t.version();
  }
}

void Rigidbody2D::MovePosition(Vector2 position) {
  if (link_) {
    link_->moveTarget = position;
  } else {
    moveTarget_ = position;
  }
}

void Rigidbody2D::OnEnable() { Engine::Current().physics().Add(*this); }

void Rigidbody2D::OnDisable() {
  if (link_) link_->world->Remove(*this);
}

}  // namespace hb
