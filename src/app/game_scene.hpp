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
  void AfterFrame() override;
  void OnQuit() override;
  bool WantsQuit() const override;
  // Tears the scene down and assembles it again from the data files, as a fresh start of the game does (after a
  // reset of the progress); returns an error text, empty on success.
  std::string Reload();
  // The scene's channels, to see who listens to them.
  const GameChannels& Channels() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  Engine* engine_ = nullptr;
  static void AddProgressToDump(const Parts& parts, nlohmann::json& state);
  static void AddShopToDump(const Parts& parts, nlohmann::json& state);
};

}  // namespace hb::app
