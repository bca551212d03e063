/*
 * Shows one world at a time and starts a run in it. The arrows only move `previewedIndex`, which
 * may run past either end of the list; the level to show is then looked up and SetUpPreview
 * redraws everything that depends on it. ShowScreen picks the starting index from the last run and
 * refreshes the hero as well. Pressing play passes the same index to the level controller,
 * prepares the run and opens the level screen.
 */
#include "ui/ui_world_select_screen.hpp"

#include <string>

#include "frame/game_controller.hpp"
#include "level/level_controller.hpp"
#include "level/level_so.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "player/character.hpp"
#include "player/player_spawn_controller.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_top_bar.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {
namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty: an empty string matches at every position and the loop would
  // not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The arrows are drawn whole, not stretched like a button plate.
void ArrowFace(UIButton& arrow) {
  // A button without an image of its own is left as it is.
  if (auto* face = arrow.gameObject().GetComponent<UIImage>()) {
    face->type = UIImage::Type::Simple;
    face->preserveAspect = true;
  }
}

void Open(const char* screen) {
  if (UIController* ui = UIController::Instance()) ui->ShowUIScreen(screen);
}

}  // namespace

UIWorldSelectScreen& UIWorldSelectScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UIWorldSelectScreen& screen = root.AddComponent<UIWorldSelectScreen>();
  Transform& top = root.transform();

  // The hub covers whatever was shown before (the level screen stays active under it after a game over).
  screen.Background = &MenuBackground(top);
  screen.topBar = &UITopBar::Build(top);  // gold, rank and its progress over the world map
  UIText& name = Label(top, "PreviewedLevelName", "", {0.5f, 1.0f}, {0.0f, -300.0f}, {900.0f, 110.0f},
                       style::kTitleSize, style::kLight);
  name.effect = UIText::Effect::Outline;
  name.bestFit = true;
  name.wrap = false;
  screen.PreviewedLevelName = &name;

  // The world in the middle, the arrows on either side of it.
  screen.LevelPreviewHolder =
      &Node(top, "LevelPreviewHolder", {0.5f, 0.5f}, {0.0f, 200.0f}, {700.0f, 700.0f}).transform();
  ArrowFace(Button(top, "LeftArrow", "arrow_left", "", {0.5f, 0.5f}, {-445.0f, 260.0f}, {120.0f, 160.0f},
                   [&screen] { screen.OnLeftArrowClicked(); }));
  ArrowFace(Button(top, "RightArrow", "arrow_right", "", {0.5f, 0.5f}, {445.0f, 260.0f}, {120.0f, 160.0f},
                   [&screen] { screen.OnRightArrowClicked(); }));

  // Over a locked world: a lock and a caption; below it, which world opens it.
  GameObject& locked = Node(top, "LockedLabel", {0.5f, 0.5f}, {0.0f, 200.0f}, {420.0f, 420.0f});
  Picture(locked.transform(), "LockIcon", "icon_lock", {0.5f, 0.5f}, {0.0f, 40.0f}, {220.0f, 220.0f});
  Label(locked.transform(), "LockedText", ui::Key("UI.LOCKED"), {0.5f, 0.5f}, {0.0f, -140.0f},
        {420.0f, 90.0f}, style::kTextSize, style::kLight)
      .effect = UIText::Effect::Outline;
  // The lock and its caption hang under this one node, so a single SetActive in SetUpPreview
  // switches both.
  screen.LockedLabel = &locked;
  UIText& unlockInfo =
      Label(top, "UnlockInfo", "", {0.5f, 0.5f}, {0.0f, -200.0f}, {920.0f, 110.0f}, style::kTextSize, style::kLight);
  unlockInfo.effect = UIText::Effect::Outline;
  screen.UnlockInfo = &unlockInfo;

  screen.HeroPreviewHolder =
      &Node(top, "HeroPreviewHolder", {0.5f, 0.5f}, {0.0f, -460.0f}, {300.0f, 300.0f}).transform();

  // The bottom row: hero menu, play, shop.
  screen.PlayButton = &Button(top, "PlayButton", "button_green", ui::Key("UI.PLAY"), {0.5f, 0.0f},
                              {0.0f, 230.0f}, {440.0f, 180.0f}, [&screen] { screen.OnPlayButtonClicked(); })
                           .gameObject();
  Button(top, "HeroButton", "button_blue", ui::Key("UI.HERO"), {0.0f, 0.0f}, {180.0f, 230.0f},
         {260.0f, 170.0f}, [&screen] { screen.OnHeroButtonClicked(); });
  Button(top, "ShopButton", "button_blue", ui::Key("UI.SHOP"), {1.0f, 0.0f}, {-180.0f, 230.0f},
         {260.0f, 170.0f}, [&screen] { screen.OnShopButtonClicked(); });
  return screen;
}

LevelController* UIWorldSelectScreen::Level() const {
  // The assigned controller goes before the shared instance. One without worlds counts as none,
  // which lets callers divide by the number of worlds without checking it for zero.
  LevelController* level = levelController ? levelController : LevelController::Instance;
  return level && !level->gameLevels.empty() ? level : nullptr;
}

