/*
 * Lets the player pick a hero and then leads on to the hero menu or straight into the first level.
 * ShowScreen stops time and has SetUp build a fresh tile for each character the spawn controller
 * knows, using two mirrored layouts in turn. A tap runs UICharacterElement::OnClick, which spawns
 * the hero and then calls back into OnCharacterSelected, where the next screen is chosen. The
 * spawn controller must be set before the screen is shown, or it stays without tiles.
 */
#include "ui/ui_character_select_screen.hpp"

#include <algorithm>
#include <string>

#include "level/level_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/rect_transform.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "player/character.hpp"
#include "player/player_spawn_controller.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_screen_parts.hpp"

namespace hb {
namespace {

// A tile's height and the room between tiles, shrunk together when the heroes do not fit the holder.
constexpr float kTileHeight = 360.0f;
constexpr float kTileGap = 40.0f;

}  // namespace

// ---- tile ----

void UICharacterElement::SetUp(Character* character, std::function<void()> onSelected) {
  currentCharacter = character;
  onClick = std::move(onSelected);
  if (!character) return;
  if (CharacterPreviewHolder) ui::PlacePreview(CharacterPreviewHolder->transform(), character->UIPreviewTemplate);
  if (CharacterName) CharacterName->SetLocalized(character->NameLocalizationKey);
}

void UICharacterElement::OnClick() {
  // The hero is spawned before the callback, because the callback may start a level at once.
  PlayerSpawnController::Spawn(currentCharacter);
  if (onClick) onClick();
}

// ---- screen ----

ObjectTemplate UICharacterSelectScreen::ElementTemplate(bool pictureOnLeft) {
  const float side = pictureOnLeft ? 1.0f : -1.0f;
  // Captured by value, since the recipe is run for each tile long after this function has
  // returned.
  return {pictureOnLeft ? "LeftElement" : "RightElement", [side, pictureOnLeft](GameObject& root) {
            using namespace ui;
            RectTransform& rect = RectOf(root);
            // Anchored across the holder's top edge with the pivot at the top, so the tile takes
            // the holder's width and its y is the distance down from the top. SetUp relies on this
            // when it stacks the tiles.
            rect.anchorMin = {0.0f, 1.0f};
            rect.anchorMax = {1.0f, 1.0f};
            rect.pivot = {0.5f, 1.0f};
            rect.sizeDelta = {0.0f, kTileHeight};
            UIImage& panel = root.AddComponent<UIImage>();
            panel.sprite = UISprite("panel");
            panel.type = UIImage::Type::Sliced;
            panel.sliceBorder = 48.0f;
            UICharacterElement& element = root.AddComponent<UICharacterElement>();
            UIButton& button = root.AddComponent<UIButton>();
            button.onClick = [&element] { element.OnClick(); };

            Transform& tile = root.transform();
            const Vector2 pictureAnchor{pictureOnLeft ? 0.0f : 1.0f, 0.5f};
            const Vector2 nameAnchor{pictureOnLeft ? 1.0f : 0.0f, 0.5f};
            GameObject& holder =
                Node(tile, "CharacterPreviewHolder", pictureAnchor, {side * 190.0f, 0.0f}, {300.0f, 300.0f});
            element.CharacterPreviewHolder = &holder;
            UIText& name = Label(tile, "CharacterName", "", nameAnchor, {-side * 310.0f, 0.0f}, {540.0f, 140.0f},
                                 style::kTitleSize, style::kInk,
                                 pictureOnLeft ? TextAlignment::MiddleLeft : TextAlignment::MiddleRight);
            element.CharacterName = &name;
          }};
}

UICharacterSelectScreen& UICharacterSelectScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UICharacterSelectScreen& screen = root.AddComponent<UICharacterSelectScreen>();
  Transform& top = root.transform();

  screen.Background = &MenuBackground(top);
  UIText& title = Label(top, "Title", ui::Key("UI.CHOOSE_HERO"), {0.5f, 1.0f}, {0.0f, -170.0f},
                        {940.0f, 140.0f}, style::kTitleSize, style::kLight);
  title.effect = UIText::Effect::Outline;

