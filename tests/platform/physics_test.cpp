/*
 * Builds small scenes and checks what bodies, colliders and Physics2D queries report about them. A
 * test creates an Engine, spawns objects into it, steps some frames, then reads the lines its
 * ContactLog components gathered or asks which colliders cover a point. One step lasts a sixtieth
 * of a second at normal time scale, so a speed of 6 moves a body 0.1 m per step, and most expected
 * numbers follow from that. The layer matrix is static and outlives an engine, but a new Engine
 * resets it, so tests change it after creating theirs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/physics_2d.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/time.hpp"

namespace hb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down every contact callback its object hears, as "enter Other", "collide Other" and so on.
class ContactLog : public Component {
 public:
  // Lines hold the callbacks in the order heard, repeats included. Collisions hold copies, so a
  // test can read them after the step that reported them.
  std::vector<std::string> lines;
  std::vector<Collision2D> collisions;
  std::function<void(Collider2D& other)> onTriggerEnter;
  std::vector<std::string>* copyTo = nullptr;  // outlives the component, for objects a test destroys

  void OnTriggerEnter2D(Collider2D& other) override {
    Write("enter " + other.gameObject().name);
    // Runs after the line is written, so a hook that destroys or deactivates objects still leaves
    // its enter on record.
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override { Write("stay " + other.gameObject().name); }
  void OnTriggerExit2D(Collider2D& other) override { Write("exit " + other.gameObject().name); }
  void OnCollisionEnter2D(const Collision2D& collision) override {
    Write("collide " + collision.gameObject->name);
    collisions.push_back(collision);
  }
  void OnCollisionExit2D(const Collision2D& collision) override {
    Write("separate " + collision.gameObject->name);
    collisions.push_back(collision);
  }
  void Write(const std::string& line) {
    lines.push_back(line);
    if (copyTo) copyTo->push_back(line);
  }

  // The lines with repeats folded, so a stay every step reads as one "stay".
  std::vector<std::string> Runs() const {
    // Only neighbouring repeats fold: enter, stay, stay, exit becomes enter, stay, exit, while a
    // second enter after an exit would still show up as its own entry.
    std::vector<std::string> runs;
    for (const std::string& line : lines) {
      if (runs.empty() || runs.back() != line) runs.push_back(line);
    }
    return runs;
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

// Moves its object by a fixed amount every frame, as game code moves a pickup towards the hero.
class Slide : public Component {
 public:
  explicit Slide(Vector2 step) : step_(step) {}
  // Goes through the transform and not through a body, so physics has to notice the changed
  // position by itself.
  void Update() override { transform().SetPosition(transform().position() + Vector3(step_)); }

 private:
  Vector2 step_;
};

// Needs a live Engine, whose scene receives the object. Position and layer are set before the
// caller adds components, so a collider starts out in the right place and on the right layer.
GameObject& Spawn(const std::string& name, Vector2 at, int layer = 0) {
  GameObject& object = CreateObject(name);
  object.transform().SetPosition({at.x, at.y, 0});
  object.layer = layer;
  return object;
}

Rigidbody2D& AddBody(GameObject& object, RigidbodyType2D type, Vector2 velocity = {}) {
  auto& body = object.AddComponent<Rigidbody2D>(type);
  // With rotation frozen, an off-centre push cannot spin a shape, and the distances worked out in
  // the tests stay valid.
  body.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  body.SetVelocity(velocity);
  return body;
}

// The caller names the collider type and the other arguments go to its constructor. The flag is
// set straight after creation, so with no step in between the collider has no time to start a
// solid contact.
template <class T, class... Args>
T& AddTrigger(GameObject& object, Args&&... args) {
  auto& collider = object.AddComponent<T>(std::forward<Args>(args)...);
  collider.SetTrigger(true);
  return collider;
}

// Returned as a set because the order in which a query finds colliders is not what the tests
// compare.
std::set<std::string> Names(std::span<Collider2D* const> colliders) {
  std::set<std::string> names;
  for (const Collider2D* c : colliders) names.insert(c->gameObject().name);
  return names;
}

// True when a tiny circle at `point` finds `collider`.
bool Covers(const Collider2D& collider, Vector2 point) {
  std::array<Collider2D*, 8> found{};
  // The circle has a radius of 0.01, so a point closer than that to an edge counts as covered from
  // outside. Test points keep a wider distance.
  const int n = Physics2D::OverlapCircle(point, 0.01f, {}, found);
  // The search ends at the n entries written by the query; the slots after them still hold null.
  return std::find(found.begin(), found.begin() + n, &collider) != found.begin() + n;
}

TEST(PhysicsTriggers, EnterStayExitAsOneBodyPassesThroughAnother) {
  enum class Zone { Static, Kinematic };
  enum class Mover { DynamicByVelocity, KinematicByVelocity, ZoneSlidesOverRestingDynamic };
  struct Case {
    const char* name;
    Zone zone;
    Mover mover;
    bool touches;
  };
  const Case cases[] = {
      {"dynamic through a static trigger", Zone::Static, Mover::DynamicByVelocity, true},
      {"dynamic through a kinematic trigger", Zone::Kinematic, Mover::DynamicByVelocity, true},
      {"static trigger moved by its transform over a dynamic body", Zone::Static, Mover::ZoneSlidesOverRestingDynamic,
       true},
      {"kinematic through a static trigger: no dynamic body, no contact", Zone::Static, Mover::KinematicByVelocity,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    const bool zoneSlides = c.mover == Mover::ZoneSlidesOverRestingDynamic;
    // The moving side starts 3 m away and travels 0.1 m a step, so 60 frames take it from -3 to 3
    // and the overlap both begins and ends within the run.
    GameObject& zone = Spawn("Zone", zoneSlides ? Vector2{-3, 0} : Vector2{0, 0});
    AddTrigger<BoxCollider2D>(zone, Vector2{1, 1});
    if (c.zone == Zone::Kinematic) AddBody(zone, RigidbodyType2D::Kinematic);
    if (zoneSlides) zone.AddComponent<Slide>(Vector2{0.1f, 0});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    // A second component on the same object hears the same callbacks.
    auto& zoneSecondLog = zone.AddComponent<ContactLog>();

    GameObject& mover = Spawn("Mover", zoneSlides ? Vector2{0, 0} : Vector2{-3, 0});
    const auto type = c.mover == Mover::KinematicByVelocity ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    // A speed of 6 equals the 0.1 m per frame of Slide, which lets one set of bounds serve
    // velocity and transform movement alike.
    AddBody(mover, type, zoneSlides ? Vector2{} : Vector2{6, 0});
    mover.AddComponent<CircleCollider2D>(0.5f);
    auto& moverLog = mover.AddComponent<ContactLog>();

    // A negative start value fails the lower bound below if the enter hook has not run.
    float gapAtEnter = -1;
    zoneLog.onTriggerEnter = [&](Collider2D& other) {
      gapAtEnter = std::fabs(other.transform().position().x - zone.transform().position().x);
    };
    engine.StepFrames(60);

    if (!c.touches) {
      EXPECT_THAT(zoneLog.lines, IsEmpty());
      EXPECT_THAT(moverLog.lines, IsEmpty());
      continue;
    }
    EXPECT_THAT(zoneLog.Runs(), ElementsAre("enter Mover", "stay Mover", "exit Mover"));
    EXPECT_THAT(moverLog.Runs(), ElementsAre("enter Zone", "stay Zone", "exit Zone"));
    // Compares the unfolded lines, so the second log must have heard the same number of stays and
    // not just the same kinds of callback.
    EXPECT_EQ(zoneSecondLog.lines, zoneLog.lines);
    // The shapes overlap over 2 m of relative travel at 0.1 m a step.
    EXPECT_GE(zoneLog.Count("stay Mover"), 17);
    EXPECT_LE(zoneLog.Count("stay Mover"), 21);
    // Half box plus radius apart at the first touch, less the step made since.
    EXPECT_GT(gapAtEnter, 0.85f);
    EXPECT_LT(gapAtEnter, 1.02f);
  }
}

TEST(PhysicsTriggers, ColliderOnAChildReportsToTheChildAndToTheBodyObject) {
  Engine engine;
  GameObject& hero = Spawn("Hero", {-3, 0});
  AddBody(hero, RigidbodyType2D::Dynamic, {6, 0});
  auto& heroLog = hero.AddComponent<ContactLog>();
  // The magnet gets no body of its own, so its trigger belongs to the hero's body and is carried
  // along by the hero's velocity.
  GameObject& magnet = CreateObject("Magnet", &hero.transform());
  AddTrigger<CircleCollider2D>(magnet, 0.5f);
  auto& magnetLog = magnet.AddComponent<ContactLog>();

  GameObject& coin = Spawn("Coin", {0, 0});
  AddTrigger<CircleCollider2D>(coin, 0.25f);
  auto& coinLog = coin.AddComponent<ContactLog>();

  engine.StepFrames(60);
  EXPECT_THAT(magnetLog.Runs(), ElementsAre("enter Coin", "stay Coin", "exit Coin"));
  // Equal unfolded lists mean that each callback reached the collider's object and the body's
  // object the same number of times.
  EXPECT_EQ(heroLog.lines, magnetLog.lines);
  // The coin touched one collider and hears of it once per step, not once per object.
  EXPECT_THAT(coinLog.Runs(), ElementsAre("enter Magnet", "stay Magnet", "exit Magnet"));
  EXPECT_EQ(coinLog.Count("enter Magnet"), 1);
}

// An enemy that dies in contact with the hero turns into a pickup trigger on the spot: the pair must become a
// trigger pair at once, not stay the silent solid contact it began as (and the same the other way round).
TEST(PhysicsTriggers, AColliderThatChangesKindRestartsItsContactsAsTheNewKind) {
  struct Case {
    const char* name;
    bool startsAsTrigger;
    std::vector<std::string> heard;
  };
  // ContactLog does not record collision stays, so a solid phase reads as a single collide, while
  // a trigger phase shows enter and stay.
  const Case cases[] = {
      {"solid turned trigger", false, {"collide Enemy", "separate Enemy", "enter Enemy", "stay Enemy"}},
      {"trigger turned solid", true, {"enter Enemy", "stay Enemy", "exit Enemy", "collide Enemy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject& hero = Spawn("Hero", {0, 0});
    AddBody(hero, RigidbodyType2D::Dynamic);
    hero.AddComponent<CircleCollider2D>(0.5f);
    auto& heroLog = hero.AddComponent<ContactLog>();
    // The centres are 0.8 apart and the radii add up to 1, so the two overlap from the first step
    // without any movement.
    GameObject& enemy = Spawn("Enemy", {0.8f, 0});
    AddBody(enemy, RigidbodyType2D::Kinematic);
    auto& body = enemy.AddComponent<CircleCollider2D>(0.5f);
    body.SetTrigger(c.startsAsTrigger);

    engine.StepFrames(3);
    // Switched while the shapes touch. The old contact has to end with the exit of its own kind
    // before the new kind begins, or a listener would wait for an exit that does not come.
    body.SetTrigger(!c.startsAsTrigger);
    engine.StepFrames(3);
    EXPECT_EQ(heroLog.Runs(), c.heard);
  }
}

TEST(PhysicsCollisions, NormalsPointAwayFromTheOtherColliderOnBothSides) {
  struct Case {
    const char* name;
    Vector2 velocity;
    Vector2 wallAt;
    Vector2 wallSize;
    Vector2 moverNormal;  // what the moving body is told
    Vector2 face;         // a point on the wall face it hits
  };
  // In the first case the wall is centred at 2 and 1 wide, so its near face lies at x = 1.5. The
  // circle of radius 0.5 touches it once its centre reaches 1, which at 5 / 60 m a step takes
  // about 12 of the 30 frames.
  const Case cases[] = {
      {"moving right", {5, 0}, {2, 0}, {1, 4}, {-1, 0}, {1.5f, 0}},
      {"moving down", {0, -5}, {0, -2}, {4, 1}, {0, 1}, {0, -1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject& mover = Spawn("Mover", {0, 0});
    Rigidbody2D& body = AddBody(mover, RigidbodyType2D::Dynamic, c.velocity);
    auto& moverCollider = mover.AddComponent<CircleCollider2D>(0.5f);
    auto& moverLog = mover.AddComponent<ContactLog>();
    GameObject& wall = Spawn("Wall", c.wallAt);
    auto& wallCollider = wall.AddComponent<BoxCollider2D>(c.wallSize);
    auto& wallLog = wall.AddComponent<ContactLog>();

    engine.StepFrames(30);
    ASSERT_THAT(moverLog.lines, ElementsAre("collide Wall"));
    ASSERT_THAT(wallLog.lines, ElementsAre("collide Mover"));
    const Collision2D& toMover = moverLog.collisions[0];
    const Collision2D& toWall = wallLog.collisions[0];
    EXPECT_EQ(toMover.collider, &moverCollider);
    // Each side gets its own view: collider is the listener's own shape, while otherCollider and
    // gameObject belong to what it hit. The wall's record has the roles swapped.
    EXPECT_EQ(toMover.otherCollider, &wallCollider);
    EXPECT_EQ(toMover.gameObject, &wall);
    EXPECT_EQ(toWall.collider, &wallCollider);
    EXPECT_EQ(toWall.gameObject, &mover);
    ASSERT_FALSE(toMover.contacts.empty());
    ASSERT_EQ(toWall.contacts.size(), toMover.contacts.size());
    // Contacts at the same index describe one touch seen from both sides, so their normals are
    // opposites: (-1, 0) for the mover is (1, 0) for the wall.
    for (std::size_t i = 0; i < toMover.contacts.size(); ++i) {
      EXPECT_NEAR(toMover.contacts[i].normal.x, c.moverNormal.x, 1e-3f);
      EXPECT_NEAR(toMover.contacts[i].normal.y, c.moverNormal.y, 1e-3f);
      EXPECT_NEAR(toWall.contacts[i].normal.x, -c.moverNormal.x, 1e-3f);
      EXPECT_NEAR(toWall.contacts[i].normal.y, -c.moverNormal.y, 1e-3f);
      EXPECT_NEAR(Vector2::Distance(toMover.contacts[i].point, c.face), 0.0f, 0.05f);
    }

    // Sends the body back the way it came. Ten steps at 5 / 60 m take it about 0.8 m off the wall,
    // enough to end the contact.
    body.SetVelocity(c.velocity * -1.0f);
    engine.StepFrames(10);
    EXPECT_THAT(moverLog.lines, ElementsAre("collide Wall", "separate Wall"));
    EXPECT_THAT(wallLog.lines, ElementsAre("collide Mover", "separate Mover"));
    // An exit carries no contact points, so a handler must check for an empty list before it reads
    // the first one.
    EXPECT_TRUE(moverLog.collisions.back().contacts.empty());
  }
}

// A cluster around the origin on several layers, triggers and solids, all without bodies of their own.
class PhysicsQueries : public ::testing::Test {
 protected:
  // A to E all reach into the circle of radius 1 around the origin and Far does not. B and C are
  // on layer 8, D on layer 9, A and E on layer 0; C and E are the triggers.
  void SetUp() override {
    Spawn("A", {0, 0}).AddComponent<CircleCollider2D>(0.5f);
    Spawn("B", {0.5f, 0}, 8).AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
    AddTrigger<CircleCollider2D>(Spawn("C", {-0.5f, 0}, 8), 0.25f);
    Spawn("D", {0, 0.5f}, 9).AddComponent<CapsuleCollider2D>(Vector2{0.25f, 0.75f});
    AddTrigger<CircleCollider2D>(Spawn("E", {0, -0.5f}), 0.25f);
    Spawn("Far", {10, 0}).AddComponent<CircleCollider2D>(0.5f);
  }
  // Constructed with the fixture, before SetUp runs, so the spawned objects have a scene to go
  // into.
  Engine engine;
};

TEST_F(PhysicsQueries, OverlapCircleKeepsToTheFilter) {
  struct Case {
    const char* name;
    ContactFilter2D filter;
    std::set<std::string> expected;
  };
  // A layer mask has one bit per layer. In the last case the first field switches the mask off, so
  // its 0 does not exclude every layer; the final false leaves out the triggers C and E.
  const Case cases[] = {
      {"no filter", ContactFilter2D::NoFilter(), {"A", "B", "C", "D", "E"}},
      {"one layer", ContactFilter2D::Layers(1u << 8), {"B", "C"}},
      {"one layer, no triggers", ContactFilter2D::Layers(1u << 8, false), {"B"}},
      {"two layers", ContactFilter2D::Layers((1u << 8) | (1u << 9)), {"B", "C", "D"}},
      {"no triggers", {false, 0, false}, {"A", "B", "D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<Collider2D*, 16> found{};
    const int n = Physics2D::OverlapCircle({0, 0}, 1.0f, c.filter, found);
    // The result is the number of slots written, so the names are taken from the first n entries
    // and the null ones behind them are left alone.
    EXPECT_EQ(Names(std::span(found).first(static_cast<std::size_t>(n))), c.expected);
  }
}

TEST_F(PhysicsQueries, OverlapWritesNoMoreThanThereIsRoomFor) {
  // The query is told about two slots, and the third stands guard: it would lose its null if the
  // query wrote past the span.
  std::array<Collider2D*, 3> storage{nullptr, nullptr, nullptr};
  const int n = Physics2D::OverlapCircle({0, 0}, 1.0f, {}, std::span(storage).first(2));
  ASSERT_EQ(n, 2);
  EXPECT_NE(storage[0], storage[1]);
  EXPECT_EQ(storage[2], nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.0f, {}, std::span<Collider2D*>{}), 0);
}

TEST_F(PhysicsQueries, OverlapColliderLeavesItselfOutAndWorksWhileDisabled) {
  std::array<Collider2D*, 16> found{};
  auto& a = *engine.scene().FindObject("A")->GetComponent<Collider2D>();
  int n = Physics2D::OverlapCollider(a, {}, found);
  EXPECT_EQ(Names(std::span(found).first(static_cast<std::size_t>(n))), (std::set<std::string>{"B", "C", "D", "E"}));

  // Far has radius 0.5 around x = 10, so its edge lies at 10.5, the centre of the probe, and the
  // two overlap.
  auto& probe = Spawn("Probe", {10.5f, 0}).AddComponent<CircleCollider2D>(0.25f);
  // Disabled right after creation, before any step. The query must still work out the probe's
  // shape from its settings and its object's position.
  probe.SetEnabled(false);
  n = Physics2D::OverlapCollider(probe, {}, found);
  EXPECT_EQ(Names(std::span(found).first(static_cast<std::size_t>(n))), (std::set<std::string>{"Far"}));
}

TEST(PhysicsShapes, CoverWhatTheirGeometrySays) {
  struct Case {
    const char* name;
    std::function<Collider2D&(GameObject&)> make;
    Vector3 euler;
    Vector3 scale;
    Vector2 inside;
    Vector2 outside;
  };
  const Vector3 flat{0, 0, 0};
  const Vector3 one{1, 1, 1};
  // The upright capsule is 1 by 3, so its round end has radius 0.5 around (0, 1). The point (0,
  // 1.45) is 0.45 away and inside, (0.45, 1.45) is about 0.64 away and outside. The turned unit
  // box has corners 0.71 from its centre along the axes, which takes in (0.65, 0), while its sides
  // stay 0.5 away and leave out (0.45, 0.45).
  const Case cases[] = {
      {"vertical capsule: round end, not the box corner",
       [](GameObject& o) -> Collider2D& { return o.AddComponent<CapsuleCollider2D>(Vector2{1, 3}); }, flat, one,
       {0, 1.45f}, {0.45f, 1.45f}},
      {"horizontal capsule",
       [](GameObject& o) -> Collider2D& {
         return o.AddComponent<CapsuleCollider2D>(Vector2{3, 1}, CapsuleDirection2D::Horizontal);
       },
       flat, one, {1.45f, 0}, {1.45f, 0.45f}},
      {"box turned 45 degrees", [](GameObject& o) -> Collider2D& { return o.AddComponent<BoxCollider2D>(); },
       {0, 0, 45}, one, {0.65f, 0}, {0.45f, 0.45f}},
      {"box scaled by its object", [](GameObject& o) -> Collider2D& { return o.AddComponent<BoxCollider2D>(); }, flat,
       {3, 1, 1}, {1.4f, 0}, {0, 0.6f}},
      {"mirrored circle takes its offset to the other side",
       [](GameObject& o) -> Collider2D& {
         // Half a turn about the y axis negates x, so the offset (1, 0) puts the circle around
         // (-1, 0).
         auto& circle = o.AddComponent<CircleCollider2D>(0.5f);
         circle.SetOffset({1, 0});
         return circle;
       },
       {0, 180, 0}, one, {-1, 0}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject& object = Spawn("Shape", {0, 0});
    // Rotation and scale are in place before the collider is made, so the shape has to take them
    // up when it is first built.
    object.transform().SetLocalEulerAngles(c.euler);
    object.transform().SetLocalScale(c.scale);
    Collider2D& collider = c.make(object);
    EXPECT_TRUE(Covers(collider, c.inside));
    EXPECT_FALSE(Covers(collider, c.outside));
  }
}

TEST(PhysicsLayers, IgnoredLayerPairsPassThroughEachOther) {
  for (const bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored" : "colliding");
    Engine engine;
    // Set after the Engine is created, because creating one puts the default matrix back.
    Physics2D::IgnoreLayerCollision(8, 9, ignore);
    GameObject& left = Spawn("Left", {-2, 0}, 8);
    AddBody(left, RigidbodyType2D::Dynamic, {3, 0});
    left.AddComponent<CircleCollider2D>(0.5f);
    auto& leftLog = left.AddComponent<ContactLog>();
    GameObject& right = Spawn("Right", {2, 0}, 9);
    AddBody(right, RigidbodyType2D::Dynamic, {-3, 0});
    right.AddComponent<CircleCollider2D>(0.5f);

    engine.StepFrames(60);
    if (ignore) {
      EXPECT_THAT(leftLog.lines, IsEmpty());
      // Each body covers 3 m in 60 frames, so the left one ends near 1 and the right one near -1:
      // they have changed sides.
      EXPECT_GT(left.transform().position().x, right.transform().position().x);
    } else {
      EXPECT_THAT(leftLog.Runs(), ElementsAre("collide Right"));
      EXPECT_LT(left.transform().position().x, right.transform().position().x);
    }
  }
  // The loop's engines are gone, yet the setting of its last round is still there, since the
  // matrix belongs to no single engine.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
  Engine fresh;
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9)) << "every engine starts from the default matrix";
}

TEST(PhysicsLayers, ChangingTheMatrixStartsAndEndsContactsThatAreAlreadyOverlapping) {
  Engine engine;
  Physics2D::IgnoreLayerCollision(8, 9);
  // A pair has no order: ignoring 8 with 9 also ignores 9 with 8.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  GameObject& hero = Spawn("Hero", {0, 0}, 8);
  AddBody(hero, RigidbodyType2D::Dynamic);
  hero.AddComponent<CircleCollider2D>(0.5f);
  auto& heroLog = hero.AddComponent<ContactLog>();
  // The shapes overlap from the start and nothing moves, so each contact that starts or ends below
  // comes from a change to the matrix.
  AddTrigger<CircleCollider2D>(Spawn("Pickup", {0.2f, 0}, 9), 0.5f);

  engine.StepFrames(5);
  EXPECT_THAT(heroLog.lines, IsEmpty());
  Physics2D::IgnoreLayerCollision(8, 9, false);
  engine.StepFrames(5);
  EXPECT_THAT(heroLog.Runs(), ElementsAre("enter Pickup", "stay Pickup"));
  // Leaving out the third argument means ignore. The overlap is still there, but the pair must end
  // with an exit and not just fall silent.
  Physics2D::IgnoreLayerCollision(9, 8);
  engine.StepFrames(5);
  EXPECT_THAT(heroLog.Runs(), ElementsAre("enter Pickup", "stay Pickup", "exit Pickup"));

  Physics2D::Reset();
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

// An object's layer is its colliders' layer from the next step on, whether the collider has a body of its own or
// stands alone, with no change to the layer matrix to make the world look.
TEST(PhysicsLayers, AnObjectMovedToAnotherLayerTouchesByItsNewLayer) {
  for (const bool withBody : {false, true}) {
    SCOPED_TRACE(withBody ? "on a body" : "alone");
    Engine engine;
    Physics2D::IgnoreLayerCollision(8, 9);
    GameObject& hero = Spawn("Hero", {0, 0}, 8);
    AddBody(hero, RigidbodyType2D::Dynamic);
    hero.AddComponent<CircleCollider2D>(0.5f);
    auto& heroLog = hero.AddComponent<ContactLog>();
    GameObject& pickup = Spawn("Pickup", {0.2f, 0}, 9);
    if (withBody) AddBody(pickup, RigidbodyType2D::Kinematic);
    AddTrigger<CircleCollider2D>(pickup, 0.5f);

    engine.StepFrames(5);
    EXPECT_THAT(heroLog.lines, IsEmpty());
    // The layer is a plain field and no call announces the change, so the physics step has to
    // compare it with the layer its shapes were given.
    pickup.layer = 10;
    engine.StepFrames(5);
    EXPECT_THAT(heroLog.Runs(), ElementsAre("enter Pickup", "stay Pickup"));
    pickup.layer = 9;
    engine.StepFrames(5);
    EXPECT_THAT(heroLog.Runs(), ElementsAre("enter Pickup", "stay Pickup", "exit Pickup"));
    Physics2D::Reset();
  }
}

TEST(PhysicsColliders, ChildColliderFollowsItsPlacementOnTheBody) {
  Engine engine;
  GameObject& hero = Spawn("Hero", {0, 0});
  Rigidbody2D& body = AddBody(hero, RigidbodyType2D::Dynamic);
  GameObject& hitbox = CreateObject("Hitbox", &hero.transform());
  hitbox.transform().SetLocalPosition({2, 0, 0});
  auto& circle = hitbox.AddComponent<CircleCollider2D>(0.25f);

  // No step has run since the child was placed, so the query itself must bring the shape up to
  // date with the transforms.
  EXPECT_TRUE(Covers(circle, {2, 0}));
  EXPECT_FALSE(Covers(circle, {0, 0}));
  EXPECT_EQ(circle.attachedRigidbody(), &body);
  // The child's collider joins the hero's body. A count of 2 would mean that it had been given a
  // static body of its own.
  EXPECT_EQ(engine.physics().bodyCount(), 1);

  hitbox.transform().SetLocalPosition({-2, 0, 0});
  EXPECT_TRUE(Covers(circle, {-2, 0}));
  EXPECT_FALSE(Covers(circle, {2, 0}));

  // Scaling turns the radius of 0.25 into 1, so the circle around (-2, 0) now reaches to x = -1
  // and takes in -1.1.
  hitbox.transform().SetLocalScale({4, 4, 1});  // radius 1
  EXPECT_TRUE(Covers(circle, {-1.1f, 0}));
  circle.SetOffset({0, 0.5f});  // in the child's scaled space: 2 m up
  EXPECT_TRUE(Covers(circle, {-2, 2}));
  EXPECT_FALSE(Covers(circle, {-2, 0}));

  // The shape rides on the body.
  body.SetVelocity({6, 0});
  engine.StepFrames(10);
  EXPECT_NEAR(hero.transform().position().x, 1.0f, 1e-3f);
  // Ten steps at 0.1 m moved the hero by 1, and the circle's centre went along from (-2, 2) to
  // (-1, 2).
  EXPECT_TRUE(Covers(circle, {-1, 2}));
}

TEST(PhysicsColliders, AShapeOnItsBodysOwnObjectFollowsItsMovesAndItsParentsScaleAndMirror) {
  Engine engine;
  GameObject& holder = Spawn("Holder", {0, 0});
  GameObject& crate = CreateObject("Crate", &holder.transform());
  AddBody(crate, RigidbodyType2D::Dynamic);
  auto& box = crate.AddComponent<BoxCollider2D>(Vector2{1, 1});
  box.SetOffset({1, 0});
  engine.Step();
  EXPECT_TRUE(Covers(box, {1, 0}));

  // No step follows the moves below, so each query must see the new position, mirror or parent
  // scale at once.
  crate.transform().SetPosition({5, 0, 0});
  EXPECT_TRUE(Covers(box, {6, 0}));
  EXPECT_FALSE(Covers(box, {1, 0}));

  crate.transform().SetLocalEulerAngles({0, 180, 0});  // mirrored: the offset points left
  EXPECT_TRUE(Covers(box, {4, 0}));
  EXPECT_FALSE(Covers(box, {6, 0}));

  holder.transform().SetLocalScale({2, 2, 1});  // the crate stands at 10 now, its box 2 wide, 2 to its left
  EXPECT_TRUE(Covers(box, {8, 0.9f}));
  EXPECT_FALSE(Covers(box, {4, 0}));
  // Steps must not undo the placement: the body has to take over what the parent's scale did to
  // the crate, not write its earlier position back.
  engine.StepFrames(2);
  EXPECT_TRUE(Covers(box, {8, 0.9f}));
}

TEST(PhysicsColliders, MoveToARigidbodyAddedAfterThemAndBackWhenItGoes) {
  Engine engine;
  GameObject& crate = Spawn("Crate", {0, 0});
  auto& circle = crate.AddComponent<CircleCollider2D>(0.5f);
  engine.Step();
  // A collider without a rigidbody stands on a static body made for it, which is counted below but
  // not reported as attached.
  EXPECT_EQ(circle.attachedRigidbody(), nullptr);
  EXPECT_EQ(engine.physics().bodyCount(), 1);

  // At rest, so nothing but the new body itself can send the collider over to it.
  Rigidbody2D& body = AddBody(crate, RigidbodyType2D::Dynamic);
  engine.Step();
  EXPECT_EQ(circle.attachedRigidbody(), &body);
  EXPECT_EQ(engine.physics().bodyCount(), 1) << "the collider's own static body is gone";
  body.SetVelocity({6, 0});
  engine.StepFrames(10);
  EXPECT_TRUE(Covers(circle, {1, 0}));

  body.SetEnabled(false);
  // Ten frames at the old velocity would have carried the circle on to x = 2, so covering (1, 0)
  // afterwards proves that it stopped.
  engine.StepFrames(10);
  EXPECT_EQ(circle.attachedRigidbody(), nullptr);
  EXPECT_EQ(engine.physics().bodyCount(), 1);
  EXPECT_TRUE(Covers(circle, {1, 0})) << "stays where the body left it";
}

TEST(PhysicsColliders, LeavingTheWorldEndsContactsWithExits) {
  enum class Leave { DisableCollider, DeactivateObject, DestroyObject };
  struct Case {
    const char* name;
    Leave leave;
    bool leaverHears;
  };
  const Case cases[] = {
      {"collider disabled: both sides hear", Leave::DisableCollider, true},
      {"object deactivated: only the other side", Leave::DeactivateObject, false},
      {"object destroyed: only the other side", Leave::DestroyObject, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject& hero = Spawn("Hero", {0, 0});
    AddBody(hero, RigidbodyType2D::Dynamic);
    hero.AddComponent<CircleCollider2D>(0.5f);
    auto& heroLog = hero.AddComponent<ContactLog>();
    // The pickup is 0.5 away with radii adding up to 1, so both touch in the first step and the
    // stays have begun before it leaves.
    GameObject& pickup = Spawn("Pickup", {0.5f, 0});
    auto& trigger = AddTrigger<CircleCollider2D>(pickup, 0.5f);
    auto& pickupLog = pickup.AddComponent<ContactLog>();
    engine.StepFrames(3);
    ASSERT_THAT(heroLog.Runs(), ElementsAre("enter Pickup", "stay Pickup"));

    switch (c.leave) {
      case Leave::DisableCollider: trigger.SetEnabled(false); break;
      case Leave::DeactivateObject: pickup.SetActive(false); break;
      case Leave::DestroyObject: Destroy(pickup); break;
    }
    engine.Step();  // a destroyed object goes at the end of the frame
    EXPECT_THAT(heroLog.Runs(), ElementsAre("enter Pickup", "stay Pickup", "exit Pickup"));
    // After a destroy the pickup's log is gone along with its object and must not be read; the
    // hero's log alone tells that case.
    if (c.leave != Leave::DestroyObject) {
      const bool heard = pickupLog.Runs().back() == "exit Hero";
      EXPECT_EQ(heard, c.leaverHears);
    }
    engine.StepFrames(3);
    // The contact ends once: further steps without the pickup must not repeat the exit.
    EXPECT_EQ(heroLog.Count("exit Pickup"), 1);
  }
}

// Two bodies that reach the origin in the same step, from both sides, and pass through each other.
std::array<GameObject*, 2> SpawnConvergingPair() {
  // Needs the test's Engine to exist already, as a new one would reset the matrix. Both movers are
  // on layer 8, so ignoring that layer against itself lets them cross.
  Physics2D::IgnoreLayerCollision(8, 8);
  std::array<GameObject*, 2> movers{};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    // Side -1 gives a start at -2 with speed 6, side 1 the mirror image, so both cover 0.1 m a
    // step and arrive together.
    GameObject& mover = Spawn(i == 0 ? "Left" : "Right", {2 * side, 0}, 8);
    AddBody(mover, RigidbodyType2D::Dynamic, {-6 * side, 0});
    mover.AddComponent<CircleCollider2D>(0.5f);
    mover.AddComponent<ContactLog>();
    movers[static_cast<std::size_t>(i)] = &mover;
  }
  return movers;
}

// The object must still be alive and must have a ContactLog, since the result of the lookup is
// dereferenced unchecked.
ContactLog& LogOf(GameObject& object) { return *object.GetComponent<ContactLog>(); }

TEST(PhysicsCallbacks, DestroyingTheTriggerInItsOwnEnterCallback) {
  Engine engine;
  GameObject& chest = Spawn("Chest", {0, 0});
  AddTrigger<BoxCollider2D>(chest, Vector2{1, 1});
  auto& chestLog = chest.AddComponent<ContactLog>();
  std::vector<std::string> chestHeard;
  // The log is destroyed together with the chest, so its lines are copied to a vector that belongs
  // to the test.
  chestLog.copyTo = &chestHeard;
  chestLog.onTriggerEnter = [&](Collider2D&) { Destroy(chest); };
  const auto movers = SpawnConvergingPair();
  engine.StepFrames(60);

  // The first body to be reported breaks the chest; for the second, the chest is already on its way out.
  ASSERT_EQ(chestHeard.size(), 1u);
  // Which body is reported first is left open; the checks work out the order from what the chest
  // heard and pick the logs to match.
  const bool leftFirst = chestHeard[0] == "enter Left";
  // There is no stay in between: the chest goes at the end of the frame in which it was entered,
  // so the next thing heard is the exit.
  EXPECT_THAT(LogOf(*movers[leftFirst ? 0 : 1]).lines, ElementsAre("enter Chest", "exit Chest"));
  EXPECT_THAT(LogOf(*movers[leftFirst ? 1 : 0]).lines, IsEmpty());
  EXPECT_EQ(engine.scene().FindObject("Chest"), nullptr);
}

TEST(PhysicsCallbacks, TheOtherBodyTakenOutByACallbackMissesItsPendingEnter) {
  for (const bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    Engine engine;
    GameObject& zone = Spawn("Zone", {0, 0});
    AddTrigger<BoxCollider2D>(zone, Vector2{1, 1});
    auto& zoneLog = zone.AddComponent<ContactLog>();
    const auto movers = SpawnConvergingPair();
    // Whichever body the zone hears of first takes the other one out.
    zoneLog.onTriggerEnter = [&](Collider2D& first) {
      // The callback receives the collider it met, so comparing object addresses tells which of
      // the two movers is the other one.
      GameObject& other = &first.gameObject() == movers[0] ? *movers[1] : *movers[0];
      if (destroy) {
        Destroy(other);
      } else {
        other.SetActive(false);
      }
      zoneLog.onTriggerEnter = nullptr;
    };
    engine.StepFrames(60);

    ASSERT_FALSE(zoneLog.lines.empty());
    const bool leftFirst = zoneLog.lines[0] == "enter Left";
    const std::string survivor = leftFirst ? "Left" : "Right";
    // The zone must hear nothing of the body that was taken out, not even an exit, as its enter
    // was not delivered.
    EXPECT_THAT(zoneLog.Runs(), ElementsAre("enter " + survivor, "stay " + survivor, "exit " + survivor));
    EXPECT_THAT(LogOf(*movers[leftFirst ? 0 : 1]).Runs(), ElementsAre("enter Zone", "stay Zone", "exit Zone"));
    // A deactivated mover still has its log, which must be empty. A destroyed one no longer has a
    // log to read.
    if (!destroy) {
      EXPECT_THAT(LogOf(*movers[leftFirst ? 1 : 0]).lines, IsEmpty());
    }
  }
}

TEST(PhysicsCallbacks, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  class Throws : public Component {
    void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
  };
  Engine engine;
  GameObject& zone = Spawn("Zone", {0, 0});
  AddTrigger<CircleCollider2D>(zone, 0.5f);
  // Sits on the same object as the log, so both get the same enter. An exception that escaped the
  // delivery could keep the log from hearing it.
  zone.AddComponent<Throws>();
  auto& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& hero = Spawn("Hero", {0.5f, 0});
  AddBody(hero, RigidbodyType2D::Dynamic);
  hero.AddComponent<CircleCollider2D>(0.5f);
  // The overlap exists from the start: the first step gives the enter, which throws in one
  // component, and the second gives the stay.
  engine.StepFrames(2);
  const auto& entries = Debug::Entries();
  // The logged error must name the callback and carry the exception's own text, so that a reader
  // can find the source.
  const bool logged = std::any_of(entries.begin(), entries.end(), [](const LogEntry& e) {
    return e.level == LogLevel::Error && e.text.find("OnTriggerEnter2D") != std::string::npos &&
           e.text.find("boom") != std::string::npos;
  });
  EXPECT_TRUE(logged);
  EXPECT_THAT(zoneLog.Runs(), ElementsAre("enter Hero", "stay Hero"));
}

TEST(PhysicsBodies, MovePositionTouchesWhatLiesOnTheWayTeleportDoesNot) {
  enum class How { MoveWithWall, TeleportWithWall, MoveInTheOpen, SteerWithWall, TransformWithWall };
  struct Case {
    const char* name;
    How how;
    float expectedX;
    bool collides;
  };
  // The wall is centred at 0.75 and 0.5 wide, so its near face is at 0.5. The hero's radius of
  // 0.25 stops its centre at 0.25, while a jump past the wall ends at the requested 1.5.
  const Case cases[] = {
      {"MovePosition stops at the wall", How::MoveWithWall, 0.25f, true},
      {"SetPosition jumps over it", How::TeleportWithWall, 1.5f, false},
      {"MovePosition arrives in one step in the open", How::MoveInTheOpen, 1.5f, false},
      {"moving the object and its body to one place stops at the wall", How::SteerWithWall, 0.25f, true},
      {"moving the object alone jumps over it", How::TransformWithWall, 1.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject& hero = Spawn("Hero", {0, 0});
    Rigidbody2D& body = AddBody(hero, RigidbodyType2D::Dynamic, {0, 0.5f});
    body.SetLinearDamping(2.0f);
    hero.AddComponent<CircleCollider2D>(0.25f);
    auto& heroLog = hero.AddComponent<ContactLog>();
    if (c.how != How::MoveInTheOpen) Spawn("Wall", {0.75f, 0}).AddComponent<BoxCollider2D>(Vector2{0.5f, 4});
    engine.Step();
    // The target keeps the height reached after the first step, so the move asked for is purely
    // sideways.
    const float y = hero.transform().position().y;

    if (c.how == How::TeleportWithWall) {
      body.SetPosition({1.5f, y});
    } else if (c.how == How::TransformWithWall) {
      hero.transform().SetPosition({1.5f, y, 0});
    } else {
      // The object is put at the target before the body is told to move there. The sweep must
      // still start from the body's earlier place, or the wall would already lie behind it.
      if (c.how == How::SteerWithWall) hero.transform().SetPosition({1.5f, y, 0});
      body.MovePosition({1.5f, y});
    }
    const Vector2 velocityBefore = body.velocity();
    engine.Step();
    EXPECT_NEAR(hero.transform().position().x, c.expectedX, 0.03f);
    if (c.how != How::TeleportWithWall && c.how != How::TransformWithWall) {
      // The move's own velocity lasted that one step only.
      EXPECT_NEAR(body.velocity().x, velocityBefore.x, 1e-4f);
      // A damping of 2 takes about 0.016 off a speed near 0.5 in one step, far more than this
      // tolerance, so the step of a move must give the earlier velocity back undamped.
      EXPECT_NEAR(body.velocity().y, velocityBefore.y, 1e-4f);
    }
    engine.StepFrames(2);
    EXPECT_EQ(heroLog.Count("collide Wall"), c.collides ? 1 : 0);
  }
}

TEST(PhysicsBodies, FrozenBodyKeepsItsPlaceButStillTouches) {
  Engine engine;
  GameObject& hero = Spawn("Hero", {0, 0});
  Rigidbody2D& heroBody = AddBody(hero, RigidbodyType2D::Dynamic);
  // Replaces the rotation-only freeze that AddBody set, so the position is now locked as well.
  heroBody.SetConstraints(RigidbodyConstraints2D::FreezeAll);
  hero.AddComponent<CircleCollider2D>(0.5f);
  auto& heroLog = hero.AddComponent<ContactLog>();
  GameObject& enemy = Spawn("Enemy", {-2, 0});
  AddBody(enemy, RigidbodyType2D::Dynamic, {6, 0});
  enemy.AddComponent<CircleCollider2D>(0.5f);

  engine.StepFrames(30);
  heroBody.SetVelocity({3, 3});
  heroBody.MovePosition({5, 5});
  engine.StepFrames(10);
  // Compared exactly, without a tolerance: a frozen body must not creep under a push, a velocity
  // or a MovePosition.
  EXPECT_EQ(hero.transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(heroLog.Count("collide Enemy"), 1);
  // Touching circles of radius 0.5 stand 1 apart, so the enemy is held near -1, and -0.9 leaves
  // room for a slight overlap.
  EXPECT_LT(enemy.transform().position().x, -0.9f);

  heroBody.SetPosition({5, 5});  // a teleport still moves it
  // No step lies between the call and this check, so SetPosition has to update the transform at
  // once.
  EXPECT_EQ(hero.transform().position(), Vector3(5, 5, 0));
}

// A frozen crate stands like a wall against what walks into it, however heavy: the walker stops at its side
// instead of being let through a little every step. Once it thaws it is light again and is shoved along.
TEST(PhysicsBodies, AFrozenBodyHoldsOffAHeavyWalkerAndIsPushedOnceItThaws) {
  Engine engine;
  GameObject& crate = Spawn("Crate", {0, 0});
  Rigidbody2D& crateBody = AddBody(crate, RigidbodyType2D::Dynamic);
  crateBody.SetMass(1.0f);
  crateBody.SetConstraints(RigidbodyConstraints2D::FreezeAll);
  crate.AddComponent<BoxCollider2D>(Vector2{1.0f, 0.8f});
  GameObject& walker = Spawn("Walker", {-2, 0});
  Rigidbody2D& walkerBody = AddBody(walker, RigidbodyType2D::Dynamic);
  walkerBody.SetMass(200.0f);
  walkerBody.SetLinearDamping(40.0f);
  walker.AddComponent<CircleCollider2D>(0.3f);
  // Each frame asks for 3 / 60 = 0.05 m beyond where the walker really stands, so blocked steps do
  // not add up to a target far behind the crate. Object and body are both sent to the same place,
  // as in the steering case above.
  const auto walk = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      const Vector3 next = walker.transform().position() + Vector3{3.0f * Time::fixedDeltaTime, 0, 0};
      walker.transform().SetPosition(next);
      walkerBody.MovePosition(next.xy());
      engine.Step();
    }
  };
  walk(120);  // six units' worth of walking at a crate two units away
  EXPECT_EQ(crate.transform().position(), Vector3(0, 0, 0));
  EXPECT_NEAR(walker.transform().position().x, -0.8f, 0.02f);  // the crate's side less the walker's radius

  crateBody.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  // Thirty frames ask for 1.5 m, and the crate in front of the walker has to be pushed along for
  // more than 1 m of that.
  walk(30);
  EXPECT_GT(crate.transform().position().x, 1.0f);
  // However the frozen crate held off a walker 200 times its mass, its own mass must read 1 again
  // after the thaw.
  EXPECT_NEAR(crateBody.mass(), 1.0f, 1e-6f);
}

TEST(PhysicsStepping, FixedStepsFollowScaledTime) {
  struct Case {
    float timeScale;
    int frames;
    int64_t steps;
  };
  // Steps expected are frames times scale: 60 at 0.9 makes 54. In the last case 10 steps a frame
  // are wanted and 4 allowed, so 6 frames make 24.
  const Case cases[] = {
      {1.0f, 60, 60},  // one step a frame, exactly: float time must not drift into skipped or double steps
      {0.5f, 60, 30},
      {0.9f, 60, 54},  // slow motion: frames add up to whole steps though each is a rounded float
      {2.0f, 30, 60},
      {0.0f, 30, 0},  // paused
      {10.0f, 6, 24},  // at most four steps a frame; the rest is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    Engine engine;
    Time::SetTimeScale(c.timeScale);
    GameObject& mover = Spawn("Mover", {0, 0});
    AddBody(mover, RigidbodyType2D::Kinematic, {6, 0});
    engine.StepFrames(c.frames);
    EXPECT_EQ(engine.physics().stepCount(), c.steps);
    // A kinematic body at speed 6 moves 0.1 m per step, so its position confirms the step count
    // independently: 54 steps put it at 5.4.
    EXPECT_NEAR(mover.transform().position().x, 0.1f * static_cast<float>(c.steps), 1e-3f);
  }
}

}  // namespace
}  // namespace hb
