// What the horde costs on top of the physics: one frame of a run whose enemies crowd the hero (the enemy
// controller steering them, Box2D pushing them apart), beside a bare physics step of the same bodies in the
// same crowd, each steered only by a velocity towards the hero. The horde's frame reports both and their
// ratio; the goal is a game frame of at most 1.25 bare steps at 1000 enemies.
//
// The whole game's frame with every weapon out (the axe, five hatchets a volley, five pizzas, the aura and the
// dog) is measured the same way against the same crowd, in the real scene built from the shipped data; its
// crowd cannot die, so the weapons keep hitting all the measured frames long.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/game_scene.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemy_controller.hpp"
#include "enemies/enemy_template_so.hpp"
#include "frame/class_state.hpp"
#include "frame/event_channels.hpp"
#include "frame/layers.hpp"
#include "level/camera_controller.hpp"
#include "level/level_controller.hpp"
#include "platform/clickable.hpp"
#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/paths.hpp"
#include "platform/time.hpp"
#include "platform/rigidbody_2d.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"
#include "player/player_controller.hpp"
#include "player/player_movement_controller.hpp"
#include "presentation/animation_controller.hpp"
#include "presentation/frame_animation_so.hpp"

namespace hb {


namespace {

constexpr Vector2 kEnemySize{0.5f, 0.5f};
constexpr float kEnemySpeed = 2.0f;  // times the controller's base speed of 0.5: one unit a second
constexpr int kWarmUpFrames = 300;   // long enough for the crowd to close on the hero and press
// Both runs measure the same stretch of the same crowd's life, frame for frame.
constexpr int kMeasuredFrames = 240;

// Bare-step time per frame by enemy count, filled by the bare benchmark (which runs first).
std::map<int64_t, double>& BareMicroseconds() {
  static std::map<int64_t, double> measured;
  return measured;
}

// The crowd's starting places: a sunflower spiral around the hero, denser than the boxes are wide, so it is
// pressing within the warm-up. The same every run.
std::vector<Vector3> CrowdPositions(int count) {
  constexpr float kGoldenAngle = 2.39996323f;
  std::vector<Vector3> positions;
  positions.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float radius = 1.0f + 0.32f * std::sqrt(static_cast<float>(i));
    const float angle = kGoldenAngle * static_cast<float>(i);
    positions.push_back({radius * std::cos(angle), radius * std::sin(angle), 0.0f});
  }
  return positions;
}

// The hero stands its ground: heavy enough that the crowd presses on it rather than carrying it off.
void SpawnHero() {
  GameObject& hero = CreateObject("Hero");
  hero.tag = kPlayerTag;
  Rigidbody2D& body = hero.AddComponent<Rigidbody2D>();
  body.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  body.SetMass(50.0f);
  hero.AddComponent<BoxCollider2D>(kEnemySize);
  PlayerMovementController::PlayerPosition = {};
}

template <class Frame>
double MicrosecondsPerFrame(benchmark::State& state, Frame frame) {
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) frame();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
  return state.iterations() > 0 ? spent.count() / static_cast<double>(state.iterations()) : 0.0;
}

