#include "platform/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/collider_2d.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/physics_2d.hpp"
#include "platform/physics_internal.hpp"
#include "platform/prefetch.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/time.hpp"

namespace hb {

using detail::BodyLink;
using detail::BodyPose;
using detail::ColliderGeometry;
using detail::ColliderLink;
using detail::PhysicsAccess;
using detail::ShapePiece;

namespace detail {

BodyPose PoseOf(const Transform& transform) {
  return {transform.position().xy(), transform.eulerZ() * Mathf::Deg2Rad};
}

}  // namespace detail

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Scaled frame times are floats: a frame of exactly one step may come out a hair short of it.
constexpr double kStepTolerance = 1e-6;
// Smallest extent a shape is given, so Box2D never sees a degenerate circle or box.
constexpr float kMinExtent = b2_linearSlop;
// Seen from above nothing rests on anything: crowds slide along each other and along walls.
constexpr float kFriction = 0.0f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

ColliderLink& LinkOf(b2Fixture& fixture) { return *reinterpret_cast<ColliderLink*>(fixture.GetUserData().pointer); }

template <class T>
uintptr_t AsUserData(T* link) {
  return reinterpret_cast<uintptr_t>(link);
}

Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vector2 AtLeast(Vector2 axis, Vector2 fallbackDirection) {
  const float length = axis.Magnitude();
  if (length >= kMinExtent) return axis;
  return (length > 1e-9f ? axis / length : fallbackDirection) * kMinExtent;
}

// Box2D's copy of one of our pieces, alive as long as the fixture definition or query that uses it.
struct Box2DShape {
  b2CircleShape circle;
  b2PolygonShape polygon;
  const b2Shape* shape = nullptr;

  explicit Box2DShape(const ShapePiece& piece) {
    if (piece.kind == ShapePiece::Kind::Circle) {
      circle.m_p = ToB2(piece.center);
      circle.m_radius = std::max(piece.radius, kMinExtent);
      shape = &circle;
      return;
    }
    // Box2D falls back to a unit box for a flat hull; keep both axes long enough and apart.
    const Vector2 u = AtLeast(piece.halfAxisU, {1, 0});
    Vector2 v = AtLeast(piece.halfAxisV, Perpendicular(u).Normalized());
    if (std::fabs(Cross(u, v)) < kMinExtent * kMinExtent) v = Perpendicular(u).Normalized() * v.Magnitude();
    const Vector2 c = piece.center;
    const b2Vec2 corners[4] = {ToB2(c - u - v), ToB2(c + u - v), ToB2(c + u + v), ToB2(c - u + v)};
    polygon.Set(corners, 4);
    shape = &polygon;
  }
};

// A pair of colliders in touch, by registration serials (lower first).
struct PairKey {
  uint64_t first = 0;
  uint64_t second = 0;
  bool operator==(const PairKey&) const = default;
};

struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const {
    return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
  }
};

// The life of one pair of colliders in touch, from the first fixture contact to the last. Events of a step
// share it, so a callback that ends the pair early is seen by the events still to be delivered.
struct PairRecord : std::enable_shared_from_this<PairRecord> {
  PairKey key;
  uint64_t order = 0;    // when it began: events go out in this order
  Ref<Collider2D> first;
  Ref<Collider2D> second;
  // The objects of the bodies the colliders are shapes of, when they are not the colliders' own objects.
  Ref<GameObject> firstBodyObject;
  Ref<GameObject> secondBodyObject;
  int touching = 0;  // fixture contacts in touch (a capsule has three fixtures)
  bool trigger = false;
  bool touchedThisStep = false;
  bool entered = false;  // the enter was delivered
  bool closed = false;   // the exit was delivered, or the pair ended without one
  bool indexed = true;   // still looked up by key
  bool watched = false;  // to be looked at when the step's events are collected
  Vector2 normal;        // from first towards second, at the solid contact's begin
  std::vector<Vector2> points;
};

enum class EventKind { Enter, Stay, Exit };

struct ContactEvent {
  EventKind kind;
  std::shared_ptr<PairRecord> pair;
};

// Still in the world and staying there: an object marked for destruction begins nothing new.
bool InWorld(const Ref<Collider2D>& collider) {
  const Collider2D* c = collider.Get();
  return c && PhysicsAccess::Link(*c) != nullptr && !c->gameObject().IsDestroying();
}

GameObject* BodyObjectOf(const ColliderLink& link) {
  const Rigidbody2D* rigidbody = link.owner ? link.owner->rigidbody : nullptr;
  if (!rigidbody || &rigidbody->gameObject() == &link.collider->gameObject()) return nullptr;
  return &rigidbody->gameObject();
}

