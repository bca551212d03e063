// The screens' layout helpers: missing art is reported once and drawn as plain rectangles, buttons and bars
// come out as the kit's pieces, a built button is clicked like any other, and the menu backdrop drifts in
// real time.
#include "ui/ui_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/material.hpp"
#include "platform/offscreen.hpp"
#include "platform/rect_transform.hpp"
#include "platform/sprite_library.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/time.hpp"
#include "platform/ui_system.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

class UIBuilder : public ::testing::Test {
 protected:
  void SetUp() override { canvas.AddComponent<Canvas>(); }
  Engine engine;
  GameObject& canvas = engine.scene().CreateObject("Canvas");
};

std::size_t Warnings(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(Debug::Entries().begin(), Debug::Entries().end(), [&](const LogEntry& e) {
    return e.level == LogLevel::Warning && e.text.find(text) != std::string::npos;
  }));
}

TEST_F(UIBuilder, AMissingSpriteIsReportedOnceAndDrawsAsARectangle) {
  UIImage& first = ui::Picture(canvas.transform(), "A", "icon_not_drawn_yet", {0.5f, 0.5f}, {}, {64, 64});
  ui::Picture(canvas.transform(), "B", "icon_not_drawn_yet", {0.5f, 0.5f}, {}, {64, 64});
  EXPECT_EQ(first.sprite, nullptr);
  EXPECT_EQ(Warnings("ui/icon_not_drawn_yet"), 1u);
  EXPECT_EQ(ui::UISprite(""), nullptr);
  EXPECT_EQ(Warnings("'ui/'"), 0u);  // an empty name asks for no sprite
}

TEST_F(UIBuilder, AButtonIsASlicedFaceWithAnOutlinedLabelNamedAfterItsHandler) {
  int clicks = 0;
  UIButton& button = ui::Button(canvas.transform(), "OnPlayButtonClicked", "button_green", "Play", {0.5f, 0.5f},
                                {0, -300}, {420, 140}, [&] { ++clicks; }, "icon_play");
  EXPECT_EQ(button.gameObject().name, "PlayButton");
  const UIImage* face = button.gameObject().GetComponent<UIImage>();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->type, UIImage::Type::Sliced);
  EXPECT_FLOAT_EQ(face->sliceBorder, 40.0f);
  EXPECT_EQ(button.targetGraphic, face);
  const Transform* label = button.transform().Find("Label");
  ASSERT_NE(label, nullptr);
  const UIText* text = label->gameObject().GetComponent<UIText>();
  EXPECT_EQ(text->text, "Play");
  EXPECT_EQ(text->effect, UIText::Effect::Outline);
  ASSERT_NE(button.transform().Find("Icon"), nullptr);
  // The label sits right of the icon, inside the button.
  EXPECT_GT(RectOf(label->gameObject()).ScreenCorners()[0].x,
            RectOf(button.transform().Find("Icon")->gameObject()).ScreenCorners()[1].x);

  // A shown button is clicked through the pointer's way; a hidden screen's is not.
  GameObject* hit = UISystem::Raycast(engine.scene(), RectOf(button.gameObject()).ScreenPivot());
  EXPECT_EQ(hit, &button.gameObject());
  button.PerformClick();
  EXPECT_EQ(clicks, 1);
  GameObject& screen = ui::ScreenRoot(canvas.transform(), "UISettingsScreen");
  EXPECT_FALSE(screen.activeSelf());
  UIButton& hidden = ui::Button(screen.transform(), "Close", "button_red", "", {0.5f, 0.5f}, {}, {100, 100},
                                [&] { ++clicks; });
  EXPECT_FALSE(hidden.IsVisible());
  hidden.PerformClick();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIBuilder, ABarIsABackgroundWithAFillFromTheLeft) {
  UIImage& fill = ui::Bar(canvas.transform(), "HealthBar", "bar_fill_red", {0.5f, 1}, {0, -100}, {600, 40});
  EXPECT_EQ(fill.type, UIImage::Type::Filled);
  EXPECT_EQ(fill.fillMethod, UIImage::FillMethod::Horizontal);
  EXPECT_EQ(fill.fillOrigin, 0);
  const GameObject& bar = fill.transform().parent()->gameObject();
  EXPECT_EQ(bar.name, "HealthBar");
  ASSERT_NE(bar.GetComponent<UIImage>(), nullptr);
  // Inside its background.
  const Rect inside = RectOf(fill.gameObject()).LocalRect();
  EXPECT_GE(inside.x, 0);
  EXPECT_LE(inside.x + inside.width, 600);
  // The art is still to come: the two parts stand in with different colours, so the fill is seen.
  EXPECT_NE(fill.color, bar.GetComponent<UIImage>()->color);
}