// A game frame's time beside the bare step of the same crowd, and their ratio.
void ReportAgainstBareStep(benchmark::State& state, double perFrame) {
  state.counters["frame_us"] = perFrame;
  const auto bare = BareMicroseconds().find(state.range(0));
  if (bare != BareMicroseconds().end() && bare->second > 0.0) {
    state.counters["bare_us"] = bare->second;
    state.counters["ratio"] = perFrame / bare->second;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareCrowdStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine(1);
  SpawnHero();
  std::vector<Rigidbody2D*> bodies;
  for (const Vector3 position : CrowdPositions(count)) {
    GameObject& enemy = CreateObject("Enemy");
    enemy.transform().SetPosition(position);
    Rigidbody2D& body = enemy.AddComponent<Rigidbody2D>();
    body.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    enemy.AddComponent<BoxCollider2D>(kEnemySize);
    bodies.push_back(&body);
  }
  const float speed = kEnemySpeed * 0.5f;
  const auto frame = [&] {
    for (Rigidbody2D* body : bodies) body->SetVelocity((Vector2{} - body->position()).Normalized() * speed);
    engine.Step();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();

  const double perFrame = MicrosecondsPerFrame(state, frame);
  BareMicroseconds()[state.range(0)] = perFrame;
  state.counters["frame_us"] = perFrame;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareCrowdStep)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// The animations every enemy template carries, on one sprite.
struct Animations {
  Sprite sprite;
  FrameAnimationSO loop{"loop", {&sprite, &sprite}, 8.0f, true};
  FrameAnimationSO once{"once", {&sprite, &sprite, &sprite, &sprite}, 8.0f, false};
};

ObjectTemplate EnemyBody(const Animations& animations) {
  return {"Enemy", [&animations](GameObject& root) {
            root.tag = kEnemyTag;
            Enemy& enemy = root.AddComponent<Enemy>();
            root.AddComponent<Rigidbody2D>();
            root.AddComponent<BoxCollider2D>(kEnemySize);
            GameObject& visuals = CreateObject("Visuals", &root.transform());
            SpriteRenderer& renderer = visuals.AddComponent<SpriteRenderer>();
            AnimationController& animator = root.AddComponent<AnimationController>();
            const auto setup = [&renderer](const FrameAnimationSO& sequence) {
              AnimationSetup built;
              built._animationSetups.push_back({&renderer, &sequence});
              return built;
            };
            animator._animations["Movement"] = setup(animations.loop);
            animator._animations["Idle"] = setup(animations.loop);
            animator._animations["Damaged"] = setup(animations.once);
            animator._animations["Death"] = setup(animations.once);
            enemy.myAnimator = &animator;
            enemy.enemyVisualsObject = &visuals;
          }};
}

void BM_HordeFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ClassState::ResetAll();
  // Records outlive the engine, as assets outlive the scene.
  const Animations animations;
  EnemyTemplateSO grunt("Grunt");
  grunt.EnemyBody = EnemyBody(animations);
  grunt.Speed = kEnemySpeed;
  grunt.Attack = 1.0f;
  grunt.MaxHP = 10;
  IntEventChannelSO playerDamaged("PlayerDamaged");
  EnemyEventChannelSO enemyDied("EnemyDied");
  {
    Engine engine(1);
    SpawnHero();
    GameObject& holder = CreateObject("EnemyHolder");
    EnemyController& controller = CreateObject("EnemyController").AddComponent<EnemyController>();
    controller.enemyHolder = &holder.transform();
    controller.PlayerDamagedEvent = &playerDamaged;
    controller.EnemyDiedEvent = &enemyDied;
    controller.maxEnemyDistance = 50.0f;  // the whole crowd stays, so it stays the bare step's crowd
    // No world is running, so no wave spawns: the crowd is the one placed here.
    LevelController::LevelRunning = true;
    engine.Step();
    for (const Vector3 position : CrowdPositions(count)) controller.SpawnEnemy(&grunt, position, 1);
    const auto frame = [&engine] { engine.Step(); };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();

    ReportAgainstBareStep(state, MicrosecondsPerFrame(state, frame));
  }
  ClassState::ResetAll();
}
BENCHMARK(BM_HordeFrame)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_AllWeaponsFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Animations animations;
  EnemyTemplateSO wall("Wall");  // tough and harmless: the crowd stays whole and the hero stays up
  wall.EnemyBody = EnemyBody(animations);
  wall.Speed = kEnemySpeed;
  wall.Attack = 0.0f;
  wall.MaxHP = 1000000000;
  {
    Paths::SetContentDir("data");
    app::GameScene game;
    Engine engine(1);
    const std::string error = game.Build(engine);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine.Step();  // the hero choice of a new player comes up; the first hero starts World01
    for (GameObject* tile : engine.scene().FindAllByPath("UICharacterSelectScreen/Hero0")) {
      if (Clickable* button = tile->GetComponent<Clickable>()) button->PerformClick();
    }
    engine.Step();
    EnemyController::Instance->maxEnemyDistance = 50.0f;
    for (const Vector3 position : CrowdPositions(count)) EnemyController::Instance->SpawnEnemy(&wall, position, 1);
    for (const char* skill : {"FlyingHatchet", "FlyingPizza", "GoodLight", "ShibaInu"}) {
      for (int level = 0; level < 5; ++level) {
        if (const auto failed = game.RunCommand({"skill", skill}); failed && !failed->empty()) {
          state.SkipWithError(failed->c_str());
          return;
        }
        for (int i = 0; i < 15; ++i) engine.Step();  // a quarter of a second: past the double-tap guard
      }
    }
    const auto frame = [&engine] { engine.Step(); };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();

    ReportAgainstBareStep(state, MicrosecondsPerFrame(state, frame));
    state.counters["enemies"] = static_cast<double>(EnemyController::enemies ? EnemyController::enemies->size() : 0);
    state.counters["hatchets"] = PlayerController::FlyingHatchets.GetValue();
    state.counters["pizzas"] = PlayerController::FlyingPizza.GetValue();
    state.counters["light"] = PlayerController::GoodLight.GetValue();
  }
  ClassState::ResetAll();
}
BENCHMARK(BM_AllWeaponsFrame)->Arg(1000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hb