void Invoke(Component& receiver, EventKind kind, bool trigger, Collider2D& other, const Collision2D& collision) {
  if (trigger) {
    switch (kind) {
      case EventKind::Enter:
        InvokeSafely(receiver, "OnTriggerEnter2D", [&] { receiver.OnTriggerEnter2D(other); });
        break;
      case EventKind::Stay:
        InvokeSafely(receiver, "OnTriggerStay2D", [&] { receiver.OnTriggerStay2D(other); });
        break;
      case EventKind::Exit:
        InvokeSafely(receiver, "OnTriggerExit2D", [&] { receiver.OnTriggerExit2D(other); });
        break;
    }
  } else if (kind == EventKind::Enter) {
    InvokeSafely(receiver, "OnCollisionEnter2D", [&] { receiver.OnCollisionEnter2D(collision); });
  } else if (kind == EventKind::Exit) {
    InvokeSafely(receiver, "OnCollisionExit2D", [&] { receiver.OnCollisionExit2D(collision); });
  }
}

// Every active, enabled component of `object` hears the event, as long as the other collider is still there.
// The components of one object as an event finds them: a callback may add components, which hear the next event.
// Objects have a handful, so they are held in place; a crowded object spills over onto the heap.
class Receivers {
 public:
  explicit Receivers(const GameObject& object) {
    for (const auto& component : object.components()) {
      if (count_ < held_.size()) {
        held_[count_] = component.get();
      } else {
        spilled_.emplace_back(component.get());
      }
      ++count_;
    }
  }
  std::size_t size() const { return count_; }
  const Ref<Component>& operator[](std::size_t i) const { return i < held_.size() ? held_[i] : spilled_[i - held_.size()]; }

 private:
  std::array<Ref<Component>, 12> held_;
  std::vector<Ref<Component>> spilled_;
  std::size_t count_ = 0;
};

void NotifyObject(GameObject& object, EventKind kind, bool trigger, const Ref<Collider2D>& other,
                  const Collision2D& collision) {
  if (!object.activeInHierarchy() || object.IsDestroying()) return;
  const Receivers receivers(object);
  for (std::size_t i = 0; i < receivers.size(); ++i) {
    Component* receiver = receivers[i].Get();
    if (!receiver || !receiver->isActiveAndEnabled() || receiver->IsDestroying()) continue;
    Collider2D* otherCollider = other.Get();
    if (!otherCollider) return;
    Invoke(*receiver, kind, trigger, *otherCollider, collision);
  }
}

void NotifySide(const PairRecord& pair, EventKind kind, bool firstSide) {
  const Ref<Collider2D>& self = firstSide ? pair.first : pair.second;
  const Ref<Collider2D>& other = firstSide ? pair.second : pair.first;
  const Ref<GameObject>& bodyObject = firstSide ? pair.firstBodyObject : pair.secondBodyObject;
  Collider2D* selfCollider = self.Get();
  Collider2D* otherCollider = other.Get();
  if (!selfCollider || !otherCollider) return;
  Collision2D collision;
  if (!pair.trigger) {
    collision.collider = selfCollider;
    collision.otherCollider = otherCollider;
    collision.gameObject = &otherCollider->gameObject();
    if (kind == EventKind::Enter) {
      // The stored normal runs from first to second; each side gets the one pointing at itself.
      const Vector2 normal = firstSide ? -pair.normal : pair.normal;
      for (const Vector2 point : pair.points) collision.contacts.push_back({point, normal});
    }
  }
  GameObject& own = selfCollider->gameObject();
  NotifyObject(own, kind, pair.trigger, other, collision);
  GameObject* body = bodyObject.Get();
  if (body && body != &own) NotifyObject(*body, kind, pair.trigger, other, collision);
}

void Notify(const PairRecord& pair, EventKind kind) {
  NotifySide(pair, kind, true);
  NotifySide(pair, kind, false);
}

}  // namespace

