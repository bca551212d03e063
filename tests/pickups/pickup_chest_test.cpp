/*
 * Drives chests through being hit, breaking, dropping loot and becoming whole again, one engine
 * step at a time, and reads the result from the chest, the scene, the log and the audio requests.
 * A shared config reaches the chests by pointer, so a test can change weights after a chest is
 * placed and the next draw uses them. A break takes its animation's length before the loot
 * appears, so tests step past it before counting coins. A broken chest returns either on crossing
 * out of view or, while out of view, once its refresh time has run down. Tests that loop over
 * cases on new chests destroy the old one and step before the next case.
 */
#include "pickups/pickup_chest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "enemies/enemy.hpp"
#include "pickups/coin_pickup.hpp"
#include "pickups/pickup_chest_config_so.hpp"
#include "pickups/pickup_fixture.hpp"
#include "ui/level_on_screen_text_controller.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/text_renderer.hpp"
#include "platform/time.hpp"

namespace hb::test {
namespace {

// Chests on screen, away from the hero at the origin, with their animator on a child. The chest's loot is a
// coin template that names no restart channel, as loot made from a template cannot.
class ChestTest : public PickupTest {
 protected:
  static constexpr Vector3 kChestPosition{2.0f, 3.0f, 0.0f};
  static constexpr int kShortAnimationFrames = 16;  // two sprites at 8 a second

  // EmptyChestProbabilityWeight is not set here. Tests that expect a coin without setting it need
  // its default to leave no chance of an empty chest.
  void SetUp() override {
    PickupTest::SetUp();
    config.MaxHP = 10;
    config.RefreshTime = 2.0f;
    config.ChestLootConfig = {{PickupTemplate<CoinPickup>(), 1}};
  }

  // A frozen dynamic body, so projectiles of any body type meet it, and a solid box.
  PickupChest& PlaceChest(Vector3 position = kChestPosition, bool emptyLoops = true, bool withEmptied = false) {
    GameObject& root = CreateObject("Chest");
    root.transform().SetPosition(position);
    root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic).SetConstraints(RigidbodyConstraints2D::FreezeAll);
    root.AddComponent<BoxCollider2D>(Vector2{0.6f, 0.6f});
    GameObject& visuals = CreateObject("Visuals", &root.transform());
    SpriteRenderer& picture = visuals.AddComponent<SpriteRenderer>();
    AnimationController& animator = visuals.AddComponent<AnimationController>();
    animator._animations["Idle"]._animationSetups.push_back({&picture, &pickupLoop});
    animator._animations["Damage"]._animationSetups.push_back({&picture, &shortOnce});
    animator._animations["Death"]._animationSetups.push_back({&picture, &shortOnce});
    // With emptyLoops false the wreck's animation ends by itself after 16 frames, which lets a
    // test check that this second ending does not drop loot again.
    animator._animations["EmptyDestroyed"]._animationSetups.push_back({&picture, emptyLoops ? &pickupLoop : &shortOnce});
    // Without this key the chest has no emptied look, and a chest that held nothing then rests on
    // EmptyDestroyed instead.
    if (withEmptied) animator._animations["Emptied"]._animationSetups.push_back({&picture, &shortOnce});
    PickupChest& chest = root.AddComponent<PickupChest>();
    chest.pickupChestConfig = &config;
    chest.myRenderer = &picture;
    // The fields above are set before this step, so the chest's first frame already finds its
    // config and renderer.
    engine.Step();
    return chest;
  }

  // Dereferences the chest's animator, so it must not be used on a chest built without one.
  static bool Playing(const PickupChest& chest, const std::string& key) {
    return !chest.Animator()->IsAnimationNotPlaying(key);
  }

  // Counts coins in the whole scene, whichever chest dropped them, so leftovers from an earlier
  // case would spoil the next count.
  std::size_t Coins() { return engine.scene().FindComponents<CoinPickup>().size(); }

