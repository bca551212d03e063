// Rich texts through the headless screen: colour, weight and size tags, tags shown literally, wrapping, best
// fit, alignment, readability effects, and scripts that need fonts of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui_graphic.hpp"
#include "ui_test_support.hpp"

namespace hb {
namespace {

constexpr Rect kBox{40, 800, 1000, 300};
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Pixel kGreyPixel{128, 128, 128, 255};

int Difference(Pixel a, Pixel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The pixels of a screen region that differ from the background.
struct Ink {
  std::vector<std::pair<Vector2, Pixel>> pixels;
  Rect bounds;
  bool empty() const { return pixels.empty(); }
};

class UITextDrawing : public uitest::UIFixture {
 protected:
  UIText& MakeText(const std::string& content, float size = 48, Rect box = kBox) {
    UIText& text = Box("Text", box).AddComponent<UIText>();
    text.text = content;
    text.fontSize = size;
    text.alignment = TextAlignment::MiddleLeft;
    return text;
  }

  Ink Collect(Rect region, Pixel background, int threshold = 60) {
    Ink ink;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int y = static_cast<int>(region.y); y < static_cast<int>(region.y + region.height); ++y) {
      for (int x = static_cast<int>(region.x); x < static_cast<int>(region.x + region.width); ++x) {
        const Pixel p = screen.ReadPixel(x, y);
        if (Difference(p, background) < threshold) continue;
        ink.pixels.push_back({{static_cast<float>(x), static_cast<float>(y)}, p});
        minX = std::min(minX, static_cast<float>(x));
        maxX = std::max(maxX, static_cast<float>(x));
        minY = std::min(minY, static_cast<float>(y));
        maxY = std::max(maxY, static_cast<float>(y));
      }
    }
    if (!ink.empty()) ink.bounds = {minX, minY, maxX - minX + 1, maxY - minY + 1};
    return ink;
  }

  // The drawn pixels of a text alone on the screen.
  Ink DrawAlone(const std::string& content, float size = 48, bool rich = true) {
    UIText& text = MakeText(content, size);
    text.richText = rich;
    Draw();
    Ink ink = Collect(kBox, uitest::kBlack);
    engine.scene().Destroy(text.gameObject());
    engine.Step();
    return ink;
  }
};

TEST_F(UITextDrawing, ColourTagsPaintTheirSpanInTheirColour) {
  struct Case {
    const char* tag;
    Pixel expected;  // over the grey background
  };
  const Case cases[] = {
      {"red", {255, 0, 0, 255}},     {"green", {0, 255, 0, 255}},        {"blue", {0, 0, 255, 255}},
      {"yellow", {255, 255, 0, 255}}, {"white", {255, 255, 255, 255}},   {"black", {0, 0, 0, 255}},
      {"orange", {255, 165, 0, 255}}, {"#3366CC", {0x33, 0x66, 0xCC, 255}}, {"#FF000080", {191, 64, 64, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    UIText& text = MakeText(std::string("<color=") + c.tag + ">HHHH</color>", 80);
    Draw(kGrey);
    const Ink ink = Collect(kBox, kGreyPixel, 30);
    ASSERT_FALSE(ink.empty());
    // The pixel that differs most from the background is one the letters cover fully.
    const auto strongest = std::max_element(ink.pixels.begin(), ink.pixels.end(), [](const auto& a, const auto& b) {
      return Difference(a.second, kGreyPixel) < Difference(b.second, kGreyPixel);
    });
    EXPECT_TRUE(uitest::Near(strongest->second, c.expected, 6)) << ::testing::PrintToString(strongest->second);
    engine.scene().Destroy(text.gameObject());
    engine.Step();
  }
}

TEST_F(UITextDrawing, AColouredSpanStaysInItsPartOfTheLine) {
  MakeText("<color=#FF0000>RED</color> white", 64).color = Color::White();
  Draw();
  const Ink ink = Collect(kBox, uitest::kBlack);
  float lastRed = -1, firstWhite = 1e9f;
  for (const auto& [at, p] : ink.pixels) {
    if (p.r > 200 && p.g < 40 && p.b < 40) lastRed = std::max(lastRed, at.x);
    if (p.r > 200 && p.g > 200 && p.b > 200) firstWhite = std::min(firstWhite, at.x);
  }
  ASSERT_GT(lastRed, 0);
  EXPECT_LT(lastRed, firstWhite);
}

TEST_F(UITextDrawing, BoldAndSizeTagsChangeTheLetters) {
  const Ink regular = DrawAlone("Hamburgevons", 48);
  const Ink bold = DrawAlone("<b>Hamburgevons</b>", 48);
  ASSERT_FALSE(regular.empty());
  // Bold strokes are thicker: more of the screen is covered.
  EXPECT_GT(bold.pixels.size(), regular.pixels.size() * 11 / 10);

  const Ink small = DrawAlone("H", 40);
  const Ink large = DrawAlone("<size=80>H</size>", 40);
  ASSERT_FALSE(small.empty());
  EXPECT_NEAR(large.bounds.height / small.bounds.height, 2.0f, 0.2f);
}

TEST_F(UITextDrawing, TagsThatAreNotUnderstoodAreShownAsTheyStand) {
  struct Case {
    const char* text;
    bool literal;  // an unclosed <b> still counts: it makes the rest bold
  };
  const Case cases[] = {
      {"<i>word</i>", true},         {"<color=nonsense>word", true}, {"</b>word", true},
      {"a < b > c", true},           {"<size=abc>word", true},       {"<b>word", false},
      {"<b>word</b>", false},        {"<color=#00FF00>word</color>", false},
      {"<size=20>word</size>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UIText& text = MakeText(c.text);
    const float rich = text.Measure(screen.device()).size.x;
    text.richText = false;
    const float plain = text.Measure(screen.device()).size.x;
    // A tag that works is not drawn, so the text is narrower (even in the wider bold face).
    if (c.literal) {
      EXPECT_FLOAT_EQ(rich, plain);
    } else {
      EXPECT_LT(rich, plain);
    }
    engine.scene().Destroy(text.gameObject());
    engine.Step();
  }
}

TEST_F(UITextDrawing, WrappingBreaksLinesAtTheRectangleWidth) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"words", "The horde breaks through the northern gate at dawn"},
      {"Chinese without spaces", "\u90e8\u843d\u5728\u9ece\u660e\u65f6\u5206\u51b2\u7834\u4e86\u5317\u95e8"},
      {"one long word", "Supercalifragilisticexpialidocious"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIText& text = MakeText(c.text, 48, {40, 800, 300, 600});
    text.wrap = false;
    const UIText::Measurement unwrapped = text.Measure(screen.device());
    text.wrap = true;
    const UIText::Measurement wrapped = text.Measure(screen.device());
    EXPECT_EQ(unwrapped.lines, 1);
    EXPECT_GT(unwrapped.size.x, 300);
    EXPECT_GT(wrapped.lines, 1);
    EXPECT_LE(wrapped.size.x, 300);
    EXPECT_GT(wrapped.size.y, unwrapped.size.y);
    engine.scene().Destroy(text.gameObject());
    engine.Step();
  }
  // Line breaks in the text start new lines too.
  EXPECT_EQ(MakeText("one\ntwo\n\nfour").Measure(screen.device()).lines, 4);
}

TEST_F(UITextDrawing, BestFitShrinksTheTextUntilItFits) {
  UIText& text = MakeText("A rather long title for a small box", 80, {40, 800, 300, 120});
  text.bestFit = true;
  text.minFontSize = 20;
  const UIText::Measurement fitted = text.Measure(screen.device());
  EXPECT_LT(fitted.fontSize, 80);
  EXPECT_GE(fitted.fontSize, 20);
  EXPECT_LE(fitted.size.x, 300.5f);
  EXPECT_LE(fitted.size.y, 120.5f);
  // Too long to fit at any allowed size: the smallest one.
  text.text = std::string(400, 'W');
  EXPECT_EQ(text.Measure(screen.device()).fontSize, 20);
}

TEST_F(UITextDrawing, AlignmentPlacesTheLinesInTheRectangle) {
  const float margin = 6;
  for (int a = 0; a < 9; ++a) {
    const auto alignment = static_cast<TextAlignment>(a);
    SCOPED_TRACE(a);
    UIText& text = MakeText("Align", 60);
    text.alignment = alignment;
    text.color = Color::White();
    Draw();
    const Ink ink = Collect(kBox, uitest::kBlack);
    ASSERT_FALSE(ink.empty());
    const Rect& b = ink.bounds;
    const int column = a % 3, row = a / 3;
    // Where the ink's left edge, centre or right edge should be.
    const float inkX[3] = {b.x, b.Center().x, b.x + b.width};
    const float boxX[3] = {kBox.x, kBox.Center().x, kBox.x + kBox.width};
    EXPECT_NEAR(inkX[column], boxX[column], margin);
    // Lines keep room for accents above and descenders below, so vertically the ink's middle is checked
    // against bands: the upper, middle or lower fifth of the box.
    const float band = 0.9f - 0.4f * static_cast<float>(row);  // 0.9, 0.5, 0.1 of the height
    EXPECT_NEAR(b.Center().y, kBox.y + kBox.height * band, kBox.height * 0.15f);
    engine.scene().Destroy(text.gameObject());
    engine.Step();
  }
}

TEST_F(UITextDrawing, OutlineRingsTheLettersAndShadowFallsBelowRight) {
  struct Case {
    UIText::Effect effect;
    bool darkOnTheLeft;
    bool darkBelow;
  };
  const Case cases[] = {{UIText::Effect::None, false, false},
                        {UIText::Effect::Outline, true, true},
                        {UIText::Effect::Shadow, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.effect));
    UIText& text = MakeText("I", 120);
    text.color = Color::White();
    text.effect = c.effect;
    text.effectColor = Color::Black();
    text.effectDistance = 5;
    Draw(kGrey);
    const Ink ink = Collect(kBox, kGreyPixel, 30);
    float whiteLeft = 1e9f, whiteBottom = 1e9f;
    for (const auto& [at, p] : ink.pixels) {
      if (p.r > 240 && p.g > 240 && p.b > 240) {
        whiteLeft = std::min(whiteLeft, at.x);
        whiteBottom = std::min(whiteBottom, at.y);
      }
    }
    bool darkLeft = false, darkBelow = false;
    for (const auto& [at, p] : ink.pixels) {
      if (p.r > 40) continue;
      darkLeft = darkLeft || at.x < whiteLeft - 1;
      darkBelow = darkBelow || at.y < whiteBottom - 1;
    }
    EXPECT_EQ(darkLeft, c.darkOnTheLeft);
    EXPECT_EQ(darkBelow, c.darkBelow);
    engine.scene().Destroy(text.gameObject());
    engine.Step();
  }
}

TEST_F(UITextDrawing, CyrillicAndCjkTextsDrawRealGlyphs) {
  struct Case {
    const char* script;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"Cyrillic", "\u0416", "\u0414"},   // Zhe, De
      {"Chinese", "\u4f60", "\u597d"},    // ni, hao
      {"Japanese", "\u3053", "\u30ab"},   // hiragana ko, katakana ka
      {"Korean", "\uc548", "\ub155"},     // an, nyeong
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Ink first = DrawAlone(c.first, 72);
    const Ink second = DrawAlone(c.second, 72);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // A font without the letters draws the same missing-glyph box for both.
    std::vector<Vector2> firstShape, secondShape;
    for (const auto& [at, p] : first.pixels) firstShape.push_back(at - Vector2{first.bounds.x, first.bounds.y});
    for (const auto& [at, p] : second.pixels) secondShape.push_back(at - Vector2{second.bounds.x, second.bounds.y});
    EXPECT_NE(firstShape, secondShape);
  }
}

TEST_F(UITextDrawing, EachScriptGoesToAFontThatHasIt) {
  RenderDevice& device = screen.device();
  const TextStyle style{48, true};
  const std::vector<std::string> latin = device.TextRunFonts("Score 100", style);
  ASSERT_EQ(latin.size(), 1u);
  // A Chinese word after a Latin one: two stretches, the second in the CJK font.
  const std::vector<std::string> mixed = device.TextRunFonts("Score \u5f97\u5206", style);
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[0], latin[0]);
  EXPECT_NE(mixed[1], latin[0]);
  // Spaces and digits stay with the stretch they are in.
  EXPECT_EQ(device.TextRunFonts("\u041e\u0447\u043a\u0438 100", style).size(), 1u);
  EXPECT_TRUE(device.TextRunFonts("", style).empty());
}

}  // namespace
}  // namespace hb