struct PhysicsWorld::Impl {
  // Layers decide which colliders may touch; Box2D's 16 category bits could not hold 32 layers.
  struct LayerFilter final : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      return detail::LayersCollide(LinkOf(*a).layer, LinkOf(*b).layer);
    }
  };

  // Box2D reports touches while it steps, when nothing may change; they are only counted here.
  struct ContactRecorder final : b2ContactListener {
    Impl* impl = nullptr;
    void BeginContact(b2Contact* contact) override { impl->OnBegin(*contact); }
    void EndContact(b2Contact* contact) override { impl->OnEnd(*contact); }
  };

  explicit Impl(PhysicsWorld& outer) : physics(outer) {
    recorder.impl = this;
    world.SetContactFilter(&layerFilter);
    world.SetContactListener(&recorder);
    world.SetAllowSleeping(false);
    appliedLayerVersion = detail::LayerMatrixVersion();
  }

  ~Impl() {
    world.SetContactListener(nullptr);
    // Components still in the world must not reach into it once it is gone.
    for (const auto& link : bodies) {
      if (link->rigidbody) PhysicsAccess::Link(*link->rigidbody) = nullptr;
    }
    for (const auto& link : colliders) PhysicsAccess::Link(*link->collider) = nullptr;
  }

  // --- the fixed step -------------------------------------------------------------------------------

  void Simulate(float scaledDelta) {
    if (Time::timeScale() <= 0.0f || !(scaledDelta > 0.0f)) return;
    const double step = Time::fixedDeltaTime;
    accumulator += scaledDelta;
    for (int ran = 0; accumulator + kStepTolerance >= step; ++ran) {
      if (ran == kMaxStepsPerFrame) {
        accumulator = std::fmod(accumulator, step);  // a slow frame drops what it cannot catch up
        break;
      }
      accumulator -= step;
      RunStep();
    }
  }

  void RunStep() {
    SyncColliders();
    // One pass over the bodies: each is brought up to date with its object, then given its move.
    const std::size_t polledBefore = polled.size();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      PrefetchBodiesAhead(i);
      BodyLink& link = *bodies[i];
      NoticeOwnColliders(link);
      PushTransform(link);
      if (link.rigidbody) BeforeStep(link);
    }
    SyncNoticedColliders(polledBefore);
    world.Step(Time::fixedDeltaTime, kVelocityIterations, kPositionIterations);
    AfterStep();
    ++steps;
    Dispatch(CollectEvents());
    stepEvents.clear();  // lets go of the pairs that ended
  }

  void BeforeStep(BodyLink& link) {
    b2Body& body = *link.body;
    std::optional<Vector2>& target = link.moveTarget;
    if (link.frozen) {
      target.reset();
      link.frozenPose = {FromB2(body.GetPosition()), body.GetAngle()};
      body.SetLinearVelocity(b2Vec2_zero);
      body.SetAngularVelocity(0.0f);
      return;
    }
    if (!target) return;
    const Vector2 to = *target;
    target.reset();
    if (body.GetType() == b2_staticBody) {
      body.SetTransform(ToB2(to), body.GetAngle());
      return;
    }
    link.velocityAfterMove = FromB2(body.GetLinearVelocity());
    const float dt = Time::fixedDeltaTime;
    // Box2D damps a dynamic body's velocity before moving it; ask for that much more so it arrives.
    const float damping = 1.0f + dt * link.moveDamping;
    body.SetLinearVelocity(ToB2((to - FromB2(body.GetPosition())) * (damping / dt)));
  }

  void AfterStep() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      PrefetchBodiesAhead(i);
      BodyLink* link = bodies[i].get();
      if (!link->rigidbody) continue;
      b2Body& body = *link->body;
      if (link->velocityAfterMove) {
        body.SetLinearVelocity(ToB2(*link->velocityAfterMove));
        link->velocityAfterMove.reset();
      }
      if (link->frozen) {
        body.SetTransform(ToB2(link->frozenPose.position), link->frozenPose.angle);
        body.SetLinearVelocity(b2Vec2_zero);
        body.SetAngularVelocity(0.0f);
      }
      WriteBack(*link);
    }
  }

  void WriteBack(BodyLink& link) {
    const b2Body& body = *link.body;
    Transform& t = *link.transform;
    const Vector2 p = FromB2(body.GetPosition());
    const Vector3 current = t.position();
    if (current.x != p.x || current.y != p.y) t.SetPosition({p.x, p.y, current.z});
    if (!body.IsFixedRotation()) {
      const float turn = body.GetAngle() * Mathf::Rad2Deg - t.eulerZ();
      if (std::fabs(turn) > 1e-4f) {
        Vector3 euler = t.localEulerAngles();
        euler.z += turn;
        t.SetLocalEulerAngles(euler);
      }
    }
    link.syncedVersion = t.version();
  }

  // The passes over the bodies read each link, its object's layer, its transform and its Box2D body (see
  // prefetch.hpp).
  void PrefetchBodiesAhead(std::size_t i) const {
    if (i + kPrefetchAhead < bodies.size()) Prefetch(bodies[i + kPrefetchAhead].get(), 2 * kCacheLine);
    if (i + kPrefetchPointeesAhead < bodies.size()) {
      const BodyLink& soon = *bodies[i + kPrefetchPointeesAhead];
      Prefetch(&soon.object->layer, sizeof(int));
      Prefetch(soon.transform, sizeof(Transform));
      Prefetch(soon.body, sizeof(b2Body));  // all of it: the step that follows reads the rest
    }
  }

  // --- bringing Box2D up to date with the scene -----------------------------------------------------
  //
  // A collider is looked at when something may have changed it, not at every step. Most colliders sit on the
  // object their body follows (all of a crowd's do): only a new layer or a new shape of that object (a turn, a
  // scale, a mirror, a new parent), a change of the collider's own (size, offset, trigger) or a body coming or
  // going around it can change what Box2D must hold for them. The pass over the bodies before a step notices
  // the first two on the lines it reads anyway; the others tell the world when they happen. What is left is
  // polled at every sync: new colliders, colliders that lost their body, and colliders below their body's
  // object, which move on it as their objects move.

  void Sync() {
    SyncColliders();
    const std::size_t polledBefore = polled.size();
    for (const auto& link : bodies) {
      NoticeOwnColliders(*link);
      PushTransform(*link);
    }
    SyncNoticedColliders(polledBefore);
  }

  void SyncColliders() {
    if (appliedLayerVersion != detail::LayerMatrixVersion()) {
      for (const auto& link : colliders) Refilter(*link);
      appliedLayerVersion = detail::LayerMatrixVersion();
    }
    // Refreshes the polled colliders in the order they came; those that settle on their body's own object
    // leave the list, and the others keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < polled.size(); ++i) {
      ColliderLink& link = *polled[i];
      Refresh(link);
      if (link.owner && link.onOwnersObject) {
        link.pollSlot = ColliderLink::kNotPolled;
        continue;
      }
      link.pollSlot = kept;
      polled[kept++] = &link;
    }
    polled.resize(kept);
  }

  // Has the colliders on the body's own object looked at in this sync when that object's layer or shape changed
  // since the body last saw it.
  void NoticeOwnColliders(BodyLink& link) {
    if (link.colliders.empty()) return;
    const int layer = link.object->layer;
    const uint64_t shape = link.transform->shapeVersion();
    if (layer == link.seenLayer && shape == link.seenShapeVersion) return;
    link.seenLayer = layer;
    link.seenShapeVersion = shape;
    for (ColliderLink* collider : link.colliders) {
      if (collider->onOwnersObject) Poll(*collider);
    }
  }

  // After the pass over the bodies: the colliders it noticed (the pass only adds to `polled`, which held
  // `polledBefore` colliders) are brought up to date before Box2D steps (their bodies were already: a collider's
  // fixtures sit on its body wherever the body is).
  void SyncNoticedColliders(std::size_t polledBefore) {
    if (polled.size() == polledBefore) return;
    // In the order of the world's list of colliders, not of the bodies that noticed them, as the look at every
    // collider of every step went.
    std::sort(polled.begin(), polled.end(),
              [](const ColliderLink* a, const ColliderLink* b) { return a->index < b->index; });
    SyncColliders();
  }

  void Poll(ColliderLink& link) {
    if (link.pollSlot != ColliderLink::kNotPolled) return;
    link.pollSlot = polled.size();
    polled.push_back(&link);
  }

  void Unpoll(ColliderLink& link) {
    if (link.pollSlot == ColliderLink::kNotPolled) return;
    polled.erase(polled.begin() + static_cast<std::ptrdiff_t>(link.pollSlot));
    for (std::size_t i = link.pollSlot; i < polled.size(); ++i) polled[i]->pollSlot = i;
    link.pollSlot = ColliderLink::kNotPolled;
  }

  static void Refilter(ColliderLink& link) {
    for (b2Fixture* fixture : link.fixtures) fixture->Refilter();
  }

  // Attaches a new collider, follows it to another body when the hierarchy changed, and rebuilds its
  // fixtures when its shape, trigger flag or placement on the body changed.
  void Refresh(ColliderLink& link) {
    const int layer = detail::ClampLayer(link.object->layer);
    if (layer != link.layer) {
      link.layer = layer;
      Refilter(link);
    }
    // A collider on its body's own object keeps its place on the body however the object moves: only a turn,
    // a scale or a mirror reshapes it (the crowd walks every frame; its shapes need no second look).
    // The version kept is always the one that fits the collider's owner at the time.
    const Transform& placed = link.object->transform();
    const auto version = [&link, &placed] { return link.onOwnersObject ? placed.shapeVersion() : placed.version(); };
    const bool moved = version() != link.checkedVersion;
    if (link.owner && moved && link.owner->rigidbody != detail::NearestBody(*link.collider)) Detach(link);
    const bool attaching = link.owner == nullptr;
    if (attaching) Attach(link);
    if (attaching || moved || link.shapeChanged) UpdateShape(link, attaching);
    link.checkedVersion = version();
  }

  void UpdateShape(ColliderLink& link, bool force) {
    const Collider2D& collider = *link.collider;
    ColliderGeometry geometry;
    const Affine2D toBody = detail::ToBodyFrame(*link.owner->transform, collider.transform());
    PhysicsAccess::AppendGeometry(collider, toBody, geometry);
    link.shapeChanged = false;
    const bool retyped = !force && link.builtTrigger != collider.isTrigger();
    if (!retyped && !force && detail::NearlyEqual(geometry, link.built)) return;
    BuildFixtures(link, geometry);
    if (retyped) RetirePairsOf(link.serial);
  }

  // A collider that turned trigger (or solid) keeps touching what it touched, but as the other kind of
  // contact: its pairs end with this step's exits, and the new fixtures' touches begin fresh pairs that enter
  // as the new kind. Box2D decides sensor or solid per contact, so nothing else would tell the two apart.
  void RetirePairsOf(uint64_t serial) {
    for (const auto& pair : pairs) {
      if (pair->closed || (pair->key.first != serial && pair->key.second != serial)) continue;
      Unindex(*pair);
      pair->touching = 0;
      Watch(*pair);
    }
  }

  void BuildFixtures(ColliderLink& link, const ColliderGeometry& geometry) {
    DestroyFixtures(link);
    const bool trigger = link.collider->isTrigger();
    b2Body& body = *link.owner->body;
    for (int i = 0; i < geometry.count; ++i) {
      const Box2DShape shape(geometry.pieces[static_cast<std::size_t>(i)]);
      b2FixtureDef def;
      def.shape = shape.shape;
      def.isSensor = trigger;
      def.density = trigger ? 0.0f : 1.0f;  // triggers add no weight
      def.friction = kFriction;
      def.userData.pointer = AsUserData(&link);
      link.fixtures.push_back(body.CreateFixture(&def));
    }
    link.built = geometry;
    link.builtTrigger = trigger;
    if (link.owner->rigidbody) detail::ApplyMass(body, *link.owner->rigidbody);
  }

  static void DestroyFixtures(ColliderLink& link) {
    for (b2Fixture* fixture : link.fixtures) link.owner->body->DestroyFixture(fixture);
    link.fixtures.clear();
  }

  void Attach(ColliderLink& link) {
    Rigidbody2D* rigidbody = detail::NearestBody(*link.collider);
    BodyLink* owner = rigidbody ? PhysicsAccess::Link(*rigidbody) : CreateStaticBody(link.collider->transform());
    link.owner = owner;
    link.onOwnersObject = owner->transform == &link.collider->transform();
    owner->colliders.push_back(&link);
  }

  void Detach(ColliderLink& link) {
    BodyLink* owner = link.owner;
    if (!owner) return;
    DestroyFixtures(link);
    std::erase(owner->colliders, &link);
    link.owner = nullptr;
    link.onOwnersObject = false;
    if (!owner->rigidbody) {
      DestroyBody(*owner);  // a lone collider's own static body goes with it
    } else {
      detail::ApplyMass(*owner->body, *owner->rigidbody);
    }
  }

  void PushTransform(BodyLink& link) {
    const Transform& t = *link.transform;
    const uint64_t version = t.version();
    if (version == link.syncedVersion) return;
    const BodyPose pose = detail::PoseOf(t);
    b2Body& body = *link.body;
    const b2Vec2 p = body.GetPosition();
    link.syncedVersion = version;
    if (pose.position.x == p.x && pose.position.y == p.y && pose.angle == body.GetAngle()) return;
    // Code that moves an object and asks its body to move to the same place (a steered walk) wants the
    // body to travel there, meeting what is in the way; teleporting first would push it into overlaps.
    if (link.rigidbody && !link.frozen && pose.angle == body.GetAngle()) {
      const std::optional<Vector2>& target = link.moveTarget;
      if (target && target->x == pose.position.x && target->y == pose.position.y) return;
    }
    body.SetTransform(ToB2(pose.position), pose.angle);
  }

  // --- bodies ---------------------------------------------------------------------------------------

  BodyLink* CreateBody(std::unique_ptr<BodyLink> link, b2BodyDef& def) {
    const BodyPose pose = detail::PoseOf(*link->transform);
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.userData.pointer = AsUserData(link.get());
    link->object = &link->transform->gameObject();
    link->world = &physics;
    link->body = world.CreateBody(&def);
    link->syncedVersion = link->transform->version();
    link->index = bodies.size();
    bodies.push_back(std::move(link));
    return bodies.back().get();
  }

  BodyLink* CreateStaticBody(Transform& transform) {
    auto link = std::make_unique<BodyLink>();
    link->transform = &transform;
    b2BodyDef def;
    def.type = b2_staticBody;
    return CreateBody(std::move(link), def);
  }

  void DestroyBody(BodyLink& link) {
    world.DestroyBody(link.body);
    const std::size_t index = link.index;
    std::swap(bodies[index], bodies.back());
    bodies[index]->index = index;
    bodies.pop_back();
  }

  void AddBody(Rigidbody2D& rigidbody) {
    auto link = std::make_unique<BodyLink>();
    link->rigidbody = &rigidbody;
    link->transform = &rigidbody.transform();
    link->moveTarget = std::exchange(PhysicsAccess::PendingMove(rigidbody), std::nullopt);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.linearVelocity = ToB2(PhysicsAccess::StoredVelocity(rigidbody));
    BodyLink* added = CreateBody(std::move(link), def);
    PhysicsAccess::Link(rigidbody) = added;
    detail::ApplyBodySettings(*added->body, rigidbody);
    // Colliders below may have a nearer body now; they look again at the next sync.
    for (Collider2D* collider : rigidbody.gameObject().GetComponentsInChildren<Collider2D>()) {
      if (ColliderLink* c = PhysicsAccess::Link(*collider)) {
        c->checkedVersion = ColliderLink::kUnchecked;
        Poll(*c);
      }
    }
  }

  void RemoveBody(Rigidbody2D& rigidbody) {
    BodyLink* link = PhysicsAccess::Link(rigidbody);
    if (!link) return;
    PhysicsAccess::StoredVelocity(rigidbody) = FromB2(link->body->GetLinearVelocity());
    PhysicsAccess::PendingMove(rigidbody) = link->moveTarget;
    // Its colliders find their next owner (a body above, or one of their own) at the next sync.
    const std::vector<ColliderLink*> attached = link->colliders;
    for (ColliderLink* c : attached) {
      Detach(*c);
      Poll(*c);
    }
    PhysicsAccess::Link(rigidbody) = nullptr;
    DestroyBody(*link);
  }

  // --- colliders ------------------------------------------------------------------------------------

  void AddCollider(Collider2D& collider) {
    auto link = std::make_unique<ColliderLink>();
    link->world = &physics;
    link->collider = &collider;
    link->object = &collider.gameObject();
    link->serial = nextSerial++;
    link->layer = detail::ClampLayer(link->object->layer);
    link->index = colliders.size();
    PhysicsAccess::Link(collider) = link.get();
    Poll(*link);
    colliders.push_back(std::move(link));
  }

  void Recheck(Collider2D& collider) {
    if (ColliderLink* link = PhysicsAccess::Link(collider)) Poll(*link);
  }

  void RemoveCollider(Collider2D& collider) {
    ColliderLink* link = PhysicsAccess::Link(collider);
    if (!link) return;
    Detach(*link);
    Unpoll(*link);
    PhysicsAccess::Link(collider) = nullptr;
    const uint64_t serial = link->serial;
    const std::size_t index = link->index;
    std::swap(colliders[index], colliders.back());
    colliders[index]->index = index;
    colliders.pop_back();
    // The world is consistent again before anyone hears of the contacts that ended.
    for (const auto& pair : ClosePairsOf(serial)) Notify(*pair, EventKind::Exit);
  }

  // Ends every pair of the collider with that serial; returns the ones whose enter was delivered.
  std::vector<std::shared_ptr<PairRecord>> ClosePairsOf(uint64_t serial) {
    std::vector<std::shared_ptr<PairRecord>> entered;
    for (const auto& pair : pairs) {
      if (pair->closed || (pair->key.first != serial && pair->key.second != serial)) continue;
      pair->closed = true;
      Unindex(*pair);
      if (pair->entered) entered.push_back(pair);
    }
    return entered;
  }

  // --- contacts -------------------------------------------------------------------------------------

  void OnBegin(b2Contact& contact) {
    ColliderLink& a = LinkOf(*contact.GetFixtureA());
    ColliderLink& b = LinkOf(*contact.GetFixtureB());
    const bool aFirst = a.serial < b.serial;
    PairRecord& pair = FindOrAddPair(aFirst ? a : b, aFirst ? b : a);
    ++pair.touching;
    pair.touchedThisStep = true;
    Watch(pair);
    if (pair.entered) return;
    pair.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    if (!pair.trigger) RecordPoints(pair, contact, aFirst);
  }

  void OnEnd(b2Contact& contact) {
    ColliderLink& a = LinkOf(*contact.GetFixtureA());
    ColliderLink& b = LinkOf(*contact.GetFixtureB());
    const auto found = pairIndex.find(KeyOf(a, b));
    if (found == pairIndex.end()) return;
    if (found->second->touching > 0) --found->second->touching;
    Watch(*found->second);
  }

  static PairKey KeyOf(const ColliderLink& a, const ColliderLink& b) {
    return a.serial < b.serial ? PairKey{a.serial, b.serial} : PairKey{b.serial, a.serial};
  }

  PairRecord& FindOrAddPair(const ColliderLink& first, const ColliderLink& second) {
    const PairKey key{first.serial, second.serial};
    if (const auto found = pairIndex.find(key); found != pairIndex.end()) return *found->second;
    auto pair = std::make_shared<PairRecord>();
    pair->key = key;
    pair->order = nextPairOrder++;
    pair->first = first.collider;
    pair->second = second.collider;
    pair->firstBodyObject = BodyObjectOf(first);
    pair->secondBodyObject = BodyObjectOf(second);
    pairIndex.emplace(key, pair.get());
    pairs.push_back(std::move(pair));
    return *pairs.back();
  }

  static void RecordPoints(PairRecord& pair, b2Contact& contact, bool aFirst) {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    // Box2D's normal runs from fixture A to fixture B.
    pair.normal = aFirst ? FromB2(manifold.normal) : -FromB2(manifold.normal);
    for (int i = 0; i < contact.GetManifold()->pointCount; ++i) pair.points.push_back(FromB2(manifold.points[i]));
  }

  void Unindex(PairRecord& pair) {
    if (!pair.indexed) return;
    pair.indexed = false;
    pairIndex.erase(pair.key);
    ++endedPairs;
  }

  // A pair that has something to say at the next collection: a touch began or ended, or it ended with its
  // collider's change of kind. Ongoing trigger pairs and pairs whose enter is still to be delivered stay watched.
  void Watch(PairRecord& pair) {
    if (pair.watched) return;
    pair.watched = true;
    watched.push_back(&pair);
  }

  // Turns the step's touches into events: new pairs enter, ongoing trigger pairs stay, ended pairs exit
  // (a touch that began and ended within the step still enters and exits). Only the watched pairs are looked
  // at, in the order they began: a crowd's thousands of settled solid touches have nothing to say.
  std::vector<ContactEvent>& CollectEvents() {
    std::vector<ContactEvent>& events = stepEvents;
    events.clear();
    looking.swap(watched);
    std::sort(looking.begin(), looking.end(),
              [](const PairRecord* a, const PairRecord* b) { return a->order < b->order; });
    for (PairRecord* pair : looking) {
      pair->watched = false;
      if (pair->closed) continue;
      if (pair->touching > 0) {
        if (!pair->entered) {
          events.push_back({EventKind::Enter, pair->shared_from_this()});
        } else if (pair->trigger) {
          events.push_back({EventKind::Stay, pair->shared_from_this()});
        }
        if (!pair->entered || pair->trigger) Watch(*pair);
      } else {
        if (!pair->entered && pair->touchedThisStep) events.push_back({EventKind::Enter, pair->shared_from_this()});
        if (pair->entered || pair->touchedThisStep) events.push_back({EventKind::Exit, pair->shared_from_this()});
        Unindex(*pair);
      }
      pair->touchedThisStep = false;
    }
    looking.clear();
    // The ended pairs leave the list once they are half of it, so tidying it costs nothing per step.
    if (endedPairs * 2 > pairs.size()) {
      std::erase_if(pairs, [](const auto& pair) { return pair->closed || !pair->indexed; });
      endedPairs = 0;
    }
    return events;
  }

  static void Dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& event : events) {
      PairRecord& pair = *event.pair;
      if (pair.closed) continue;
      switch (event.kind) {
        case EventKind::Enter:
          if (pair.entered || !InWorld(pair.first) || !InWorld(pair.second)) continue;
          pair.entered = true;
          break;
        case EventKind::Stay:
          if (!pair.entered || !InWorld(pair.first) || !InWorld(pair.second)) continue;
          break;
        case EventKind::Exit:
          if (!pair.entered) continue;
          pair.closed = true;
          break;
      }
      Notify(pair, event.kind);
    }
  }

  // --- queries --------------------------------------------------------------------------------------

  struct OverlapQuery final : b2QueryCallback {
    const b2Shape* shape = nullptr;
    const Collider2D* self = nullptr;
    const ContactFilter2D* filter = nullptr;
    std::span<Collider2D*> results;
    std::size_t count = 0;

    bool ReportFixture(b2Fixture* fixture) override {
      const ColliderLink& link = LinkOf(*fixture);
      Collider2D* found = link.collider;
      if (found == self || !Accepts(*fixture, link)) return true;
      const auto written = results.first(count);
      if (std::find(written.begin(), written.end(), found) != written.end()) return true;
      b2Transform origin;
      origin.SetIdentity();
      if (!b2TestOverlap(shape, 0, fixture->GetShape(), 0, origin, fixture->GetBody()->GetTransform())) return true;
      results[count++] = found;
      return count < results.size();
    }

    bool Accepts(const b2Fixture& fixture, const ColliderLink& link) const {
      if (!filter->useTriggers && fixture.IsSensor()) return false;
      return !filter->useLayerMask || (filter->layerMask & (1u << static_cast<unsigned>(link.layer))) != 0;
    }
  };

  int Overlap(const ColliderGeometry& geometry, const Collider2D* self, const ContactFilter2D& filter,
              std::span<Collider2D*> results) {
    if (results.empty()) return 0;
    Sync();
    OverlapQuery query;
    query.self = self;
    query.filter = &filter;
    query.results = results;
    for (int i = 0; i < geometry.count && query.count < results.size(); ++i) {
      const Box2DShape shape(geometry.pieces[static_cast<std::size_t>(i)]);
      b2Transform origin;
      origin.SetIdentity();
      b2AABB bounds;
      shape.shape->ComputeAABB(&bounds, origin, 0);
      query.shape = shape.shape;
      world.QueryAABB(&query, bounds);
    }
    return static_cast<int>(query.count);
  }

  PhysicsWorld& physics;
  LayerFilter layerFilter;
  ContactRecorder recorder;
  b2World world{b2Vec2_zero};  // after the filter and recorder it points to, so it goes first
  std::vector<std::unique_ptr<BodyLink>> bodies;
  std::vector<std::unique_ptr<ColliderLink>> colliders;
  std::vector<ColliderLink*> polled;  // looked at every sync (see SyncColliders); each one is also in `colliders`
  std::vector<std::shared_ptr<PairRecord>> pairs;  // in the order they began
  std::unordered_map<PairKey, PairRecord*, PairKeyHash> pairIndex;
  std::vector<PairRecord*> watched;  // see Watch; each one is also in `pairs`
  std::vector<PairRecord*> looking;  // the collection's scratch
  uint64_t nextPairOrder = 0;
  std::size_t endedPairs = 0;  // in `pairs` and ended (unindexed)
  std::vector<ContactEvent> stepEvents;  // this step's events, kept for the next step's
  uint64_t nextSerial = 1;
  uint64_t appliedLayerVersion = 0;
  double accumulator = 0.0;
  int64_t steps = 0;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Simulate(float scaledDelta) { impl_->Simulate(scaledDelta); }