  // The view spans 0 to 1 on both axes, and a tenth is allowed beyond each edge: x = 1.05 still
  // counts as in view, x = 1.15 as out.
  static bool OutOfView(Vector3 viewport) {
    return viewport.x < -0.1f || viewport.x > 1.1f || viewport.y < -0.1f || viewport.y > 1.1f;
  }

  PickupChestConfigSO config{"Chest"};
  const FrameAnimationSO shortOnce{"ShortOnce", {&pickupSprites[0], &pickupSprites[1]}, 8.0f, false};
};

TEST_F(ChestTest, EveryHitLandsWholeAndShowsBeforeTheChestRestsAgain) {
  PickupChest& chest = PlaceChest();
  EXPECT_TRUE(chest.PlayerCanDamage());
  EXPECT_EQ(chest.CurrentHP(), 10);
  EXPECT_EQ(chest.gameObject().layer, IDamagable::kLayer);

  // Stays empty if the callback is not called, which tells a missing call apart from a reported
  // damage of 0.
  std::optional<int> dealt;
  chest.ReceiveDamage(3, [&dealt](int d) { dealt = d; });
  EXPECT_EQ(dealt, 3);
  EXPECT_EQ(chest.CurrentHP(), 7);
  EXPECT_TRUE(Playing(chest, "Damage"));
  ASSERT_FALSE(audio.requests().empty());
  const AudioController::Request& sound = audio.requests().back();
  EXPECT_NE(std::find(Enemy::kDamagedSounds.begin(), Enemy::kDamagedSounds.end(), sound.name),
            Enemy::kDamagedSounds.end())
      << sound.name;
  EXPECT_TRUE(sound.interrupt);

  // The damage animation lasts 16 frames, and one more lets the chest go back to Idle.
  engine.StepFrames(kShortAnimationFrames + 1);
  EXPECT_FALSE(Playing(chest, "Damage"));
  EXPECT_TRUE(Playing(chest, "Idle"));
}

TEST_F(ChestTest, AHitBeyondTheRemainingHealthBreaksTheChestWhichThenIgnoresHits) {
  PickupChest& chest = PlaceChest();
  const Collider2D& collider = *chest.gameObject().GetComponent<Collider2D>();
  chest.ReceiveDamage(4, {});
  chest.ReceiveDamage(20, {});
  // Health is not clamped at zero: 10 - 4 - 20 = -14.
  EXPECT_EQ(chest.CurrentHP(), -14);
  EXPECT_FALSE(chest.IsActive());
  EXPECT_FALSE(chest.PlayerCanDamage());
  EXPECT_FALSE(collider.enabled());
  EXPECT_TRUE(Playing(chest, "Death"));

  // Taken after the breaking hit, so an unchanged count shows that the later hit asked for no
  // sound.
  const std::size_t sounds = audio.requests().size();
  bool heard = false;
  chest.ReceiveDamage(5, [&heard](int) { heard = true; });
  EXPECT_FALSE(heard);
  EXPECT_EQ(chest.CurrentHP(), -14);
  EXPECT_EQ(audio.requests().size(), sounds);
}

// The chest has no config, renderer, animator, body or collider, so a hit of 1 must break it
// without reading any of them.
TEST_F(ChestTest, AChestThatTheSceneLeftWithoutDataOrAnimatorBreaksAtTheFirstHitAndDropsNothing) {
  GameObject& bare = CreateObject("BareChest");
  bare.transform().SetPosition(kChestPosition);
  PickupChest& chest = bare.AddComponent<PickupChest>();
  engine.Step();
  chest.ReceiveDamage(1, {});
  EXPECT_FALSE(chest.IsActive());
  // Twice the length of a normal break, enough for a drop to show if one were going to happen.
  engine.StepFrames(kShortAnimationFrames * 2);
  EXPECT_EQ(Coins(), 0u);
  EXPECT_TRUE(std::none_of(Debug::Entries().begin(), Debug::Entries().end(),
                          [](const LogEntry& e) { return e.level == LogLevel::Error; }));
}

TEST_F(ChestTest, ABrokenChestDropsOneLootJustAboveItselfExactlyOnce) {
  // Also when the empty chest's animation is made to end by itself, which must not drop again.
  for (const bool emptyLoops : {true, false}) {
    SCOPED_TRACE(emptyLoops ? "looping empty chest" : "empty chest that ends");
    PickupChest& chest = PlaceChest(kChestPosition, emptyLoops);
    chest.ReceiveDamage(config.MaxHP, {});
    // 14 of the break's 16 frames, so the loot must not be out yet.
    engine.StepFrames(kShortAnimationFrames - 2);
    EXPECT_EQ(Coins(), 0u) << "drops once the break is shown";
    // 110 frames in all since the hit, about 1.7 seconds at 64 frames a second. That is several
    // times the 16 frames of an ending empty animation, yet short of the 2 second refresh time.
    engine.StepFrames(6 * kShortAnimationFrames);
    ASSERT_EQ(Coins(), 1u);
    EXPECT_EQ(Playing(chest, "EmptyDestroyed"), emptyLoops);

    CoinPickup& coin = *engine.scene().FindComponents<CoinPickup>().front();
    const Vector3 at = coin.transform().position();
    EXPECT_NEAR(at.x, kChestPosition.x, 1e-4f);
    EXPECT_NEAR(at.y, kChestPosition.y + 0.1f, 1e-4f);
    EXPECT_EQ(coin.transform().parent(), nullptr);
    // The coin has no parent, so destroying the chest would not remove it. Both must be gone
    // before the next pass expects exactly one coin.
    Destroy(coin.gameObject());
    Destroy(chest.gameObject());
    engine.Step();
  }
}

TEST_F(ChestTest, TheDropIsDrawnByWeightBetweenNothingAndTheEntriesInOrder) {
  struct Case {
    int emptyWeight;
    std::vector<int> weights;
    int emptyLow, emptyHigh;  // of kDraws draws
    std::vector<int> lootLow, lootHigh;
  };
  constexpr int kDraws = 400;
  // The bounds surround the expected share of 400 draws. Weights 1 and 3 give 100 empty and 300
  // loot, each within 30. Weights 2, 0 and 1 give about 267, 0 and 133. An entry of weight 0 must
  // not be drawn at all, and with all weights 0 nothing is dropped or logged.
  const std::vector<Case> cases = {
      {1, {3}, 70, 130, {270}, {330}},
      {0, {0}, 0, 0, {0}, {0}},
      {0, {0, 2}, 0, 0, {0, kDraws}, {0, kDraws}},
      {0, {2, 0, 1}, 0, 0, {230, 0, 100}, {300, 0, 170}},
  };
  PickupChest& chest = PlaceChest();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "empty " << c.emptyWeight << ", " << c.weights.size() << " entries");
    config.EmptyChestProbabilityWeight = c.emptyWeight;
    config.ChestLootConfig.clear();
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
      // The template builds a bare object, and its numbered name lets the count below tell which
      // entry was drawn.
      config.ChestLootConfig.push_back({ObjectTemplate{"Loot" + std::to_string(i), {}}, c.weights[i]});
    }
    // Empty draws are counted by their log line, so lines from the previous case must go first.
    Debug::Clear();
    for (int draw = 0; draw < kDraws; ++draw) chest.DropRandomPickup();

    const auto empty = std::count_if(Debug::Entries().begin(), Debug::Entries().end(),
                                     [](const LogEntry& e) { return e.text == "Chest empty"; });
    EXPECT_GE(empty, c.emptyLow);
    EXPECT_LE(empty, c.emptyHigh);
    // Checks for no entries of any kind, so a draw over weights that are all 0 must not warn
    // either.
    if (c.emptyHigh == 0) {
      EXPECT_TRUE(Debug::Entries().empty());
    }
    int dropped = 0;
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
      const std::vector<GameObject*> loot = engine.scene().FindAllByPath("Loot" + std::to_string(i));
      const int count = static_cast<int>(loot.size());
      EXPECT_GE(count, c.lootLow[i]) << "entry " << i;
      EXPECT_LE(count, c.lootHigh[i]) << "entry " << i;
      dropped += count;
      for (GameObject* object : loot) Destroy(*object);
    }
    // Every draw gave either nothing or one entry, unless all the weights were 0.
    const int total = std::accumulate(c.weights.begin(), c.weights.end(), c.emptyWeight);
    EXPECT_EQ(dropped + static_cast<int>(empty), total > 0 ? kDraws : 0);
    // Completes the destruction of this case's loot, since the next case uses the names from Loot0
    // again.
    engine.Step();
  }
}

