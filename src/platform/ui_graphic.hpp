#pragma once
// What the user interface draws: images and rich texts placed by their RectTransform. They are drawn by the
// UI system over the world, tree by tree (see ui_system.hpp), in hierarchy order: a parent before its children,
// earlier siblings before later ones, so later ones are on top. An inactive parent hides its whole subtree.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/renderer.hpp"

namespace hb {

class Material;
class RectTransform;
struct Sprite;
struct UITextLayout;

class UIGraphic : public Component {
 public:
  Color color = Color::White();
  // Whether pointer presses stop here (and reach this object's handlers) rather than pass to what is behind.
  bool raycastTarget = true;
  // Multiplies `color`: controls set it for their state (a pressed button darkens, a placeholder fades), so
  // `color` stays what the layout chose.
  Color tint = Color::White();

  // What is drawn: color times tint.
  Color DrawColor() const;
  RectTransform& rectTransform() const;
  // Draws itself; called by the UI system only while it is active and enabled.
  virtual void DrawUI(RenderDevice& device) const = 0;
  // Whether what it draws now fills its whole rectangle with nothing see-through.
  virtual bool FillsItsRectSolidly() const { return false; }
};

class UIImage : public UIGraphic {
 public:
  // Sliced keeps `sliceBorder` pixels of the sprite's edges unstretched (rounded panels and buttons of any size).
  // Tiled repeats the sprite at its texture size (a texel to a pixel of the image's space) from the lower-left
  // corner across the whole rectangle: patterns of any size, drawn from a seamless tile.
  enum class Type { Simple, Sliced, Filled, Tiled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const Sprite* sprite = nullptr;  // none: a plain rectangle of `color`
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1 of the image shown, for Filled
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
  // Radial360: 0 starts at the bottom, 1 at the right, 2 at the top, 3 at the left, filling clockwise.
  int fillOrigin = 0;
  bool preserveAspect = false;  // fits the sprite inside the rectangle without stretching it
  float sliceBorder = 0.0f;     // Sliced: texture pixels on each edge; drawn at that many screen pixels.
                                // Filled (horizontal, vertical) with a border: the shown part is drawn sliced.
  // "_Flash" and "_Alpha" as for sprites in the world. Simple and tiled images also slide their texture by the
  // material's TextureOffset, wrapping round (see material.hpp): a background that scrolls by itself.
  std::shared_ptr<Material> material;
  // The sprite has no see-through pixel (a backdrop's tile): drawn whole and at full alpha, the image hides all
  // that lies under it. A plain rectangle needs no word for it: its colour says it.
  bool opaque = false;

  void DrawUI(RenderDevice& device) const override;
  bool FillsItsRectSolidly() const override;
};

// A text in the game's font. With `richText`, the tags <b>..</b>, <color=#RRGGBB> or <color=#RRGGBBAA> or
// <color=red>..</color> and <size=N>..</size> change the look of parts of the text; unknown tags are shown as
// they stand. Texts that need another script (Cyrillic, Chinese, Japanese, Korean) are drawn in a font that has
// it.
//
// A text can be bound to the localisation tables instead of holding a fixed string: it then shows its key's
// translation and writes itself again in the new language whenever the language changes, so a change reaches
// every text already built, shown or hidden, at once.
class UIText : public UIGraphic {
 public:
  enum class Effect { None, Outline, Shadow };

  UIText();
  ~UIText() override;

  std::string text;
  float fontSize = 40.0f;  // pixels of the reference screen
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool richText = true;
  bool wrap = true;  // breaks lines at the rectangle's width
  // Shrinks the text, down to `minFontSize`, until it fits its rectangle.
  bool bestFit = false;
  float minFontSize = 16.0f;
  Effect effect = Effect::None;
  Color effectColor{0.1f, 0.06f, 0.12f, 0.85f};
  float effectDistance = 3.0f;  // pixels: the outline's thickness or the shadow's drop
  bool bold = false;            // the whole text in the bold face (as if inside <b>)

  // How the text lays out in its rectangle now.
  struct Measurement {
    int lines = 0;
    Vector2 size;          // of the block of lines, in unscaled pixels
    float fontSize = 0;    // after bestFit
  };
  Measurement Measure(RenderDevice& device) const;

  void DrawUI(RenderDevice& device) const override;

  // Shows `prefix` + the translation of `key` + `suffix` ("LEVEL" + " 3") now and after every change of language.
  // Writing `text` directly later ends the binding: that text is the program's own from then on.
  void SetLocalized(std::string key, std::string prefix = {}, std::string suffix = {});
  // The same for a text made of several translations and values: `compose` builds it now and after every change
  // of language. It runs only while this text exists and must not outlive what it reads.
  void SetLocalized(std::function<std::string()> compose);
  // The key a text is bound to; empty for composed texts and fixed ones.
  const std::string& localizationKey() const;
  bool IsLocalized() const { return binding_ != nullptr; }
  // Writes a bound text again if the language changed since it was written.
  void Retranslate();
  // Retranslate() for every bound text. Costs one comparison when the language has not changed since the last
  // call: the language controller runs it after each change and once a frame (which also catches a language
  // set on the tables directly).
  static void RetranslateAll();

 private:
  struct Binding;
  void WriteBound();
  void Unbind();
  // The layout is kept until something it depends on changes.
  struct LayoutKey {
    std::string text;
    bool richText = true;
    bool wrap = true;
    bool bestFit = false;
    bool bold = false;
    float fontSize = 0;
    float minFontSize = 0;
    Vector2 box;
  };
  const UITextLayout& LayoutFor(RenderDevice& device) const;

  mutable std::optional<LayoutKey> layoutKey_;
  mutable std::unique_ptr<UITextLayout> layout_;
  std::unique_ptr<Binding> binding_;
};

}  // namespace hb
