#include "ui/level_on_screen_text_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/sprite.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/text_renderer.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "player/player_movement_controller.hpp"

namespace hb {
namespace {

using Texts = LevelOnScreenTextController;

class FloatingTextTest : public ::testing::Test {
 protected:
  // The hero stands at the origin, where a fresh process has it.
  void SetUp() override {
    GameObject& holder = CreateObject("Texts");
    texts = &holder.AddComponent<LevelOnScreenTextController>();
    texts->textElementTemplate = {"DamageText", [](GameObject& root) { root.AddComponent<TextRenderer>().fontSize = 0.4f; }};
    engine.Step();  // starts the controller, which makes its pool
  }

  // The texts the controller shows now.
  std::vector<TextRenderer*> Shown() const {
    std::vector<TextRenderer*> shown;
    for (Transform* child : texts->transform().children()) {
      if (child->gameObject().activeSelf()) shown.push_back(child->gameObject().GetComponent<TextRenderer>());
    }
    return shown;
  }
  TextRenderer& OnlyText() {
    const std::vector<TextRenderer*> shown = Shown();
    EXPECT_EQ(shown.size(), 1u);
    return *shown.front();
  }

  // Whether a text's box (as the controller measures it) overlaps the face of the hero at `hero`.
  static bool OverTheFace(const TextRenderer& text, Vector2 hero) {
    const Vector3 at = text.transform().position();
    const float height = text.fontSize * text.transform().localScale().y;
    const float halfWidth = 0.5f * height * 0.58f * static_cast<float>(text.text.size());
    return at.x + halfWidth > hero.x + Texts::kFaceMin.x && at.x - halfWidth < hero.x + Texts::kFaceMax.x &&
           at.y + 0.5f * height > hero.y + Texts::kFaceMin.y && at.y - 0.5f * height < hero.y + Texts::kFaceMax.y;
  }

