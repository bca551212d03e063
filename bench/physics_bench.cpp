// Physics cost of a crowded wave: enemies steering onto the hero every frame, pressing against each other,
// and the hero's weapons asking what is in reach.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "platform/collider_2d.hpp"
#include "platform/engine.hpp"
#include "platform/physics_2d.hpp"
#include "platform/rigidbody_2d.hpp"

namespace hb {
namespace {

// Heads for a point at a fixed speed, as an enemy heads for the hero.
class Chase : public Component {
 public:
  Chase(Rigidbody2D& body, Vector2 target) : body_(&body), target_(target) {}
  void Update() override { body_->SetVelocity((target_ - body_->position()).Normalized() * 3.0f); }

 private:
  Rigidbody2D* body_;
  Vector2 target_;
};

// `count` enemies spread over a disc around the hero (a sunflower spiral, the same every run), plus the
// hero with a pickup zone. Returns after the crowd has had a second to close in.
void SpawnWave(Engine& engine, int count) {
  GameObject& hero = CreateObject("Hero");
  auto& heroBody = hero.AddComponent<Rigidbody2D>();
  heroBody.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  heroBody.SetMass(50.0f);
  hero.AddComponent<CircleCollider2D>(0.5f);
  GameObject& magnet = CreateObject("Magnet", &hero.transform());
  magnet.AddComponent<CircleCollider2D>(2.0f).SetTrigger(true);

  constexpr float kGoldenAngle = 2.39996323f;
  for (int i = 0; i < count; ++i) {
    const float radius = 4.0f + 0.35f * std::sqrt(static_cast<float>(i)) * 2.0f;
    const float angle = kGoldenAngle * static_cast<float>(i);
    GameObject& enemy = CreateObject("Enemy");
    enemy.layer = 8;
    enemy.transform().SetPosition({radius * std::cos(angle), radius * std::sin(angle), 0});
    auto& body = enemy.AddComponent<Rigidbody2D>();
    body.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    enemy.AddComponent<CircleCollider2D>(0.3f);
    enemy.AddComponent<Chase>(body, Vector2{0, 0});
  }
  engine.StepFrames(60);
}

void BM_WaveFrame(benchmark::State& state) {
  Engine engine(1);
  SpawnWave(engine, static_cast<int>(state.range(0)));
  const ContactFilter2D enemies = ContactFilter2D::Layers(1u << 8, false);
  std::array<Collider2D*, 64> found{};
  for (auto _ : state) {
    engine.Step();
    // Eight weapon hits around the hero, as a frame of a busy fight asks.
    int hits = 0;
    for (int q = 0; q < 8; ++q) {
      const float angle = 0.785f * static_cast<float>(q);
      hits += Physics2D::OverlapCircle({1.5f * std::cos(angle), 1.5f * std::sin(angle)}, 1.0f, enemies, found);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WaveFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// One query on its own: most of a query's cost when nothing moved is bringing the world up to date.
void BM_OverlapCircle(benchmark::State& state) {
  Engine engine(1);
  SpawnWave(engine, static_cast<int>(state.range(0)));
  const ContactFilter2D enemies = ContactFilter2D::Layers(1u << 8, false);
  std::array<Collider2D*, 64> found{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics2D::OverlapCircle({1.5f, 0.0f}, 1.0f, enemies, found));
  }
}
BENCHMARK(BM_OverlapCircle)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hb
