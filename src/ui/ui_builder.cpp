#include "ui/ui_builder.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "frame/class_state.hpp"
#include "presentation/audio_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/material.hpp"
#include "platform/rect_transform.hpp"
#include "platform/scene.hpp"
#include "platform/sprite_library.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"

namespace hb::ui {
namespace {

constexpr float kButtonBorder = 40.0f;  // texture pixels of a button sprite's rounded edge
// The menu backdrop's drift in tile repeats per second: about 8 pixels a second each way for the 256-pixel tile,
// slow enough to stay calm behind the menus, quick enough to be seen moving.
constexpr Vector2 kMenuDrift{-0.03f, 0.03f};
// The backdrop's tone where its sprite is missing.
const Color kMenuBackdropStandIn = Color::Hex(0x2A2350);

// The missing art reported so far: each piece is reported once, not every time a screen asks for it.
struct MissingArt {
  std::set<std::string> sprites;
  bool backdrop = false;
};

MissingArt& Missing() {
  static MissingArt missing;
  return missing;
}

const ClassState::Registration kMissingArtReset{"ui::MissingArt", [] { Missing() = {}; }};

// A missing sprite draws as a plain rectangle; one in the colour its name promises keeps screens readable.
Color StandInColor(const std::string& sprite) {
  struct Hint {
    const char* word;
    Color color;
  };
  static const Hint kHints[] = {{"green", Color::Hex(0x4CB944)},   {"orange", Color::Hex(0xF28C28)},
                                {"blue", Color::Hex(0x3D8BE0)},    {"red", Color::Hex(0xD8403A)},
                                {"yellow", Color::Hex(0xF2C230)},  {"grey", Color::Hex(0x8A8A92)},
                                {"dark", Color::Hex(0x2E2436)},    {"back", Color::Hex(0x2E2436)},
                                {"panel", Color::Hex(0xF4E6C8)}};
  for (const Hint& hint : kHints) {
    if (sprite.find(hint.word) != std::string::npos) return hint.color;
  }
  return Color::White();
}

// A picture's sprite, or (missing) its stand-in colour.
void SetSprite(UIImage& image, const std::string& sprite) {
  image.sprite = UISprite(sprite);
  image.color = image.sprite || sprite.empty() ? Color::White() : StandInColor(sprite);
}

// "OnPlayButtonClicked" is the button "PlayButton"; other names stay as given.
std::string ButtonName(const std::string& name) {
  std::string trimmed = name;
  constexpr std::string_view kOn = "On", kClicked = "Clicked";
  if (trimmed.size() > kOn.size() + kClicked.size() && trimmed.starts_with(kOn) &&
      std::isupper(static_cast<unsigned char>(trimmed[kOn.size()])) && trimmed.ends_with(kClicked)) {
    trimmed = trimmed.substr(kOn.size(), trimmed.size() - kOn.size() - kClicked.size());
  }
  return trimmed;
}

}  // namespace

const Sprite* UISprite(const std::string& name) {
  if (name.empty()) return nullptr;
  const std::string full = "ui/" + name;
  if (const Sprite* sprite = SpriteLibrary::Find(full)) return sprite;
  if (Missing().sprites.insert(full).second) {
    Debug::LogWarning("the interface sprite '" + full + "' is missing; it is drawn as a plain rectangle");
  }
  return nullptr;
}

GameObject& ScreenRoot(Transform& canvas, const std::string& className) {
  GameObject& root = Node(canvas, className);
  root.SetActive(false);
  return root;
}

GameObject& Node(Transform& parent, const std::string& name) {
  GameObject& node = parent.gameObject().scene().CreateObject(name, &parent);
  RectOf(node).Stretch();
  return node;
}

GameObject& Node(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& node = parent.gameObject().scene().CreateObject(name, &parent);
  RectOf(node).Place(anchor, position, size);
  return node;
}

UIText& Outlined(UIText& text) {
  text.effect = UIText::Effect::Outline;
  return text;
}

UIImage& Picture(Transform& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                 Vector2 position, Vector2 size, float sliced) {
  UIImage& image = Node(parent, name, anchor, position, size).AddComponent<UIImage>();
  SetSprite(image, sprite);
  if (sliced > 0.0f) {
    image.type = UIImage::Type::Sliced;
    image.sliceBorder = sliced;
  } else {
    image.preserveAspect = true;
  }
  return image;
}

UIImage& Shade(Transform& parent, const std::string& name, Color color) {
  UIImage& image = Node(parent, name).AddComponent<UIImage>();
  image.color = color;
  return image;
}

UIImage& MenuBackground(Transform& parent) {
  UIImage& image = Node(parent, "Background").AddComponent<UIImage>();
  image.sprite = SpriteLibrary::Find("backgrounds/menu_pattern");
  image.type = UIImage::Type::Tiled;
  image.opaque = true;  // the tile is solid: under a menu the run's world goes undrawn
  if (!image.sprite) {
    if (!std::exchange(Missing().backdrop, true)) {
      Debug::LogWarning("the menu backdrop 'backgrounds/menu_pattern' is missing; menus stand on a flat colour");
    }
    image.color = kMenuBackdropStandIn;
  }
  image.material = std::make_shared<Material>("MenuBackground");
  image.material->SetScrollSpeed(kMenuDrift);
  return image;
}

Text Key(std::string key) {
  Text text("");
  text.key = std::move(key);
  return text;
}

void Write(UIText& label, const Text& what) {
  if (what.key.empty()) {
    label.text = what.plain;
  } else {
    label.SetLocalized(what.key);
  }
}

UIText& Label(Transform& parent, const std::string& name, const Text& text, Vector2 anchor, Vector2 position,
              Vector2 size, float fontSize, Color color, TextAlignment alignment) {
  UIText& label = Node(parent, name, anchor, position, size).AddComponent<UIText>();
  Write(label, text);
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = alignment;
  label.bestFit = true;
  label.minFontSize = std::min(fontSize, style::kSmallSize * 0.6f);
  return label;
}

void ShiftIcon(UIButton& button, float x) {
  if (Transform* icon = button.transform().Find("Icon")) RectOf(icon->gameObject()).anchoredPosition.x = x;
}

UIButton& Button(Transform& parent, const std::string& name, const std::string& sprite, const Text& label,
                 Vector2 anchor, Vector2 position, Vector2 size, std::function<void()> onClick,
                 const std::string& icon) {
  GameObject& node = Node(parent, ButtonName(name), anchor, position, size);
  UIImage& face = node.AddComponent<UIImage>();
  SetSprite(face, sprite);
  face.type = UIImage::Type::Sliced;
  face.sliceBorder = kButtonBorder;
  UIButton& button = node.AddComponent<UIButton>();
  button.targetGraphic = &face;
  // Every button of the interface clicks as it is pressed.
  button.onClick = [action = std::move(onClick)] {
    AudioController::Play(kButtonClickSound, false);
    if (action) action();
  };

  const float margin = std::min(size.x, size.y) * 0.18f;
  float textLeft = margin;
  if (!icon.empty()) {
    const float side = size.y * 0.62f;
    // Beside the label at the left, or alone in the middle.
    const bool alone = label.empty();
    UIImage& picture = Picture(node.transform(), "Icon", icon, alone ? Vector2{0.5f, 0.5f} : Vector2{0.0f, 0.5f},
                               alone ? Vector2{} : Vector2{margin + side * 0.5f, 0}, {side, side});
    picture.raycastTarget = false;
    textLeft = margin + side + margin * 0.5f;
  }
  if (!label.empty()) {
    GameObject& caption = Node(node.transform(), "Label");
    RectOf(caption).Stretch(textLeft, margin * 0.5f, margin, margin * 0.5f);
    UIText& text = caption.AddComponent<UIText>();
    Write(text, label);
    text.fontSize = std::min(style::kTextSize, size.y * 0.45f);
    text.color = style::kLight;
    text.bold = true;
    text.bestFit = true;
    text.wrap = false;
    text.minFontSize = std::min(text.fontSize, style::kSmallSize * 0.6f);
    text.effect = UIText::Effect::Outline;
  }
  return button;
}

namespace {

// A bar's trough on `back` (which covers `node`) and its fill over it, filled horizontally from the left.
UIImage& TroughAndFill(GameObject& node, UIImage& back, const std::string& fillSprite, Vector2 size) {
  SetSprite(back, "bar_back");
  const float border = std::min(size.y * 0.5f, 22.0f);  // the trough's rounded ends
  back.type = UIImage::Type::Sliced;
  back.sliceBorder = border;
  back.raycastTarget = false;

  GameObject& fillNode = Node(node.transform(), "Fill");
  const float inset = std::min(size.y * 0.12f, 8.0f);
  RectOf(fillNode).Stretch(inset, inset, inset, inset);
  UIImage& fill = fillNode.AddComponent<UIImage>();
  SetSprite(fill, fillSprite);
  fill.type = UIImage::Type::Filled;
  fill.fillMethod = UIImage::FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.fillAmount = 1.0f;
  fill.sliceBorder = std::min((size.y - 2.0f * inset) * 0.5f, 22.0f);  // the fill keeps its rounded ends
  fill.raycastTarget = false;
  return fill;
}

}  // namespace

UIImage& Bar(Transform& parent, const std::string& name, const std::string& fillSprite, Vector2 anchor,
             Vector2 position, Vector2 size) {
  GameObject& node = Node(parent, name, anchor, position, size);
  return TroughAndFill(node, node.AddComponent<UIImage>(), fillSprite, size);
}

UIImage& OutlinedBar(Transform& parent, const std::string& name, const std::string& fillSprite, Vector2 anchor,
                     Vector2 position, Vector2 size, float outline) {
  GameObject& node = Node(parent, name, anchor, position, size);
  // The trough's own shape, grown by the outline and darkened to ink, behind it.
  UIImage& rim = Node(node.transform(), "Outline").AddComponent<UIImage>();
  RectOf(rim.gameObject()).Stretch(-outline, -outline, -outline, -outline);
  SetSprite(rim, "bar_back");
  rim.color = rim.sprite ? Color{0.05f, 0.03f, 0.07f, 1.0f} : StandInColor("dark");
  rim.type = UIImage::Type::Sliced;
  rim.sliceBorder = std::min(size.y * 0.5f + outline, 22.0f);
  rim.raycastTarget = false;
  return TroughAndFill(node, Node(node.transform(), "Back").AddComponent<UIImage>(), fillSprite, size);
}

}  // namespace hb::ui
