#pragma once
// The run as the level controller keeps it, for the hero's rules: the kills of a run advance the rank, and the
// game-over screen shows the run's figures. LevelController (in level/) registers itself; with none registered
// the hero reads an empty run.
#include "frame/class_state.hpp"
#include "frame/front.hpp"

namespace hb {

class LevelRun {
 public:
  // The front is empty in a fresh process.
  inline static const ClassState::Registration frontReset{"LevelRun", &Front<LevelRun>::Reset};

  // Seconds of game time on the run clock.
  virtual float RunTime() const = 0;
  virtual int EnemiesKilled() const = 0;
  // The world being played, 1-based; 0 when there are no worlds.
  virtual int WorldNumber() const = 0;
  // The best time of that world (0: never won, or no worlds).
  virtual float WorldBestTime() const = 0;

  static const LevelRun* Current() { return Front<LevelRun>::Get(); }

 protected:
  ~LevelRun() = default;
};

}  // namespace hb
