#pragma once
// A small scene that shows the engine at work until the game's own scene exists: a hero steered with
// W A S D pushing crates, a trigger zone that reports who enters and leaves, a spinning coin, a tween.
#include <memory>
#include <string>

#include "app/presenter.hpp"

namespace hb {
class Engine;
}

namespace hb::app {

class DemoScene : public Presenter {
 public:
  DemoScene();
  ~DemoScene() override;

  // Builds the scene; returns an error text, empty on success.
  std::string Build(Engine& engine);
  void Draw(RenderDevice& device) override;
  void AddToDump(nlohmann::json& state) const override;
  bool WantsQuit() const override;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace hb::app
