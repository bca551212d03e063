#include "ui/level_on_screen_text_controller.hpp"

#include <gtest/gtest.h>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/text_renderer.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"

namespace hb {
namespace {

class FloatingTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& holder = CreateObject("Texts");
    texts = &holder.AddComponent<LevelOnScreenTextController>();
    texts->textElementTemplate = {"DamageText", [](GameObject& root) { root.AddComponent<TextRenderer>(); }};
    engine.Step();  // starts the controller, which makes its pool
  }

  // The one text object the controller has made so far.
  TextRenderer& OnlyText() {
    TextRenderer* found = nullptr;
    for (Transform* child : texts->transform().children()) found = child->gameObject().GetComponent<TextRenderer>();
    EXPECT_NE(found, nullptr);
    return *found;
  }

  Engine engine;
  LevelOnScreenTextController* texts = nullptr;
};

TEST_F(FloatingTextTest, ATextGrowsInFadesOutAndGoesBackToThePool) {
  texts->ShowOnScreenText("7", {3, -2, 0}, Color::White());
  TextRenderer& text = OnlyText();
  EXPECT_EQ(text.text, "7");
  EXPECT_EQ(text.transform().position(), (Vector3{3, -2, 0}));
  EXPECT_FLOAT_EQ(text.color.a, 1.0f) << "the colour given wins over the first step until the next frame";
  EXPECT_FLOAT_EQ(text.transform().localScale().x, 0.5f);
  EXPECT_EQ(texts->ActiveCount(), 1);

  engine.StepSeconds(0.25);  // half of the growing half
  EXPECT_NEAR(text.transform().localScale().x, 0.75f, 0.03f);
  EXPECT_NEAR(text.color.a, 0.75f, 0.03f);
  engine.StepSeconds(0.5);  // half of the fading half
  EXPECT_NEAR(text.transform().localScale().x, 0.75f, 0.03f);
  EXPECT_NEAR(text.color.a, 0.55f, 0.03f);

  engine.StepSeconds(0.4);
  EXPECT_FALSE(text.gameObject().activeSelf()) << "given back after its second";
  EXPECT_EQ(texts->ActiveCount(), 0);
  EXPECT_EQ(texts->IdleCount(), 1);

  // The next text reuses the same object instead of making one.
  texts->ShowOnScreenText("12", {0, 0, 0}, Color::White());
  EXPECT_EQ(&OnlyText(), &text);
  EXPECT_TRUE(text.gameObject().activeSelf());
  EXPECT_EQ(text.text, "12");
}

TEST_F(FloatingTextTest, APausedGameFreezesTheTextsUntilItResumes) {
  texts->ShowOnScreenText("3", {}, Color::White());
  TextRenderer& text = OnlyText();
  engine.StepSeconds(0.2);
  Time::SetTimeScale(0.0f);
  engine.Step();  // shows what the last running frame added
  const float scale = text.transform().localScale().x;
  engine.StepSeconds(5.0);
  EXPECT_FLOAT_EQ(text.transform().localScale().x, scale);
  EXPECT_TRUE(text.gameObject().activeSelf());
  Time::SetTimeScale(1.0f);
  engine.StepSeconds(1.0);
  EXPECT_FALSE(text.gameObject().activeSelf());
}

TEST_F(FloatingTextTest, ManyHitsAtOnceEachGetTheirOwnText) {
  for (int i = 0; i < 30; ++i) texts->ShowOnScreenText(std::to_string(i), {static_cast<float>(i), 0, 0}, Color::White());
  EXPECT_EQ(texts->ActiveCount(), 30);
  EXPECT_EQ(texts->transform().children().size(), 30u);
  engine.StepSeconds(1.2);
  EXPECT_EQ(texts->ActiveCount(), 0);
  EXPECT_EQ(texts->IdleCount(), 30);
}

}  // namespace
}  // namespace hb
