#pragma once
// The game's one scene: every controller, the channels between them, the worlds, waves, enemies and
// heroes loaded from the content folder, and the first run started as a new player's hero choice does.
#include <memory>
#include <string>

#include "app/presenter.hpp"

namespace hb {
class Engine;
struct GameChannels;
}

namespace hb::app {

class GameScene : public Presenter {
 public:
  GameScene();
  ~GameScene() override;

  // Loads the content and assembles the scene; returns an error text, empty on success.
  std::string Build(Engine& engine);
  void Draw(RenderDevice& device) override;
  void AddToDump(nlohmann::json& state) const override;
  std::optional<std::string> RunCommand(const std::vector<std::string>& words) override;
  // The scene's channels, to see who listens to them.
  const GameChannels& Channels() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace hb::app