  Engine engine;
  LevelOnScreenTextController* texts = nullptr;
};

TEST_F(FloatingTextTest, AHitsNumberPopsRisesAndDriftsAwayFromTheHeroAndFadesOnlyLate) {
  texts->ShowOnScreenText("7", {3, -2, 0}, Color::White());
  TextRenderer& right = OnlyText();
  EXPECT_EQ(right.text, "7");
  EXPECT_EQ(right.transform().position(), (Vector3{3, -2, 0}));
  EXPECT_FLOAT_EQ(right.color.a, 1.0f) << "the colour given wins over the first step until the next frame";
  EXPECT_FLOAT_EQ(right.transform().localScale().x, texts->textStartScale);
  texts->ShowOnScreenText("8", {-3, -2, 0}, Color::White());
  TextRenderer* left = nullptr;
  for (TextRenderer* text : Shown()) left = text->text == "8" ? text : left;
  ASSERT_NE(left, nullptr);

  engine.StepSeconds(0.06);  // in its pop
  EXPECT_GT(right.transform().localScale().x, 1.05f);
  engine.StepSeconds(0.4);
  const Vector3 risen = right.transform().position();
  EXPECT_GT(risen.y, -2.0f + 0.4f) << "it rises";
  EXPECT_GT(risen.x, 3.0f) << "to the right of the hero it drifts right";
  EXPECT_LT(left->transform().position().x, -3.0f) << "to the left of the hero it drifts left";
  EXPECT_NEAR(right.transform().localScale().x, 1.0f, 0.15f);
  EXPECT_FLOAT_EQ(right.color.a, 1.0f) << "fully readable for most of its life";

  engine.StepSeconds(0.3);  // 0.76 s of 0.9
  EXPECT_LT(right.color.a, 1.0f);
  EXPECT_GT(right.color.a, 0.2f);
  EXPECT_GT(right.transform().position().y, risen.y);

  engine.StepSeconds(0.3);
  EXPECT_FALSE(right.gameObject().activeSelf()) << "given back after its life";
  EXPECT_EQ(texts->ActiveCount(), 0);
  EXPECT_EQ(texts->IdleCount(), 2);

  // The next text reuses an object instead of making one.
  texts->ShowOnScreenText("12", {0, 0, 0}, Color::White());
  EXPECT_EQ(texts->IdleCount(), 1);
  EXPECT_EQ(OnlyText().text, "12");
}

TEST_F(FloatingTextTest, APausedGameFreezesTheTextsUntilItResumes) {
  texts->ShowOnScreenText("3", {4, 0, 0}, Color::White());
  TextRenderer& text = OnlyText();
  engine.StepSeconds(0.2);
  Time::SetTimeScale(0.0f);
  engine.Step();  // shows what the last running frame added
  const float scale = text.transform().localScale().x;
  const Vector3 at = text.transform().position();
  engine.StepSeconds(5.0);
  EXPECT_FLOAT_EQ(text.transform().localScale().x, scale);
  EXPECT_EQ(text.transform().position(), at);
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

TEST_F(FloatingTextTest, ATextInTheWayOfTheHerosFaceIsPushedOutToItsSide) {
  const Vector2 hero{10.0f, 5.0f};
  const Vector2 half{0.2f, 0.1f};
  struct Case {
    Vector2 centre;  // from the hero's feet
    float side;
    Vector2 expected;  // from the hero's feet
  };
  const Case cases[] = {
      {{0.0f, 0.8f}, 1.0f, {Texts::kFaceMax.x + 0.2f, 0.8f}},    // on the face: out to the right
      {{0.0f, 0.8f}, -1.0f, {Texts::kFaceMin.x - 0.2f, 0.8f}},   // or to the left
      {{0.3f, 1.3f}, 1.0f, {Texts::kFaceMax.x + 0.2f, 1.3f}},    // touching the top of the head
      {{0.0f, 1.4f}, 1.0f, {0.0f, 1.4f}},                        // over the head: left alone
      {{0.0f, 0.2f}, 1.0f, {0.0f, 0.2f}},                        // at the belt: left alone
      {{0.7f, 0.8f}, -1.0f, {0.7f, 0.8f}},                       // beside the face: left alone
  };
  for (const Case& c : cases) {
    const Vector2 placed = Texts::OffTheFace(hero + c.centre, half, hero, c.side);
    EXPECT_NEAR(placed.x - hero.x, c.expected.x, 1e-4f) << c.centre.x << ", " << c.centre.y;
    EXPECT_NEAR(placed.y - hero.y, c.expected.y, 1e-4f) << c.centre.x << ", " << c.centre.y;
  }
}

TEST_F(FloatingTextTest, NoNumberEverCoversTheHerosFaceWhateverItStartsBelowOrOnIt) {
  // Hits on foes crowding the hero: their numbers start at the hero's feet, belt and chin, and rise past the face.
  const Vector2 hero{1.0f, 2.0f};
  PlayerMovementController::PlayerPosition = {hero.x, hero.y, 0.0f};
  for (const Vector2 start : {Vector2{0.0f, 0.0f}, Vector2{0.2f, 0.4f}, Vector2{-0.3f, 0.7f}, Vector2{0.0f, 1.0f}}) {
    texts->ShowOnScreenText("123", {hero.x + start.x, hero.y + start.y, 0.0f}, Color::White());
  }
  for (int frame = 0; frame < 60; ++frame) {
    for (const TextRenderer* text : Shown()) {
      ASSERT_FALSE(OverTheFace(*text, hero)) << "frame " << frame << " at " << text->transform().position().x << ", "
                                             << text->transform().position().y;
    }
    engine.Step();
  }
}

TEST_F(FloatingTextTest, TheHerosLossRisesOverTheHeadInItsOwnColourAndLossesLandingTogetherAddUp) {
  PlayerMovementController::PlayerPosition = {2.0f, 1.0f, 0.0f};
  texts->ShowHeroDamage(2);
  TextRenderer& loss = OnlyText();
  EXPECT_EQ(loss.text, "-2");
  EXPECT_EQ(loss.color, Texts::kHeroDamageColor);
  EXPECT_NE(Texts::kHeroDamageColor, Color::White()) << "unlike the hits the hero lands";
  EXPECT_GT(loss.transform().position().y - 0.5f * loss.fontSize * texts->textPopScale, 1.0f + Texts::kFaceMax.y)
      << "over the head, even at the top of its pop";

  engine.StepSeconds(0.1);
  texts->ShowHeroDamage(3);
  EXPECT_EQ(texts->ActiveCount(), 1);
  EXPECT_EQ(loss.text, "-5");

  // A while later, a new number, beside the first so the two do not lie on one another.
  engine.StepSeconds(0.4);
  texts->ShowHeroDamage(1);
  ASSERT_EQ(texts->ActiveCount(), 2);
  TextRenderer* next = nullptr;
  for (TextRenderer* text : Shown()) next = text != &loss ? text : next;
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->text, "-1");
  EXPECT_GT(std::abs(next->transform().position().x - loss.transform().position().x), 0.3f);
}

TEST_F(FloatingTextTest, ANumberStartsJustAboveTheTallestPictureOfWhatWasHit) {
  Sprite tall;  // 2 units high, standing on a feet pivot: its top is 1.8 above its object
  tall.rect = {0, 0, 100, 200};
  tall.pivot = {0.5f, 0.1f};
  Sprite taller = tall;
  taller.rect.height = 400;

  GameObject& foe = CreateObject("Foe");
  foe.transform().SetPosition({4.0f, -1.0f, 0.0f});
  EXPECT_EQ(texts->AboveOf(foe), (Vector3{4.0f, -1.0f + texts->textAboveTarget, 0.0f})) << "no picture: its place";

  GameObject& shadow = CreateObject("Shadow", &foe.transform());
  shadow.AddComponent<SpriteRenderer>().sprite = &tall;
  shadow.transform().SetLocalScale({1.0f, 0.25f, 1.0f});  // a flat shadow, lower than the body
  GameObject& body = CreateObject("Body", &foe.transform());
  body.AddComponent<SpriteRenderer>().sprite = &tall;
  GameObject& hidden = CreateObject("Star", &foe.transform());
  hidden.AddComponent<SpriteRenderer>().sprite = &taller;
  hidden.SetActive(false);
  const Vector3 above = texts->AboveOf(foe);
  EXPECT_FLOAT_EQ(above.x, 4.0f);
  EXPECT_NEAR(above.y, -1.0f + 1.8f + texts->textAboveTarget, 1e-5f) << "the body's top, not the hidden star's";
}

}  // namespace
}  // namespace hb
