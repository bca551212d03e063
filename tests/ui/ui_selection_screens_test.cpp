// The world selection and the hero choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rect_transform.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/ui_character_select_screen.hpp"
#include "ui/ui_world_select_screen.hpp"

namespace hb {
namespace {

// The game with both selection screens built; World01 is open from the start, the others are locked.
class SelectionScreens : public test::ScreenTest {
 protected:
  // The screens are built inside StartGame's callback, under the transform it hands over. Their
  // controllers are set afterwards, before a test shows either screen.
  void SetUp() override {
    ScreenTest::SetUp();
    StartGame([this](Transform& c) {
      worldSelect = &UIWorldSelectScreen::Build(c);
      heroSelect = &UICharacterSelectScreen::Build(c);
      Register(UIWorldSelectScreen::kScreenName, *worldSelect);
      Register(UICharacterSelectScreen::kScreenName, *heroSelect);
    });
    worldSelect->levelController = level;
    worldSelect->gameController = game;
    heroSelect->levelController = level;
    heroSelect->spawnController = spawner;
    levelRestarted.OnEventRaised.Add(this, &SelectionScreens::OnRestarted);
  }

  void TearDown() override {
    // Comes before the base class takes the game down, so the channel no longer points at this
    // fixture.
    levelRestarted.OnEventRaised.Remove(this, &SelectionScreens::OnRestarted);
    ScreenTest::TearDown();
  }

  // The world each restart of the run was prepared for.
  void OnRestarted() { restartedIn.push_back(level->CurrentLevelID()); }

  // The world screen as the game opens it, and the frame that clears what it replaced.
  void ShowWorlds() {
    ui->ShowUIScreen(ScreenNames::kUIWorldSelectScreen);
    engine.Step();
  }

  // Takes the last child, because a replaced preview stays in the holder until the next frame and
  // the new one is added behind it.
  std::string PreviewName(const Transform* holder) const {
    if (!holder || holder->childCount() == 0) return "<none>";
    return holder->GetChild(holder->childCount() - 1)->gameObject().name;
  }

  // A null object counts as inactive. Only the object's own flag is read, not those of its
  // parents.
  bool Active(const GameObject* object) const { return object && object->activeSelf(); }

