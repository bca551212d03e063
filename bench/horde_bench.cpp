// What a horde costs on top of Box2D itself: the shipped game in a run of World01, its crowd of the world's own
// enemy kind (the shipped body: the upright box, the visuals with their shadow, the animator, the star) pressing
// on the shipped hero, beside a raw Box2D world of the same crowd — the same bodies, boxes, offsets, masses,
// friction, damping, velocities and iterations, and the run's chests standing among them — steered the way the
// enemy controller steers: towards the hero, at most 1000 a frame on both sides, and where a push sends an enemy
// elsewhere (the axe's knock-back, a bounce off the hero, a slide along a chest) its raw copy goes the same way,
// taken over from the game's crowd between the timed frames, so that both crowds pack alike. Both are stepped in
// one loop, frame by frame, the side that goes first alternating, so the machine's drift falls on both alike;
// each case reports both times and their ratio from that one run.
//
// The crowd is tough and harmless (its kind's body and speed, no bite, hit points that never run out), so every
// measured frame has the same crowd, and no wave spawns beside it; the hero's own axe swings at it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_scene.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_controller.hpp"
#include "enemies/enemy_spawn_pattern_so.hpp"
#include "enemies/enemy_template_so.hpp"
#include "frame/class_state.hpp"
#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/clickable.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/paths.hpp"
#include "platform/physics_world.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/time.hpp"
#include "player/character.hpp"
#include "player/player_controller.hpp"
#include "player/player_spawn_controller.hpp"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define HB_HAVE_CALLGRIND 1
#endif

namespace hb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 300;    // long enough for the crowd to close on the hero and press
constexpr int kMeasuredFrames = 600;  // ten seconds of play, each side timed every frame
constexpr int kVelocityIterations = 8;  // the engine's own
constexpr int kPositionIterations = 3;
constexpr int kPackingLookEvery = 50;  // measured frames between looks at how many contacts touch

// The crowd's starting places: a sunflower spiral around the hero, denser than the boxes are wide, so it is
// pressing within the warm-up. The same every run.
std::vector<Vector3> CrowdPositions(int count, Vector2 around) {
  constexpr float kGoldenAngle = 2.39996323f;
  std::vector<Vector3> positions;
  positions.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float radius = 1.0f + 0.32f * std::sqrt(static_cast<float>(i));
    const float angle = kGoldenAngle * static_cast<float>(i);
    positions.push_back({around.x + radius * std::cos(angle), around.y + radius * std::sin(angle), 0.0f});
  }
  return positions;
}

// The shipped game, a new player's first hero in a run of World01, its waves held back.
class GameRun {
 public:
  std::string Start() {
    Paths::SetContentDir("data");
    engine_ = std::make_unique<Engine>(1);
    if (std::string error = game_.Build(*engine_); !error.empty()) return error;
    engine_->Step();  // the hero choice of a new player comes up; the first hero starts World01
    for (GameObject* tile : engine_->scene().FindAllByPath("UICharacterSelectScreen/Hero0")) {
      if (Clickable* button = tile->GetComponent<Clickable>()) button->PerformClick();
    }
    engine_->Step();
    LevelSO* world = LevelController::Instance ? LevelController::Instance->CurrentLevel() : nullptr;
    if (!world || world->LevelSpawnPatterns.empty() || world->LevelSpawnPatterns.front()->Enemies.empty()) {
      return "no run of World01 with an enemy kind";
    }
    const EnemyTemplateSO& shipped = *world->LevelSpawnPatterns.front()->Enemies.front();
    crowdKind_.EnemyBody = shipped.EnemyBody;
    crowdKind_.Speed = shipped.Speed;
    crowdKind_.Attack = 0.0f;
    crowdKind_.MaxHP = 1000000000;
    // Only the crowd placed here: the run's waves are emptied and the controller starts the run over.
    world->LevelSpawnPatterns.clear();
    EnemyController::Instance->OnLevelStart();
    EnemyController::Instance->maxEnemyDistance = 50.0f;  // nobody is sent back round the hero
    return {};
  }

  std::string AddSkills() {
    for (const char* skill : {"FlyingHatchet", "FlyingPizza", "GoodLight", "ShibaInu"}) {
      for (int level = 0; level < 5; ++level) {
        if (const auto failed = game_.RunCommand({"skill", skill}); failed && !failed->empty()) return *failed;
        for (int i = 0; i < 15; ++i) engine_->Step();  // a quarter of a second: past the double-tap guard
      }
    }
    return {};
  }

  void SpawnCrowd(int count) {
    for (const Vector3 position : CrowdPositions(count, HeroBody().position())) {
      EnemyController::Instance->SpawnEnemy(&crowdKind_, position, 1);
    }
  }

