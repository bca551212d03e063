#pragma once
// A small game for the screens' tests: the hero's run (from the hero tests) with three heroes, three worlds with
// icons and previews, the level controller, the audio, the game controller, the screen manager and a canvas.
// Screens that are not under test are stand-ins that note when they are shown and hidden.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/game_controller.hpp"
#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/game_object.hpp"
#include "platform/image.hpp"
#include "platform/localization.hpp"
#include "platform/scene.hpp"
#include "platform/sprite.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/ui_system.hpp"
#include "player/hero_fixture.hpp"
#include "presentation/animation_ui_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "skills/weapons_controller.hpp"
#include "support/recorder.hpp"
#include "ui/ui_controller.hpp"

namespace hb::test {

// Notes "<name>.Show" and "<name>.Hide" and shows or hides its object like a real screen.
class StandInScreen : public UIScreen {
 public:
  StandInScreen(Journal& journal, std::string screenName) : journal_(&journal), name_(std::move(screenName)) {}
  void ShowScreen(const std::optional<ScreenParameters>&) override {
    journal_->Add(name_ + ".Show");
    gameObject().SetActive(true);
  }
  void HideScreen() override {
    journal_->Add(name_ + ".Hide");
    gameObject().SetActive(false);
  }

 private:
  Journal* journal_;
  std::string name_;
};

class ScreenTest : public HeroTest {
 protected:
  static constexpr float kVictoryTime = 100.0f;

  void SetUp() override {
    HeroTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      const std::string id = "World0" + std::to_string(i + 1);
      auto world = std::make_unique<LevelSO>(id);
      world->LevelID = id;
      world->UnlockedAtStart = i == 0;
      world->LevelNameLocalizationKey = id + "Name";
      world->LevelUIIcon = &icons[static_cast<std::size_t>(i)];
      world->LevelUIPreviewTemplate = WorldPreview(id + "Preview");
      world->LevelVictoryTime = kVictoryTime;
      world->LevelCoinsReward = 100 * (i + 1);
      worlds.push_back(std::move(world));
    }
    berserker.NameLocalizationKey = "Berserker";
    for (Character* hero : {&knight, &rogue, &berserker}) hero->UIPreviewTemplate = HeroPreview(hero->name + "Preview");
  }

  // Everything goes while the records of this fixture are still there.
  void TearDown() override { engine.scene().Clear(); }

  // The hero's controllers first (started by one frame), then the rest of the game, started by a second frame,
  // on which the screen manager shows its first screen. `buildScreens` builds the screens under test on the
  // canvas and registers them; every other screen the game names gets a stand-in.
  template <class BuildScreens>
  void StartGame(BuildScreens buildScreens) {
    StartControllers();
    spawner->characters.push_back(&berserker);
    audio = &CreateObject("AudioController").AddComponent<AudioController>();
    level = &CreateObject("LevelController").AddComponent<LevelController>();
    level->LevelCompleted = &levelCompleted;
    level->LevelRestarted = &levelRestarted;
    level->PlayerDiedEvent = &playerDied;
    for (const auto& world : worlds) level->gameLevels.push_back(world.get());
    game = &CreateObject("GameController").AddComponent<GameController>();
    game->LevelRestarted = &levelRestarted;
    ui = &CreateObject("UIController").AddComponent<UIController>();
    GameObject& canvasObject = CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvas = &canvasObject.transform();
    buildScreens(*canvas);
    for (const char* name :
         {ScreenNames::kUILevelScreen, ScreenNames::kUILevelContinueScreen, ScreenNames::kUILevelVictoryScreen,
          ScreenNames::kUIRestartLevelScreen, ScreenNames::kUIWorldSelectScreen, ScreenNames::kUICharacterSelectScreen,
          ScreenNames::kUIHeroMenuScreen, ScreenNames::kUIShopMenu, ScreenNames::kUIBuyCoinsScreen,
          ScreenNames::kUINoInternetConnection}) {
      if (registered.count(name) > 0) continue;
      GameObject& standIn = CreateObject(name);
      standIn.SetActive(false);
      Register(name, standIn.AddComponent<StandInScreen>(journal, name));
    }
    engine.Step();
    // The game controller sets its start language when it starts.
    Localization::LoadTable("English", kTexts);
    Localization::SetLanguage("English");
    journal.Clear();
  }

  void Register(const std::string& name, UIScreen& screen) {
    ui->RegisterScreen(name, screen);
    registered.insert(name);
  }

  // What the harness does: the one object at `path` must be a visible button.
  void Click(const std::string& path) {
    const std::vector<GameObject*> found = engine.scene().FindAllByPath(path);
    ASSERT_EQ(found.size(), 1u) << path;
    UIButton* button = found.front()->GetComponent<UIButton>();
    ASSERT_NE(button, nullptr) << path << " is not a button";
    ASSERT_TRUE(button->IsVisible()) << path << " is not visible";
    button->PerformClick();
  }

  static std::string Text(const UIText* label) { return label ? label->text : "<no label>"; }

  inline static const std::map<std::string, std::string> kTexts = {
      {"UI.WORLD", "Welt"},     {"UI.UNLOCK_INFO", "Gewinne {X}, um ihn zu öffnen ({X})"},
      {"World01Name", "Wiese"}, {"World02Name", "Herbstwald"},
      {"World03Name", "Dünen"}, {"Knight", "Ritter"},
      {"Rogue", "Schurke"},     {"Berserker", "Berserkerin"},
  };

  // A world's preview: a picture with a detail on it (both take the locked grey).
  static ObjectTemplate WorldPreview(const std::string& name) {
    return {name, [](GameObject& root) {
              root.AddComponent<UIImage>();
              root.scene().CreateObject("Detail", &root.transform()).AddComponent<UIImage>();
            }};
  }

  // A hero's preview: a picture animated by an interface animator that knows "Idle".
  ObjectTemplate HeroPreview(const std::string& name) {
    return {name, [this](GameObject& root) {
              Image& picture = root.AddComponent<Image>();
              AnimationUIController& animator = root.AddComponent<AnimationUIController>();
              animator._animations["Idle"]._animationSetups.push_back({&picture, &idle});
            }};
  }

  std::array<Sprite, 3> icons{};
  Character berserker{"Berserker"};
  std::vector<std::unique_ptr<LevelSO>> worlds;
  Journal journal;
  std::set<std::string> registered;

  AudioController* audio = nullptr;
  LevelController* level = nullptr;
  GameController* game = nullptr;
  UIController* ui = nullptr;
  Transform* canvas = nullptr;
};

}  // namespace hb::test
