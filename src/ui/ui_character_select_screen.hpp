#pragma once
// The hero choice: one tile per hero, alternating between a tile with the picture on the left and one with it
// on the right. Tapping a tile spawns that hero and makes it the selected one. A new player goes from here
// straight into the first world; afterwards the screen leads back to the hero menu.
#include <functional>
#include <optional>
#include <vector>

#include "platform/component.hpp"
#include "platform/scene.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

class Character;
class GameObject;
class LevelController;
class PlayerSpawnController;
class Transform;
class UIImage;
class UIText;

// One hero's tile.
class UICharacterElement : public Component {
 public:
  GameObject* CharacterPreviewHolder = nullptr;  // receives the hero's preview
  UIText* CharacterName = nullptr;
  std::function<void()> onClick;
  Character* currentCharacter = nullptr;

  // Shows `character` on this tile; `onSelected` is called after a tap has spawned the hero.
  void SetUp(Character* character, std::function<void()> onSelected);
  // The tile's button: spawns the tile's hero, then calls onClick.
  void OnClick();
};

class UICharacterSelectScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UICharacterSelectScreen";

  // Set by the scene assembly.
  PlayerSpawnController* spawnController = nullptr;  // the heroes, in tile order
  LevelController* levelController = nullptr;        // the level controller in use when not set

  // Filled by Build: the drifting menu backdrop (its material scrolls with the screen manager), the tiles'
  // container and the two tile layouts (even tiles left, odd tiles right).
  UIImage* Background = nullptr;
  Transform* ElementHolder = nullptr;
  ObjectTemplate LeftElementTemplate;
  ObjectTemplate RightElementTemplate;

  // The screen's objects under `canvas`: the root "UICharacterSelectScreen" (hidden) with this component.
  static UICharacterSelectScreen& Build(Transform& canvas);
  // A tile layout: the root carries a UICharacterElement and a UIButton; the hero's picture is on the left or on
  // the right, its name on the other side.
  static ObjectTemplate ElementTemplate(bool pictureOnLeft);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  // Rebuilds the tiles "Hero0", "Hero1", ... from the heroes of the spawner.
  void SetUp();
  // A hero was chosen: back to the hero menu, or for a new player straight into the first world.
  void OnCharacterSelected();

  // The tiles of the last set-up, in hero order.
  std::vector<UICharacterElement*> Elements() const;

 private:
  std::vector<Ref<UICharacterElement>> elements_;
};

}  // namespace hb