  Rigidbody2D& HeroBody() const { return *PlayerSpawnController::SpawnedCharacter->gameObject().GetComponent<Rigidbody2D>(); }
  float CrowdSpeed() const { return crowdKind_.Speed * EnemyController::Instance->enemyBaseSpeed; }
  Engine& engine() { return *engine_; }
  int EnemyCount() const { return EnemyController::enemies ? static_cast<int>(EnemyController::enemies->size()) : 0; }

  ~GameRun() {
    engine_.reset();
    ClassState::ResetAll();
  }

 private:
  app::GameScene game_;
  EnemyTemplateSO crowdKind_{"Crowd"};
  std::unique_ptr<Engine> engine_;  // after the scene and the crowd's kind: it goes first
};

// A raw Box2D world holding a copy of the game's crowd, made from the game's own bodies as they stand.
class RawCrowd {
 public:
  RawCrowd(GameRun& game, float speed) : speed_(speed) {
    world_.SetAllowSleeping(false);
    const Rigidbody2D& heroBody = game.HeroBody();
    const auto* heroShape = heroBody.gameObject().GetComponent<CircleCollider2D>();
    hero_ = AddBody(heroBody);
    b2CircleShape circle;
    circle.m_radius = heroShape->radius();
    circle.m_p = {heroShape->offset().x, heroShape->offset().y};
    AddFixture(*hero_, circle, heroBody.mass());
    for (Enemy* enemy : *EnemyController::enemies) {
      const Rigidbody2D* body = enemy->gameObject().GetComponent<Rigidbody2D>();
      const auto* box = enemy->gameObject().GetComponent<BoxCollider2D>();
      if (enemy->IsAlly() || !body || !box) continue;  // the dog runs its own errands
      b2Body* raw = AddBody(*body);
      AddBox(*raw, *box, body->mass());
      crowd_.push_back(raw);
      enemies_.push_back(enemy);
    }
    AddObstacles(game, heroBody);
  }

  float lastStepMilliseconds() const { return world_.GetProfile().step; }

  PhysicsWorld::Census census() const { return PhysicsWorld::CensusOf(world_); }

  // Takes over, from the game's crowd as the game's last frame left it, which of the steered enemies a push
  // sends elsewhere for their next step (the hero's axe knocks them back, they bounce off the hero, they slide
  // along a chest), so that the same enemies go the same ways on both sides. Outside the timed frames.
  void TakeSteering() {
    const std::size_t steered = std::min<std::size_t>(crowd_.size(), EnemyController::kMaxMovedPerFrame);
    pushed_.assign(steered, std::nullopt);
    for (std::size_t i = 0; i < steered; ++i) {
      if (const std::optional<Vector3> way = enemies_[i]->MoveOverride()) pushed_[i] = b2Vec2{way->x, way->y};
    }
  }

  // One frame as the game's: the hero stands (no stick held), the first 1000 of the crowd head for it at their
  // speed (or go where a push sends them), then as many fixed steps as the game took this frame.
  void Frame(int64_t steps) {
    hero_->SetLinearVelocity(b2Vec2_zero);
    const b2Vec2 target = hero_->GetPosition();
    const std::size_t steered = std::min<std::size_t>(crowd_.size(), EnemyController::kMaxMovedPerFrame);
    for (std::size_t i = 0; i < steered; ++i) {
      if (i < pushed_.size() && pushed_[i]) {
        crowd_[i]->SetLinearVelocity(speed_ * *pushed_[i]);
        continue;
      }
      b2Vec2 toward = target - crowd_[i]->GetPosition();
      toward.Normalize();
      crowd_[i]->SetLinearVelocity(speed_ * toward);
    }
    for (int64_t s = 0; s < steps; ++s) world_.Step(Time::fixedDeltaTime, kVelocityIterations, kPositionIterations);
  }

 private:
  // What else stands solid in the run (World01's chests): frozen, so bare Box2D's copy is a static body.
  void AddObstacles(GameRun& game, const Rigidbody2D& heroBody) {
    for (Rigidbody2D* body : game.engine().scene().FindComponents<Rigidbody2D>()) {
      GameObject& object = body->gameObject();
      if (body == &heroBody || object.GetComponent<Enemy>() || !object.activeInHierarchy() ||
          body->bodyType() != RigidbodyType2D::Dynamic) {
        continue;
      }
      const auto* box = object.GetComponent<BoxCollider2D>();
      if (!box || box->isTrigger()) continue;
      const bool frozen = body->constraints() == RigidbodyConstraints2D::FreezeAll;
      AddBox(*AddBody(*body, frozen ? b2_staticBody : b2_dynamicBody), *box, body->mass());
    }
  }