int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

float PhysicsWorld::lastBox2DStepMilliseconds() const { return impl_->world.GetProfile().step; }

PhysicsWorld::Census PhysicsWorld::census() const { return CensusOf(impl_->world); }

PhysicsWorld::Census PhysicsWorld::CensusOf(const b2World& world) {
  Census census;
  census.bodies = world.GetBodyCount();
  census.shapes = world.GetProxyCount();
  census.contacts = world.GetContactCount();
  for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    census.touching += c->IsTouching();
    census.sensorContacts += c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    if (c->IsTouching()) census.points += c->GetManifold()->pointCount;
  }
  return census;
}

void PhysicsWorld::Add(Rigidbody2D& rigidbody) { impl_->AddBody(rigidbody); }

void PhysicsWorld::Remove(Rigidbody2D& rigidbody) { impl_->RemoveBody(rigidbody); }

void PhysicsWorld::Add(Collider2D& collider) { impl_->AddCollider(collider); }

void PhysicsWorld::Remove(Collider2D& collider) { impl_->RemoveCollider(collider); }

void PhysicsWorld::Recheck(Collider2D& collider) { impl_->Recheck(collider); }

int PhysicsWorld::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                  std::span<Collider2D*> results) {
  ColliderGeometry geometry;
  PhysicsAccess::AppendGeometry(collider, collider.transform().localToWorld(), geometry);
  return impl_->Overlap(geometry, &collider, filter, results);
}

int PhysicsWorld::OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                                std::span<Collider2D*> results) {
  ColliderGeometry geometry;
  geometry.AddCircle(point, radius);
  return impl_->Overlap(geometry, nullptr, filter, results);
}

}  // namespace hb