TEST_F(UIBuilder, AnOutlinedBarHasADarkRimBehindItsTroughReachingPastItOnEverySide) {
  UIImage& fill = ui::OutlinedBar(canvas.transform(), "HealthBar", "bar_fill_red", {0.5f, 0.5f}, {0, -40}, {150, 26}, 4);
  const GameObject& bar = fill.transform().parent()->gameObject();
  EXPECT_EQ(bar.name, "HealthBar");
  const std::vector<Transform*>& parts = bar.transform().children();
  ASSERT_EQ(parts.size(), 3u);
  // Drawn in this order: the rim, the trough over it, the fill over both.
  EXPECT_EQ(parts[0]->gameObject().name, "Outline");
  EXPECT_EQ(parts[1]->gameObject().name, "Back");
  EXPECT_EQ(&parts[2]->gameObject(), &fill.gameObject());
  const UIImage& rim = *parts[0]->gameObject().GetComponent<UIImage>();
  const Color c = rim.color;
  EXPECT_LT(c.r + c.g + c.b, 0.6f) << "dark";
  const Rect outer = RectOf(rim.gameObject()).LocalRect();
  const Rect trough = RectOf(parts[1]->gameObject()).LocalRect();
  EXPECT_NEAR(trough.x - outer.x, 4.0f, 1e-3f);
  EXPECT_NEAR(trough.y - outer.y, 4.0f, 1e-3f);
  EXPECT_NEAR(outer.width - trough.width, 8.0f, 1e-3f);
  EXPECT_NEAR(outer.height - trough.height, 8.0f, 1e-3f);
  EXPECT_FALSE(rim.raycastTarget);
}

// A square of the screen's pixels, row by row from its lower-left corner.
std::vector<Pixel> Patch(Offscreen& screen, int left, int bottom, int side) {
  std::vector<Pixel> pixels;
  for (int y = bottom; y < bottom + side; ++y) {
    for (int x = left; x < left + side; ++x) pixels.push_back(screen.ReadPixel(x, y));
  }
  return pixels;
}

// How far the picture in `before` (a square of `side` round the point) moved to give `after` (the inner square,
// `reach` pixels in from each edge): the shift, right and up, with the least difference between the two.
Vector2Int Shift(const std::vector<Pixel>& before, const std::vector<Pixel>& after, int side, int reach) {
  const int inner = side - 2 * reach;
  Vector2Int best{};
  long bestDifference = std::numeric_limits<long>::max();
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      long difference = 0;
      for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) {
          const Pixel a = before[static_cast<std::size_t>((y + reach - dy) * side + x + reach - dx)];
          const Pixel b = after[static_cast<std::size_t>(y * inner + x)];
          difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
      }
      if (difference < bestDifference) {
        bestDifference = difference;
        best = {dx, dy};
      }
    }
  }
  return best;
}

TEST_F(UIBuilder, TheMenuBackdropDriftsSlowlyDownAndRightWhileTheGameIsHeld) {
  std::string error;
  ASSERT_TRUE(SpriteLibrary::LoadAtlas(std::string(HB_SOURCE_DIR) + "/data/sprites/backgrounds.atlas.json", &error))
      << error;
  Offscreen screen;
  ASSERT_EQ(screen.Open(), "");
  UIController& manager = engine.scene().CreateObject("UIController").AddComponent<UIController>();
  const UIImage& backdrop = ui::MenuBackground(canvas.transform());
  ASSERT_NE(backdrop.sprite, nullptr);
  EXPECT_EQ(backdrop.type, UIImage::Type::Tiled);
  EXPECT_EQ(backdrop.color.a, 1.0f) << "opaque, so it hides the run behind the menu";
  manager.scrollableMaterials.push_back(backdrop.material);
  Time::SetTimeScale(0.0f);

  constexpr int kSide = 80, kReach = 20, kLeft = 500, kBottom = 900;
  const auto frame = [&] {
    screen.device().Clear(Color::Black());
    UISystem::Draw(engine.scene(), screen.device());
  };
  engine.Step();
  frame();
  const std::vector<Pixel> before = Patch(screen, kLeft, kBottom, kSide);
  engine.StepFrames(60);
  frame();
  const std::vector<Pixel> after = Patch(screen, kLeft + kReach, kBottom + kReach, kSide - 2 * kReach);

  EXPECT_EQ(Time::time(), 0.0) << "the game is held";
  EXPECT_NE(before, Patch(screen, kLeft, kBottom, kSide)) << "yet the backdrop moved";
  // Over one second: a few pixels to the right and as many down, never a jump.
  const Vector2Int moved = Shift(before, after, kSide, kReach);
  EXPECT_GE(moved.x, 3);
  EXPECT_LE(moved.x, 16);
  EXPECT_LE(moved.y, -3);
  EXPECT_GE(moved.y, -16);
}

TEST_F(UIBuilder, AMenuBackdropWithoutItsArtIsAFlatOpaqueColour) {
  const UIImage& backdrop = ui::MenuBackground(canvas.transform());
  EXPECT_EQ(backdrop.sprite, nullptr);
  EXPECT_EQ(backdrop.color.a, 1.0f);
  EXPECT_NE(backdrop.color, Color::White()) << "a tone of its own, not a white sheet";
}

}  // namespace
}  // namespace hb