TEST_F(ChestTest, AChestThatHeldNothingShowsItsEmptiedLookAndTheWordOverItOneWithLootThePlainWreck) {
  LevelOnScreenTextController& words = CreateObject("Texts").AddComponent<LevelOnScreenTextController>();
  words.textElementTemplate = {"Word", [](GameObject& root) { root.AddComponent<TextRenderer>(); }};
  // Lists just the texts that are switched on, so one that exists but is hidden does not count as
  // shown.
  const auto shownWords = [this] {
    std::vector<std::string> shown;
    for (const TextRenderer* text : engine.scene().FindComponents<TextRenderer>()) {
      if (text->gameObject().activeInHierarchy()) shown.push_back(text->text);
    }
    return shown;
  };
  struct Case {
    int emptyWeight;
    int lootWeight;
    bool withEmptied;
    const char* wreck;  // the animation it rests on
    bool empty;
  };
  // One of the two weights is 0 in each case, so the draw has a certain outcome and no bounds are
  // needed.
  const Case cases[] = {{1, 0, true, "Emptied", true},
                        {0, 1, true, "EmptyDestroyed", false},
                        {1, 0, false, "EmptyDestroyed", true}};  // a chest without the emptied look still says so
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wreck + std::string(c.empty ? ", empty" : ", with loot"));
    config.EmptyChestProbabilityWeight = c.emptyWeight;
    config.ChestLootConfig = {{PickupTemplate<CoinPickup>(), c.lootWeight}};
    PickupChest& chest = PlaceChest(kChestPosition, true, c.withEmptied);
    engine.Step();  // the text controller starts
    Debug::Clear();
    chest.ReceiveDamage(config.MaxHP, {});
    engine.StepFrames(kShortAnimationFrames + 2);
    EXPECT_TRUE(Playing(chest, c.wreck));
    EXPECT_EQ(chest.WasEmpty(), c.empty);
    EXPECT_EQ(Coins(), c.empty ? 0u : 1u);
    EXPECT_EQ(shownWords(), c.empty ? std::vector<std::string>{Localization::Translate("UI.CHEST_EMPTY")}
                                    : std::vector<std::string>{});
    EXPECT_TRUE(std::none_of(Debug::Entries().begin(), Debug::Entries().end(),
                             [](const LogEntry& e) { return e.level == LogLevel::Error; }));
    // Whole again, it no longer counts as empty.
    chest.RefreshChest();
    EXPECT_FALSE(chest.WasEmpty());
    for (CoinPickup* coin : engine.scene().FindComponents<CoinPickup>()) Destroy(coin->gameObject());
    Destroy(chest.gameObject());
    // A word still showing would make the next case's list of shown words wrong.
    engine.StepSeconds(1.0);  // the word has gone
  }
}