  // The scene owns both screens.
  UIWorldSelectScreen* worldSelect = nullptr;
  UICharacterSelectScreen* heroSelect = nullptr;
  // One entry for each restart, oldest first.
  std::vector<std::string> restartedIn;
};

using UIWorldSelection = SelectionScreens;
using UICharacterSelection = SelectionScreens;

// A won world moves the preview one further, a lost one leaves it where it was.
TEST_F(UIWorldSelection, PreviewsTheWorldToPlayNext) {
  struct Case {
    int played;
    bool won;
    const char* previewed;
    const char* name;
  };
  const Case cases[] = {
      {0, true, "World02Preview", "Welt 2 · Herbstwald"},  // after winning world 1, world 2
      {1, false, "World02Preview", "Welt 2 · Herbstwald"},
      {2, true, "World01Preview", "Welt 1 · Wiese"},  // after the last world, the first
  };
  for (const Case& c : cases) {
    level->CurrentLevelIndex = c.played;
    LevelController::LastLevelWon = c.won;
    ShowWorlds();
    // The index is allowed to run past the list: winning at index 2 gives 3, which is wrapped to
    // the first world only when the world is looked up.
    EXPECT_EQ(worldSelect->previewedIndex, c.played + (c.won ? 1 : 0));
    EXPECT_EQ(PreviewName(worldSelect->LevelPreviewHolder), c.previewed);
    EXPECT_EQ(worldSelect->LevelPreviewHolder->childCount(), 1u) << "the last preview is gone";
    EXPECT_EQ(Text(worldSelect->PreviewedLevelName), c.name);
  }
}

TEST_F(UIWorldSelection, ArrowsWrapAroundTheWorldsWithoutRebuildingTheHero) {
  PlayerSpawnController::SelectedCharacter = &rogue;
  struct Case {
    int from;
    const char* arrow;
    // Where the arrow leads before wrapping: left from 0 is -1, right from 2 is 3.
    int index;
    // The place in the list of three. -1 has to become 2, which the % operator alone does not
    // give, since it keeps the sign in C++.
    int wrapped;
  };
  const Case cases[] = {
      {0, "LeftArrow", -1, 2},
      {2, "RightArrow", 3, 0},
      {1, "RightArrow", 2, 2},
  };
  for (const Case& c : cases) {
    level->CurrentLevelIndex = c.from;
    ShowWorlds();
    // Remembered before the click, so the check at the end can tell the same hero object from a
    // new one with the same look.
    const GameObject* hero = &worldSelect->HeroPreviewHolder->GetChild(0)->gameObject();
    Click(std::string("UIWorldSelectScreen/") + c.arrow);
    // Anything the click replaced is gone after this frame, so the count of 1 below is of heroes
    // that stay.
    engine.Step();
    EXPECT_EQ(worldSelect->previewedIndex, c.index);
    EXPECT_EQ(worldSelect->WrappedPreviewedIndex(), c.wrapped);
    EXPECT_EQ(worldSelect->PreviewedLevel(), worlds[static_cast<std::size_t>(c.wrapped)].get());
    ASSERT_EQ(worldSelect->HeroPreviewHolder->childCount(), 1u);
    EXPECT_EQ(&worldSelect->HeroPreviewHolder->GetChild(0)->gameObject(), hero);
  }
}

TEST_F(UIWorldSelection, ShowsTheSelectedHeroPlayingIdle) {
  PlayerSpawnController::SelectedCharacter = &rogue;
  ShowWorlds();
  ASSERT_EQ(worldSelect->HeroPreviewHolder->childCount(), 1u);
  GameObject& preview = worldSelect->HeroPreviewHolder->GetChild(0)->gameObject();
  EXPECT_EQ(preview.name, "RoguePreview");
  // The query is phrased in the negative, so false means that Idle is playing.
  EXPECT_FALSE(preview.GetComponent<AnimationUIController>()->IsAnimationNotPlaying("Idle"));
  EXPECT_EQ(RectOf(preview).Size().x, RectOf(worldSelect->HeroPreviewHolder->gameObject()).Size().x)
      << "the preview fills its holder";
}

// The hint depends on the wrapped index. One step left from index 0 gives -1, the third world,
// which asks for world 2; a second step gives -2, the second world, which asks for world 1.
TEST_F(UIWorldSelection, ALockedWorldNamesTheWorldToWinFirst) {
  struct Case {
    int from;
    int leftSteps;
    const char* hint;
  };
  // The hint's number is the previewed world's place in the list: the world before it.
  const Case cases[] = {
      {1, 0, "Gewinne Welt 1, um ihn zu öffnen (Welt 1)"},
      {2, 0, "Gewinne Welt 2, um ihn zu öffnen (Welt 2)"},
      {0, 1, "Gewinne Welt 2, um ihn zu öffnen (Welt 2)"},  // left from the first world is the third
      {0, 2, "Gewinne Welt 1, um ihn zu öffnen (Welt 1)"},
  };
  for (const Case& c : cases) {
    level->CurrentLevelIndex = c.from;
    // Keeps the preview on the world set above; after a win it would begin one further.
    LevelController::LastLevelWon = false;
    ShowWorlds();
    // No frame runs between the clicks or after them, so older previews are still in the holder.
    for (int i = 0; i < c.leftSteps; ++i) Click("UIWorldSelectScreen/LeftArrow");
    EXPECT_EQ(Text(worldSelect->UnlockInfo), c.hint);
    EXPECT_TRUE(Active(&worldSelect->UnlockInfo->gameObject()));
    EXPECT_TRUE(Active(worldSelect->LockedLabel));
    // The newest preview is therefore the last child, not the first.
    EXPECT_FALSE(Active(worldSelect->PlayButton));
    const Transform* newest =
        worldSelect->LevelPreviewHolder->GetChild(worldSelect->LevelPreviewHolder->childCount() - 1);
    // The tint has to reach every image below the preview, not just the one at its root.
    for (const UIImage* image : newest->gameObject().GetComponentsInChildren<UIImage>()) {
      EXPECT_EQ(image->color, UIWorldSelectScreen::kLockedTint) << image->gameObject().name;
    }
  }
}

TEST_F(UIWorldSelection, AnOpenWorldShowsPlayAndNoHint) {
  struct Case {
    int world;
    bool allWorldsOption;
  };
  // The first world is open with or without the option; the other two need it here.
  const Case cases[] = {{0, false}, {0, true}, {1, true}, {2, true}};
  for (const Case& c : cases) {
    GameController::AllLevelsUnlockedDebugOption = c.allWorldsOption;
    level->CurrentLevelIndex = c.world;
    ShowWorlds();
    EXPECT_TRUE(Active(worldSelect->PlayButton)) << c.world;
    EXPECT_FALSE(Active(worldSelect->LockedLabel));
    EXPECT_FALSE(Active(&worldSelect->UnlockInfo->gameObject()));
    // ShowWorlds has stepped a frame, so the first child is the only one.
    const Transform* preview = worldSelect->LevelPreviewHolder->GetChild(0);
    // White leaves the picture's own colours as they are, which is how an open world differs from
    // the locked tint.
    EXPECT_EQ(preview->gameObject().GetComponent<UIImage>()->color, Color::White());
  }
}

TEST_F(UIWorldSelection, PlayOnALockedWorldDoesNothing) {
  // Starts from a held game, so a run begun by mistake would show as a time scale of 1.
  Time::SetTimeScale(0.0f);
  level->CurrentLevelIndex = 1;
  ShowWorlds();
  worldSelect->OnPlayButtonClicked();  // its button is hidden: the handler checks again
  EXPECT_TRUE(restartedIn.empty());
  EXPECT_FALSE(LevelController::LevelRunning);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(ui->ActiveScreen(), ScreenNames::kUIWorldSelectScreen);
}

// Both passes start from a won first world, so the preview begins at index 1. Two steps left give
// -1, which is the third world.
TEST_F(UIWorldSelection, PlayPreparesANewRunInThePreviewedWorld) {
  struct Case {
    bool allWorldsOption;
    int leftSteps;
    int index;
    const char* world;
  };
  const Case cases[] = {
      {false, 0, 1, "World02"},  // won world 1, world 2 just opened
      {true, 2, 2, "World03"},   // stepped back past the first world
  };
  // No hero in the scene before the first run: the selected one is spawned for it, and kept for the next.
  PlayerSpawnController::SelectedCharacter = &knight;
  // Makes sure the hero found after the first pass was spawned by Play and was not there before.
  ASSERT_EQ(PlayerSpawnController::SpawnedCharacter, nullptr);
  const CharacterGO* firstHero = nullptr;
  for (const Case& c : cases) {
    GameController::AllLevelsUnlockedDebugOption = c.allWorldsOption;
    // Opens the second world for the first pass; the third one is reached through the option.
    worlds[1]->SetUnlocked(true);
    level->CurrentLevelIndex = 0;
    LevelController::LastLevelWon = true;
    LevelController::LevelRunning = false;
    // A leftover time from an earlier run, so the 0 expected below has to come from a reset.
    LevelController::LevelTimer = 95.0f;
    Time::SetTimeScale(0.0f);  // after a game over
    // Each pass then sees only its own restart.
    restartedIn.clear();
    ShowWorlds();
    for (int i = 0; i < c.leftSteps; ++i) Click("UIWorldSelectScreen/LeftArrow");

    Click("UIWorldSelectScreen/PlayButton");
    // Would hold World01 if the restart were raised before the current world was switched.
    EXPECT_EQ(restartedIn, (std::vector<std::string>{c.world})) << "the run is prepared for the world played";
    // The wrapped index is stored, so the second pass gives 2 and not the -1 the arrows reached.
    EXPECT_EQ(level->CurrentLevelIndex, c.index);
    EXPECT_TRUE(LevelController::LevelRunning);
    EXPECT_EQ(LevelController::LevelTimer, 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ASSERT_NE(PlayerSpawnController::SpawnedCharacter, nullptr) << "a hero is there to play";
    EXPECT_EQ(PlayerSpawnController::SpawnedCharacter->gameObject().name, "Knight");
    // The first pass has no earlier hero to compare with.
    if (firstHero) {
      EXPECT_EQ(PlayerSpawnController::SpawnedCharacter, firstHero) << "the hero is not spawned twice";
    }
    firstHero = PlayerSpawnController::SpawnedCharacter;
    EXPECT_EQ(ui->ActiveScreen(), ScreenNames::kUILevelScreen);
    EXPECT_FALSE(worldSelect->gameObject().activeSelf());
  }
}

TEST_F(UIWorldSelection, TheHeroAndShopButtonsOpenTheirScreens) {
  const std::pair<const char*, const char*> cases[] = {{"HeroButton", ScreenNames::kUIHeroMenuScreen},
                                                       {"ShopButton", ScreenNames::kUIShopMenu}};
  for (const auto& [button, screen] : cases) {
    ShowWorlds();
    // Opening the world screen may have written lines too; from here on the journal holds only
    // what the click causes.
    journal.Clear();
    Click(std::string("UIWorldSelectScreen/") + button);
    // Comparing the whole journal also rules out a second screen being shown along the way.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{std::string(screen) + ".Show"}));
    EXPECT_FALSE(worldSelect->gameObject().activeSelf());
  }
}

TEST_F(UICharacterSelection, TilesAlternateBetweenTheLeftAndTheRightLayout) {
  ui->ShowUIScreen(ScreenNames::kUICharacterSelectScreen);
  ui->ShowUIScreen(ScreenNames::kUICharacterSelectScreen);  // shown again: the tiles are built anew
  // Lets the tiles of the first showing disappear. Three children afterwards, and not six, mean
  // they were replaced and not added to.
  engine.Step();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  ASSERT_EQ(heroSelect->ElementHolder->childCount(), 3u);
  const std::vector<UICharacterElement*> tiles = heroSelect->Elements();
  ASSERT_EQ(tiles.size(), 3u);
  const char* names[] = {"Ritter", "Schurke", "Berserkerin"};
  const Character* heroes[] = {&knight, &rogue, &berserker};
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const UICharacterElement& tile = *tiles[i];
    EXPECT_EQ(tile.gameObject().name, "Hero" + std::to_string(i));
    EXPECT_EQ(tile.currentCharacter, heroes[i]);
    EXPECT_EQ(Text(tile.CharacterName), names[i]);
    // The left layout has the picture at the tile's left edge, the right one at its right edge.
    const float pictureSide = RectOf(*tile.CharacterPreviewHolder).anchorMin.x;
    // Even tiles have the picture on the left, anchored at 0, and odd ones on the right, anchored
    // at 1.
    EXPECT_EQ(pictureSide, i % 2 == 0 ? 0.0f : 1.0f) << "tile " << i;
    ASSERT_EQ(tile.CharacterPreviewHolder->transform().childCount(), 1u);
    const GameObject& preview = tile.CharacterPreviewHolder->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(preview.GetComponent<AnimationUIController>()->IsAnimationNotPlaying("Idle"));
  }
  // The tiles stack downwards without overlapping.
  EXPECT_GT(RectOf(tiles[0]->gameObject()).ScreenPivot().y, RectOf(tiles[1]->gameObject()).ScreenCorners()[1].y);
}

// A best time of 0 in the first world marks a new player, who goes straight into a run there. With
// 42 seconds the hero menu opens instead, and the game stays held with no run started.
TEST_F(UICharacterSelection, AChosenHeroLeadsANewPlayerIntoTheFirstWorldAndOthersToTheHeroMenu) {
  struct Case {
    float bestTimeOfWorld01;
    const char* screen;
    float timeScale;
    bool running;
  };
  const Case cases[] = {
      {0.0f, ScreenNames::kUILevelScreen, 1.0f, true},
      {42.0f, ScreenNames::kUIHeroMenuScreen, 0.0f, false},
  };
  for (const Case& c : cases) {
    LevelController::bestTimes = {{"World01", c.bestTimeOfWorld01}};
    // The first pass leaves a run going, which would hide whether the second one starts any.
    LevelController::LevelRunning = false;
    // Neither the first world nor the starting value: a new player's run has to set it to 0, while
    // the way to the hero menu leaves it at 2.
    level->CurrentLevelIndex = 2;
    ui->ShowUIScreen(ScreenNames::kUICharacterSelectScreen);
    engine.Step();
    // Tiles are named by their place from 0, so Hero1 is the second hero, the rogue.
    Click("UICharacterSelectScreen/Hero1");
    EXPECT_EQ(PlayerSpawnController::SelectedCharacter, &rogue);
    // The hero is spawned by the click itself, on both ways, without waiting for a frame.
    ASSERT_NE(PlayerSpawnController::SpawnedCharacter, nullptr);
    EXPECT_EQ(PlayerSpawnController::SpawnedCharacter->gameObject().name, "Rogue");
    EXPECT_EQ(ui->ActiveScreen(), c.screen);
    EXPECT_EQ(Time::timeScale(), c.timeScale);
    EXPECT_EQ(LevelController::LevelRunning, c.running);
    EXPECT_EQ(level->CurrentLevelIndex, c.running ? 0 : 2);
    EXPECT_FALSE(heroSelect->gameObject().activeSelf());
  }
}

}  // namespace
}  // namespace hb