int UIWorldSelectScreen::WrappedPreviewedIndex() const {
  const LevelController* level = Level();
  if (!level) return 0;
  const int count = static_cast<int>(level->gameLevels.size());
  // In C++ the remainder takes the sign of the dividend. With five worlds an index of 7 gives 2,
  // while -1 gives -1 and needs the count added to become 4, the last world.
  const int wrapped = previewedIndex % count;
  return wrapped < 0 ? wrapped + count : wrapped;
}

LevelSO* UIWorldSelectScreen::PreviewedLevel() const {
  const LevelController* level = Level();
  // The raw index goes in, so GetLevel has to wrap it just as WrappedPreviewedIndex does;
  // otherwise the title and the picture would belong to different worlds.
  return level ? level->GetLevel(previewedIndex) : nullptr;
}

bool UIWorldSelectScreen::IsOpen(LevelSO& level) {
  // The debug option opens a world for this screen without changing the level's own unlocked
  // state.
  return level.Unlocked() || GameController::AllLevelsUnlockedDebugOption;
}

bool UIWorldSelectScreen::PreviewedLevelOpen() const {
  LevelSO* level = PreviewedLevel();
  return level && IsOpen(*level);
}

void UIWorldSelectScreen::ShowScreen(const std::optional<ScreenParameters>&) {
  gameObject().SetActive(true);
  // After a won run the next world is the one to play.
  if (const LevelController* level = Level()) {
    // The sum may pass the end of the list: with five worlds, winning at index 4 gives 5, which
    // wraps to the first world. Without a level controller the earlier index stays.
    previewedIndex = level->CurrentLevelIndex + (LevelController::LastLevelWon ? 1 : 0);
  }
  SetUp(PreviewedLevel());
}

void UIWorldSelectScreen::HideScreen() { gameObject().SetActive(false); }

void UIWorldSelectScreen::SetUp(LevelSO* level) {
  // The hero is refreshed here and not in SetUpPreview, so stepping through the worlds leaves its
  // preview alone. With no hero selected the holder ends up empty.
  if (HeroPreviewHolder) {
    ui::ClearChildren(*HeroPreviewHolder);
    if (const Character* hero = PlayerSpawnController::SelectedCharacter) {
      ui::PlacePreview(*HeroPreviewHolder, hero->UIPreviewTemplate);
    }
  }
  SetUpPreview(level);
}

void UIWorldSelectScreen::SetUpPreview(LevelSO* level) {
  if (LevelPreviewHolder) {
    // Cleared before the check for a missing level, so that the picture of an earlier world does
    // not stay behind.
    ui::ClearChildren(*LevelPreviewHolder);
    if (level) ui::PlacePreview(*LevelPreviewHolder, level->LevelUIPreviewTemplate);
  }
  if (!level) {
    Debug::LogError("UIWorldSelectScreen: there is no world to preview");
    return;
  }
  const bool open = IsOpen(*level);

  ui::ShowWorldTitle(PreviewedLevelName, WrappedPreviewedIndex() + 1);
  if (LockedLabel) LockedLabel->SetActive(!open);
  if (PlayButton) PlayButton->SetActive(open);
  if (UnlockInfo) UnlockInfo->gameObject().SetActive(!open);
  // An open world needs no colour reset, because its preview was placed anew above and the tint
  // below only touches the preview of a locked one.
  if (open) return;

  if (LevelPreviewHolder) {
    for (UIImage* image : LevelPreviewHolder->gameObject().GetComponentsInChildren<UIImage>()) {
      image->color = kLockedTint;
    }
  }
  if (UnlockInfo) {
    // Worlds open one after the other: the wrapped index is the number of the world to win first.
    UnlockInfo->SetLocalized([first = WrappedPreviewedIndex()] {
      // The index was captured by value, so the text keeps to its world even if this function runs
      // after another arrow press. For the third world `first` is 2, and the hint names world 2.
      std::string hint = Localization::Translate("UI.UNLOCK_INFO");
      ReplaceAll(hint, "{X}", ui::WorldText(first));
      return hint;
    });
  }
}

void UIWorldSelectScreen::OnLeftArrowClicked() {
  --previewedIndex;
  SetUpPreview(PreviewedLevel());
}

void UIWorldSelectScreen::OnRightArrowClicked() {
  ++previewedIndex;
  SetUpPreview(PreviewedLevel());
}

void UIWorldSelectScreen::OnPlayButtonClicked() {
  LevelController* level = Level();
  // Hiding the button on a locked world does not guard this public method, so the lock is tested
  // again before anything changes.
  if (!level || !PreviewedLevelOpen()) return;
  PlayerSpawnController::CheckIfCharacterSpawned();
  // The world is chosen before the run state resets: the ground and the waves set themselves up on the
  // level-restarted channel from the world chosen at that moment.
  level->StartLevel(previewedIndex);
  if (gameController) {
    gameController->ReloadMainScene();
  } else {
    Debug::LogError("UIWorldSelectScreen has no GameController to prepare the run");
    // Without a GameController the run still starts; normal speed is set here so that a stopped or
    // slowed clock does not carry over into it.
    Time::SetTimeScale(1.0f);
  }
  // Switched last, when the world has been chosen and the run prepared.
  Open(ScreenNames::kUILevelScreen);
}

void UIWorldSelectScreen::OnHeroButtonClicked() { Open(ScreenNames::kUIHeroMenuScreen); }

void UIWorldSelectScreen::OnShopButtonClicked() { Open(ScreenNames::kUIShopMenu); }

}  // namespace hb