  b2Body* AddBody(const Rigidbody2D& body, b2BodyType type = b2_dynamicBody) {
    b2BodyDef def;
    def.type = type;
    def.position = {body.position().x, body.position().y};
    def.fixedRotation = true;
    def.linearDamping = body.linearDamping();
    return world_.CreateBody(&def);
  }

  static void AddBox(b2Body& body, const BoxCollider2D& box, float mass) {
    b2PolygonShape shape;
    shape.SetAsBox(box.size().x * 0.5f, box.size().y * 0.5f, {box.offset().x, box.offset().y}, 0.0f);
    AddFixture(body, shape, mass);
  }

  static void AddFixture(b2Body& body, const b2Shape& shape, float mass) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = 0.0f;  // the engine's: seen from above nothing rests on anything
    body.CreateFixture(&def);
    if (body.GetType() != b2_dynamicBody) return;
    b2MassData data;
    body.GetMassData(&data);
    const float ratio = data.mass > 0.0f ? mass / data.mass : 0.0f;
    data.mass = mass;
    data.I *= ratio;
    body.SetMassData(&data);
  }

  b2World world_{b2Vec2_zero};
  b2Body* hero_ = nullptr;
  std::vector<b2Body*> crowd_;
  std::vector<const Enemy*> enemies_;  // the game's enemy each body of the crowd copies
  std::vector<std::optional<b2Vec2>> pushed_;  // where a push sends each steered one: way times speed multiplier
  float speed_;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Starts or stops callgrind's collection; nothing outside callgrind.