// The same chest is broken four times, once for each edge of the view, so it also shows that a
// chest that came back can be broken again.
TEST_F(ChestTest, ABrokenChestComesBackOnTheFirstFrameItIsATenthOutsideTheView) {
  PickupChest& chest = PlaceChest();
  const Collider2D& collider = *chest.gameObject().GetComponent<Collider2D>();
  for (const Vector3 drift : {Vector3{0.03f, 0, 0}, Vector3{-0.03f, 0, 0}, Vector3{0, 0.03f, 0}, Vector3{0, -0.03f, 0}}) {
    SCOPED_TRACE(testing::Message() << "camera drifting " << drift.x << "," << drift.y);
    cameraObject.transform().SetPosition({0.0f, 0.0f, CameraController::kCameraZ});
    chest.ReceiveDamage(config.MaxHP, {});
    // Long past its refresh time, but in view all along.
    engine.StepSeconds(3.0 * config.RefreshTime);
    ASSERT_FALSE(chest.IsActive());

    bool wasOut = OutOfView(camera.WorldToViewportPoint(kChestPosition));
    ASSERT_FALSE(wasOut);
    // The camera moves at most 600 * 0.03 = 18 units. The loop ends when the chest returns, and if
    // it never does, the assertion after the loop fails.
    for (int frame = 0; frame < 600 && !chest.IsActive(); ++frame) {
      cameraObject.transform().SetPosition(cameraObject.transform().position() + drift);
      const bool out = OutOfView(camera.WorldToViewportPoint(kChestPosition));
      engine.Step();
      // It must return on the very frame the view is left. The camera moves before the step, so
      // the chest sees the same view in that frame as the check here.
      EXPECT_EQ(chest.IsActive(), out && !wasOut) << "frame " << frame;
      wasOut = out;
    }
    ASSERT_TRUE(chest.IsActive());
    EXPECT_EQ(chest.CurrentHP(), config.MaxHP);
    EXPECT_TRUE(collider.enabled());
    EXPECT_TRUE(Playing(chest, "Idle"));
    EXPECT_FALSE(Playing(chest, "EmptyDestroyed"));
  }
}

