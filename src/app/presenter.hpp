#pragma once
// What a running scene offers the window, the harness and screenshots: how to draw a frame and what to dump.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hb {
class RenderDevice;
}

namespace hb::app {

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void Draw(RenderDevice& device) = 0;
  virtual void AddToDump(nlohmann::json& state) const = 0;
  // A key the window lets through to the scene (the engine demo quits on Escape).
  virtual bool WantsQuit() const { return false; }
  // A harness command of this scene: nothing when `words` is not one of them, else an error (empty: done).
  virtual std::optional<std::string> RunCommand(const std::vector<std::string>& /*words*/) { return std::nullopt; }
  // After every frame, between two frames: where the scene may be loaded again.
  virtual void AfterFrame() {}
  // The game is about to end (the window closed, the player left, the script quit or ended): keep what must
  // outlive it.
  virtual void OnQuit() {}
};

}  // namespace hb::app
