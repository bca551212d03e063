// How much one frame of the engine costs for a crowded scene, and the hot small paths of the game.
#include <benchmark/benchmark.h>

#include "frame/event_channels.hpp"
#include "platform/engine.hpp"
#include "player/float_player_statistic.hpp"

namespace hb {
namespace {

// Reads and writes its transform on every update, so the frame benchmark measures some component
// work besides the engine's own loop.
struct Mover : Component {
  void Update() override {
    Vector3 p = transform().position();
    p.x += 0.01f;
    transform().SetPosition(p);
  }
};

void FrameWithManyComponents(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) CreateObject("Enemy").AddComponent<Mover>();
  for (auto _ : state) engine.Step();
  // Counts one item per mover per step: 50 iterations with 1000 movers give 50,000 items, so
  // throughput compares across the three scene sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithManyComponents)->Arg(100)->Arg(1000)->Arg(5000);

struct Listener : Object {
  int heard = 0;
  void OnMoved(Vector3) { ++heard; }
};

void RaiseToTenListeners(benchmark::State& state) {
  Vector3EventChannelSO channel("PlayerMoved");
  // Held by pointer because the channel is given raw addresses, which must stay valid while the
  // vector grows.
  std::vector<std::unique_ptr<Listener>> listeners;
  for (int i = 0; i < 10; ++i) {
    listeners.push_back(std::make_unique<Listener>());
    channel.OnEventRaised.Add(listeners.back().get(), &Listener::OnMoved);
  }
  for (auto _ : state) channel.RaiseEvent({1, 2, 0});
  benchmark::DoNotOptimize(listeners[0]->heard);
}
BENCHMARK(RaiseToTenListeners);

void CachedStatisticRead(benchmark::State& state) {
  FloatPlayerStatistic attack("Attack", 5);
  // Added before timing starts; the loop then only reads, with no modifier changing between reads.
  attack.AddModifier(Modifier("Items", "Items", ModifierType::Additive, 3));
  for (auto _ : state) benchmark::DoNotOptimize(attack.GetValue());
}
BENCHMARK(CachedStatisticRead);

}  // namespace
}  // namespace hb