TEST_F(ChestTest, ABrokenChestOutOfViewWaitsForItsRefreshTimeInGameTime) {
  PickupChest& chest = PlaceChest();
  // Moved before the break, so the chest never crosses out of view while broken and the refresh
  // time alone can bring it back.
  cameraObject.transform().SetPosition({20.0f, 0.0f, CameraController::kCameraZ});
  chest.ReceiveDamage(config.MaxHP, {});
  engine.StepSeconds(config.RefreshTime - 0.1);
  EXPECT_FALSE(chest.IsActive());

  // A paused game holds the count.
  Time::SetTimeScale(0.0f);
  engine.StepSeconds(1.0);
  EXPECT_FALSE(chest.IsActive());
  Time::SetTimeScale(1.0f);
  // 1.9 + 0.2 = 2.1 seconds of game time, just past the 2 second refresh time. The paused second
  // adds nothing.
  engine.StepSeconds(0.2);
  EXPECT_TRUE(chest.IsActive());
}

TEST_F(ChestTest, ChestLootGoesAtTheNextRunWhileTheChestsStayAsTheyAre) {
  PickupChest& broken = PlaceChest();
  PickupChest& hit = PlaceChest({-2.0f, 3.0f, 0.0f});
  broken.ReceiveDamage(config.MaxHP, {});
  hit.ReceiveDamage(3, {});
  // 32 frames, half a second: long enough for the loot to drop, too short for the broken chest to
  // refresh.
  engine.StepFrames(2 * kShortAnimationFrames);
  ASSERT_EQ(Coins(), 1u);

  levelRestarted.RaiseEvent();
  engine.Step();
  // The coin's template names no restart channel, so its going shows that dropped loot is tied to
  // the restart all the same.
  EXPECT_EQ(Coins(), 0u);
  EXPECT_FALSE(broken.IsActive());
  EXPECT_TRUE(hit.IsActive());
  EXPECT_EQ(hit.CurrentHP(), 7);
}