  GameObject& holder = Node(top, "ElementHolder");
  RectOf(holder).Stretch(60.0f, 100.0f, 60.0f, 300.0f);
  screen.ElementHolder = &holder.transform();
  screen.LeftElementTemplate = ElementTemplate(true);
  screen.RightElementTemplate = ElementTemplate(false);
  return screen;
}

void UICharacterSelectScreen::ShowScreen(const std::optional<ScreenParameters>&) {
  gameObject().SetActive(true);
  SetUp();
  Time::SetTimeScale(0.0f);
}

// The time scale stays as it is here; OnCharacterSelected sets it back to 1 when it starts a
// level.
void UICharacterSelectScreen::HideScreen() { gameObject().SetActive(false); }

void UICharacterSelectScreen::SetUp() {
  // Emptied before any early return, so Elements never lists tiles of an earlier opening.
  elements_.clear();
  if (!ElementHolder) return;
  // The old tiles go first, or each opening would add another set on top of them.
  ui::ClearChildren(*ElementHolder);
  if (!spawnController) {
    Debug::LogError("UICharacterSelectScreen has no PlayerSpawnController");
    return;
  }

  const int count = spawnController->NumberOfCharacters();
  // Tiles keep their full size while they fit; more heroes share the holder's height.
  const float available = RectOf(ElementHolder->gameObject()).Size().y;
  // In a holder 1520 high, three heroes keep the full step of 400, while four get 1520 / 4 = 380.
  // With no heroes, or a holder that has no height yet, the full step is used, which also avoids a
  // division by zero.
  const float step = count > 0 && available > 0.0f
                         ? std::min(kTileHeight + kTileGap, available / static_cast<float>(count))
                         : kTileHeight + kTileGap;
  // The tile keeps its share of the step, 360 of 400 or nine tenths, so the gap shrinks with it: a
  // step of 380 gives a tile of 342 and a gap of 38.
  const float height = step * kTileHeight / (kTileHeight + kTileGap);

  for (int i = 0; i < count; ++i) {
    const ObjectTemplate& layout = i % 2 == 0 ? LeftElementTemplate : RightElementTemplate;
    GameObject& tile = scene().Instantiate(layout, ElementHolder->position(), ElementHolder);
    tile.name = "Hero" + std::to_string(i);
    RectTransform& rect = RectOf(tile);
    // Overrides the layout's own position and height: with a step of 380 the third tile starts 760
    // below the holder's top.
    rect.anchoredPosition.y = -step * static_cast<float>(i);
    rect.sizeDelta.y = height;
    UICharacterElement* element = tile.GetComponent<UICharacterElement>();
    if (!element) {
      Debug::LogError("UICharacterSelectScreen: a tile layout has no UICharacterElement");
      // The faulty tile stays in the holder but has no hero and is left out of Elements.
      continue;
    }
    // A weak reference, because the tile keeps this callback and the screen may be gone when it
    // runs.
    const Ref<UICharacterSelectScreen> self(this);
    element->SetUp(spawnController->GetCharacter(i), [self] {
      if (self) self->OnCharacterSelected();
    });
    elements_.emplace_back(element);
  }
}

void UICharacterSelectScreen::OnCharacterSelected() {
  LevelController* level = levelController ? levelController : LevelController::Instance;
  UIController* ui = UIController::Instance();
  // Any best time other than zero in the first world marks a returning player. Without a level
  // controller the code goes on below and ends in the logged error.
  if (level && level->GetBestTime(UIController::kFirstWorldId) != 0.0f) {
    if (ui) ui->ShowUIScreen(ScreenNames::kUIHeroMenuScreen);
    return;
  }
  // A new player: straight into the first world.
  Time::SetTimeScale(1.0f);
  if (ui) ui->ShowUIScreen(ScreenNames::kUILevelScreen);
  if (level && !level->gameLevels.empty()) {
    level->StartLevel(0);
  } else {
    Debug::LogError("UICharacterSelectScreen: there is no first world to start");
  }
}

// Gives the tiles still alive, from top to bottom. The pointers are good only until the next
// SetUp, which replaces the tiles.
std::vector<UICharacterElement*> UICharacterSelectScreen::Elements() const {
  std::vector<UICharacterElement*> live;
  for (const Ref<UICharacterElement>& element : elements_) {
    if (element) live.push_back(element.Get());
  }
  return live;
}

}  // namespace hb