void ProfileToggle() {
#ifdef HB_HAVE_CALLGRIND
  CALLGRIND_TOGGLE_COLLECT;
#endif
}

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Runs both sides in one loop, alternating which goes first, and reports both times and their ratio from that one
// run. The order G R | R G | G R | R G ... puts every frame of each side in one of two cache states:
//   - back to back: right after a frame of its own side (G after G, R after R), as a game's loop runs;
//   - after the other: right after a frame of the other side, which has pushed much of its data out of the cache.
// A frame is only ever compared with the other side's frame in the same state, taken a frame or two beside it:
// the back-to-back pairs (G of an even frame with R of the next) and the after-the-other pairs (G of an odd frame
// with R of the next). The medians of the pairs' ratios in each state stand for the run, so a frame the machine
// spent elsewhere (a shared machine's other work) moves nothing, and `ratio` is their geometric mean. Pairing a
// frame in one state with one in the other would compare a warm cache with a cold one: those ratios fall in two
// clusters a long way apart, and their median jumps between the clusters from one run to the next.
//
// Under callgrind, HB_BENCH_PROFILE_SIDE=game or raw (with --collect-atstart=no) collects one side's frames only.
void RunPaired(benchmark::State& state, GameRun& game, int count) {
  game.SpawnCrowd(count);
  RawCrowd raw(game, game.CrowdSpeed());
  Engine& engine = game.engine();
  const auto gameFrame = [&engine] {
    const int64_t before = engine.physics().stepCount();
    engine.Step();
    return engine.physics().stepCount() - before;
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    const int64_t steps = gameFrame();
    raw.TakeSteering();
    raw.Frame(steps);
  }

  const char* profiled = std::getenv("HB_BENCH_PROFILE_SIDE");
  const bool profileGame = profiled && std::string(profiled) == "game";
  const bool profileRaw = profiled && std::string(profiled) == "raw";
  std::vector<double> gameTimes, rawTimes, gameSteps, rawSteps;
  double gameTouching = 0.0, rawTouching = 0.0;
  int packingLooks = 0;
  int64_t frame = 0;
  for (auto _ : state) {
    Clock::duration gameTime{}, rawTime{};
    const auto timeGame = [&] {
      if (profileGame) ProfileToggle();
      const Clock::time_point begin = Clock::now();
      const int64_t steps = gameFrame();
      gameTime = Clock::now() - begin;
      if (profileGame) ProfileToggle();
      raw.TakeSteering();  // untimed: what the game's frame decided, for the raw side's next frame
      return steps;
    };
    const auto timeRaw = [&](int64_t steps) {
      if (profileRaw) ProfileToggle();
      const Clock::time_point begin = Clock::now();
      raw.Frame(steps);
      rawTime = Clock::now() - begin;
      if (profileRaw) ProfileToggle();
    };
    if (frame++ % 2 == 0) {
      timeRaw(timeGame());
    } else {
      // The raw side goes first with the game's usual one step (fixed 1/60 frames make exactly one).
      timeRaw(1);
      timeGame();
    }
    // How tightly each crowd packs, looked at now and then: a crowd breathes as the axe knocks it back, so one
    // look at the end would say little. Between the timed frames, and rarely enough to leave the medians alone.
    if (frame % kPackingLookEvery == 0) {
      gameTouching += engine.physics().census().touching;
      rawTouching += raw.census().touching;
      ++packingLooks;
    }
    gameTimes.push_back(Microseconds(gameTime));
    rawTimes.push_back(Microseconds(rawTime));
    gameSteps.push_back(1000.0 * engine.physics().lastBox2DStepMilliseconds());
    rawSteps.push_back(1000.0 * raw.lastStepMilliseconds());
  }
  // Frame i is back to back for the game when i is even (it follows the game frame of i - 1), for the raw world
  // when i is odd. The first frame of all followed the warm-up's raw frame, so the pairs start at frame 2.
  struct Situation {
    std::vector<double> game, raw, gameBox2D, rawBox2D, ratios, box2dRatios;
  };
  Situation backToBack, afterOther;
  for (std::size_t g = 2; g + 1 < gameTimes.size(); ++g) {
    Situation& in = g % 2 == 0 ? backToBack : afterOther;
    const std::size_t r = g + 1;  // the raw frame in the same state, right beside it
    in.game.push_back(gameTimes[g]);
    in.raw.push_back(rawTimes[r]);
    in.gameBox2D.push_back(gameSteps[g]);
    in.rawBox2D.push_back(rawSteps[r]);
    if (rawTimes[r] > 0.0) in.ratios.push_back(gameTimes[g] / rawTimes[r]);
    if (rawSteps[r] > 0.0) in.box2dRatios.push_back(gameSteps[g] / rawSteps[r]);
  }
  const double hot = Median(backToBack.ratios), cold = Median(afterOther.ratios);
  state.counters["ratio"] = std::sqrt(hot * cold);
  state.counters["ratio_back_to_back"] = hot;
  state.counters["ratio_after_other"] = cold;
  state.counters["game_us"] = Median(backToBack.game);
  state.counters["raw_us"] = Median(backToBack.raw);
  state.counters["game_after_other_us"] = Median(afterOther.game);
  state.counters["raw_after_other_us"] = Median(afterOther.raw);
  // Box2D's own step on each side (its profile), back to back: the rest of game_us is the game's frame around it.
  state.counters["game_box2d_us"] = Median(backToBack.gameBox2D);
  state.counters["raw_box2d_us"] = Median(backToBack.rawBox2D);
  state.counters["box2d_ratio"] =
      std::sqrt(Median(backToBack.box2dRatios) * Median(afterOther.box2dRatios));
  state.counters["enemies"] = game.EnemyCount();
  // What each world holds at the end: the game's extra shapes are its triggers (the hero's zones, the weapons).
  const PhysicsWorld::Census gameWorld = engine.physics().census(), rawWorld = raw.census();
  state.counters["game_bodies"] = gameWorld.bodies;
  state.counters["raw_bodies"] = rawWorld.bodies;
  state.counters["game_shapes"] = gameWorld.shapes;
  state.counters["raw_shapes"] = rawWorld.shapes;
  state.counters["game_contacts"] = gameWorld.contacts;
  state.counters["raw_contacts"] = rawWorld.contacts;
  state.counters["game_touching"] = gameWorld.touching;
  state.counters["raw_touching"] = rawWorld.touching;
  // The mean of the looks during the measured frames; the game's count includes its triggers' touches.
  state.counters["game_touching_mean"] = packingLooks > 0 ? gameTouching / packingLooks : 0.0;
  state.counters["raw_touching_mean"] = packingLooks > 0 ? rawTouching / packingLooks : 0.0;
  state.counters["game_sensor_contacts"] = gameWorld.sensorContacts;
  state.counters["raw_sensor_contacts"] = rawWorld.sensorContacts;
  state.counters["game_points"] = gameWorld.points;
  state.counters["raw_points"] = rawWorld.points;
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_HordeFrameVsRawWorld(benchmark::State& state) {
  GameRun game;
  if (const std::string error = game.Start(); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  RunPaired(state, game, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_HordeFrameVsRawWorld)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The same with every weapon at level 5 (the axe, five hatchets a volley, five pizzas, the aura, the dog),
// hitting the crowd all the measured frames long.
void BM_AllWeaponsFrameVsRawWorld(benchmark::State& state) {
  GameRun game;
  std::string error = game.Start();
  if (error.empty()) error = game.AddSkills();
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  RunPaired(state, game, static_cast<int>(state.range(0)));
  state.counters["hatchets"] = PlayerController::FlyingHatchets.GetValue();
  state.counters["pizzas"] = PlayerController::FlyingPizza.GetValue();
}
BENCHMARK(BM_AllWeaponsFrameVsRawWorld)
    ->Arg(1000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace hb