// Breaks a chest from a phase of a frame: from its update (created before the chest, as the weapons are), or from a
// routine (as the axe's swing lands).
struct ChestBreaker : Component {
  PickupChest* chest = nullptr;
  bool inUpdate = false;
  bool inRoutine = false;
  void Update() override {
    // Exchange clears the flag as it reads it, so a break happens once and later updates leave the
    // chest pointer alone.
    if (std::exchange(inUpdate, false)) Break();
    if (std::exchange(inRoutine, false)) StartRoutine(BreakLater());
  }
  // Started in one frame's update and resumed in the next frame, so the break lands in the second
  // step, after the chest's update has run.
  Routine BreakLater() {
    co_await NextFrame{};
    Break();
  }
  void Break() const { chest->ReceiveDamage(chest->pickupChestConfig->MaxHP, {}); }
};

TEST_F(ChestTest, TheRefreshTimeCountsEveryFrameAfterTheBreakThatTheChestsOwnUpdateWouldHaveSeen) {
  struct Case {
    const char* from;
    bool update, routine;
    int framesToBreak;  // frames stepped until the frame of the break is over
    int counted;        // frames counted once it is
  };
  const Case cases[] = {
      {"between frames", false, false, 0, 0},
      {"an update before the chest's", true, false, 1, 1},
      {"a routine", false, true, 2, 0},
  };
  // Created before any chest, so its update runs first. A break from it is followed by the chest's
  // own update in the same frame, which already counts that frame.
  ChestBreaker& breaker = CreateObject("Breaker").AddComponent<ChestBreaker>();
  cameraObject.transform().SetPosition({0.0f, 0.0f, CameraController::kCameraZ});  // in view all along
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    PickupChest& chest = PlaceChest();
    breaker.chest = &chest;
    breaker.inUpdate = c.update;
    breaker.inRoutine = c.routine;
    if (!c.update && !c.routine) breaker.Break();
    engine.StepFrames(c.framesToBreak);
    ASSERT_FALSE(chest.IsActive());
    float expected = config.RefreshTime;
    // Subtracts one frame at a time, as the chest does, so float rounding matches and the exact
    // comparison holds.
    for (int i = 0; i < c.counted; ++i) expected -= Time::deltaTime();
    EXPECT_EQ(chest.RefreshTimer(), expected);
    engine.Step();
    EXPECT_EQ(chest.RefreshTimer(), expected - Time::deltaTime()) << "one a frame from then on";
    // The breaker keeps a pointer to the destroyed chest until the next pass sets it again. Both
    // its flags are already cleared, so the steps in between do not use it.
    Destroy(chest.gameObject());
    engine.Step();
  }
}

TEST_F(ChestTest, ABrokenChestSwitchedOffHoldsItsRefreshTimeAndGoesOnWhenSwitchedOnAgain) {
  struct Case {
    const char* what;
    std::function<void(PickupChest&, bool)> switchTo;
  };
  const Case cases[] = {
      {"the chest", [](PickupChest& chest, bool on) { chest.SetEnabled(on); }},
      {"its object", [](PickupChest& chest, bool on) { chest.gameObject().SetActive(on); }},
  };
  cameraObject.transform().SetPosition({20.0f, 0.0f, CameraController::kCameraZ});  // out of view
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PickupChest& chest = PlaceChest();
    chest.ReceiveDamage(config.MaxHP, {});
    // Half a second of the 2 is used up here, so about 1.5 seconds are held while the chest is
    // off.
    engine.StepFrames(2 * kShortAnimationFrames);
    const float held = chest.RefreshTimer();
    c.switchTo(chest, false);
    engine.StepSeconds(3.0 * config.RefreshTime);
    EXPECT_EQ(chest.RefreshTimer(), held);
    EXPECT_FALSE(chest.IsActive());

    c.switchTo(chest, true);
    engine.Step();
    // The first step after switching on takes off one frame's time, so the 6 seconds spent
    // switched off are not caught up.
    EXPECT_EQ(chest.RefreshTimer(), held - Time::deltaTime());
    engine.StepSeconds(config.RefreshTime);
    EXPECT_TRUE(chest.IsActive());
    Destroy(chest.gameObject());
    engine.Step();
  }
}

}  // namespace
}  // namespace hb::test
