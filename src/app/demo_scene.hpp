#pragma once
// A small scene that shows the engine at work until the game's own scene exists: a hero steered with
// W A S D pushing crates, a trigger zone that reports who enters and leaves, a spinning coin, a tween.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace hb {
class Engine;
}

namespace hb::app {

class DemoScene {
 public:
  DemoScene();
  ~DemoScene();

  // Builds the scene; returns an error text, empty on success.
  std::string Build(Engine& engine);
  void AddToDump(nlohmann::json& state) const;
  std::string Screenshot(const std::string& path);
  int RunWindow(Engine& engine);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace hb::app
