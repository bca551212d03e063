/*
 * Drives the level-up screen inside a real engine, with the UI controller, skill manager and audio
 * part wired to it, and reads back what it shows, what it announces and what it does to the time
 * scale. The fixture builds the scene anew for each test, with a counting screen standing in for
 * the level screen. A test sets skill levels, opens the choice with GainLevel and then looks at
 * offers, stars or the announced pick. The levels have to be set first, because the draw happens
 * while the screen is being shown. An open choice holds the time scale at 0, so the animation
 * tests step frames and depend on real time.
 */
#include "ui/ui_level_up_screen.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/event_channels.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/scene.hpp"
#include "platform/sprite.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/ui_system.hpp"
#include "player/player_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_so.hpp"
#include "support/counting_screen.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

// Setting a skill's level to this takes it out of the draw. It is also the number of stars the
// tests walk through in a box.
constexpr int kMaxLevel = 5;

// Every skill the channel carried.
struct PickLog {
  // In the order heard, without owning the skills. A pick announced twice would stand here twice,
  // which the size checks depend on.
  std::vector<SkillSO*> picked;
  void Hear(SkillSO* skill) { picked.push_back(skill); }
};


// Both localization keys grow out of the id, and the screen appends the next level to the
// description key: "Shield" at level 2 is looked up as "ShieldDescription3".
std::unique_ptr<SkillSO> MakeSkill(const std::string& id, SkillType type) {
  auto skill = std::make_unique<SkillSO>(id);
  skill->Id = id;
  skill->NameLocalizationKey = id + "Name";
  skill->DescriptionLocalizationKey = id + "Description";
  skill->SkillType = type;
  skill->_maxLevel = kMaxLevel;
  skill->ModifiedStatistic = "Attack";
  skill->ModifierName = id;
  // One value for each level, so the list has to grow or shrink together with kMaxLevel.
  skill->ModifierValues = {1, 2, 3, 4, 5};
  return skill;
}

// The level-up screen over a stand-in level screen, with two red skills, one blue and one green, the skill
// manager and the audio part, as the run has them when a level is gained.
class UILevelUpScreenTest : public ::testing::Test {
 protected:
  UILevelUpScreenTest() {
    // Only these three keys have a text; any other key comes back as itself, as the title test
    // checks with "BootsName".
    Localization::LoadTable("English", {{"UI.LEVEL", "Level"},
                                        {"SwordName", "Sword"},
                                        {"ShieldDescription3", "Blocks three hits"}});
    Localization::SetLanguage("English");

    skills.push_back(MakeSkill("Sword", SkillType::Red));
    skills.push_back(MakeSkill("Axe", SkillType::Red));
    skills.push_back(MakeSkill("Shield", SkillType::Blue));
    skills.push_back(MakeSkill("Boots", SkillType::Green));

    Scene& scene = engine.scene();
    scene.CreateObject("EventSystem").AddComponent<UIEventSystem>();
    audio = &scene.CreateObject("Audio").AddComponent<AudioController>();
    manager = &scene.CreateObject("Skills").AddComponent<SkillManager>();
    // The manager gets plain pointers; the fixture's own vector keeps the skills alive.
    for (const auto& skill : skills) manager->skills.push_back(skill.get());
    manager->skillSelectedEvent = &skillSelected;
    // The log listens beside the manager on the one channel the screen raises, so a test can tell
    // a pick that was announced from a pick that was applied.
    skillSelected.OnEventRaised.Add(&picks, &PickLog::Hear);

    ui = &scene.CreateObject("UIController").AddComponent<UIController>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    levelScreen = &ui::ScreenRoot(canvas.transform(), "UILevelScreen").AddComponent<test::CountingScreen>();
    screen = &UILevelUpScreen::Build(canvas.transform());
    screen->skillManager = manager;
    screen->SetSkillSelectedEvent(&skillSelected);
    // Sprites of their own, so that a lit star, an unlit one and each plate can be told apart.
    for (UILevelUpSkillBox* box : screen->levelUpBoxes) {
      box->OnStar = &onStar;
      box->OffStar = &offStar;
      box->RedBackground = &redPlate;
      box->BlueBackground = &bluePlate;
      box->GreenBackground = &greenPlate;
    }
    ui->RegisterScreen("UILevelScreen", *levelScreen);
    ui->RegisterScreen(UILevelUpScreen::kScreenName, *screen);

    engine.Step();  // everything starts; the skills are back at level 0
    ui->ShowUIScreen("UILevelScreen");
    // Showing the level screen just above has already been counted. From zero, a count of 1 in a
    // test means the screen came back exactly once.
    levelScreen->shown = 0;
  }

  // Levels changed through this reference last, because the constructor has already run the frame
  // that puts them back to 0.
  SkillSO& Skill(const std::string& id) {
    for (const auto& skill : skills) {
      if (skill->Id == id) return *skill;
    }
    // There is no reference to return for an unknown id, so a mistyped one ends the test here.
    throw std::invalid_argument(id);
  }

  // As the player controller opens it when a level is gained.
  void GainLevel() {
    // RedrawSkills asks for a new draw; when it is absent or false the screen keeps its earlier
    // offers.
    ui->ShowUIScreen(UILevelUpScreen::kScreenName, false, ScreenParameters{{"RedrawSkills", true}});
  }

  // Box 0 is the red one, 1 the blue and 2 the green. The index is not checked.
  UILevelUpSkillBox& Box(int index) { return *screen->levelUpBoxes[static_cast<std::size_t>(index)]; }
  // Stars count from 0, so star n is lit for good once the skill has reached level n + 1.
  UIImage& Star(int box, int star) { return *Box(box).Stars[static_cast<std::size_t>(star)]; }

  // The sprites a star showed frame by frame over `frames` frames.
  std::set<const Sprite*> SpritesOf(UIImage& star, int frames) {
    // A star that never changes leaves one sprite in the set and a blinking one leaves two. Each
    // sample is taken before its step, so the first shows the star as it was on entry.
    std::set<const Sprite*> seen;
    for (int i = 0; i < frames; ++i) {
      seen.insert(star.sprite);
      engine.Step();
    }
    return seen;
  }

  // The boxes keep the addresses of these sprites. Members are destroyed in reverse order, so
  // standing ahead of the engine lets them outlive the boxes.
  Sprite onStar, offStar, redPlate, bluePlate, greenPlate;
  // The skills and channel outlive the scene, as in the game.
  std::vector<std::unique_ptr<SkillSO>> skills;
  SkillEventChannelSO skillSelected{"SkillSelected"};
  PickLog picks;
  Engine engine;
  // The scene owns what these point to; the constructor fills them in.
  AudioController* audio = nullptr;
  SkillManager* manager = nullptr;
  UIController* ui = nullptr;
  test::CountingScreen* levelScreen = nullptr;  // stands in for the level screen
  UILevelUpScreen* screen = nullptr;
};

// A box belongs to its colour, not to the next free skill. With Sword and Axe both at level 5, box
// 0 is inactive and its offer null, while blue and green stay in boxes 1 and 2.
TEST_F(UILevelUpScreenTest, EachBoxOffersASkillOfItsColourAndABoxWhoseColourIsExhaustedStaysHidden) {
  struct Case {
    const char* name;
    std::vector<const char*> fullyLeveled;
    std::array<bool, 3> offered;  // red, blue, green
  };
  const Case cases[] = {
      {"all colours left", {}, {true, true, true}},
      {"one red left", {"Sword"}, {true, true, true}},
      {"no red left", {"Sword", "Axe"}, {false, true, true}},
      {"only green left", {"Sword", "Axe", "Shield"}, {false, false, true}},
  };
  // Colours, plates and the offered flags share the order of the boxes, so one index serves all of
  // them.
  const SkillType colours[] = {SkillType::Red, SkillType::Blue, SkillType::Green};
  const Sprite* const plates[] = {&redPlate, &bluePlate, &greenPlate};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the levels of the case before have to be cleared.
    for (const auto& skill : skills) skill->SkillLevel = 0;
    for (const char* id : c.fullyLeveled) Skill(id).SkillLevel = kMaxLevel;

    // From the second case on, the screen is still open from the one before, so this also covers a
    // redraw on an open screen.
    GainLevel();
    const std::array<SkillSO*, 3> offers = screen->Offers();
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Box(static_cast<int>(i)).gameObject().activeSelf(), c.offered[i]) << "box " << i;
      // A hidden box has no skill to look at, and going on would read through the null offer.
      if (!c.offered[i]) {
        EXPECT_EQ(offers[i], nullptr) << "box " << i;
        continue;
      }
      ASSERT_NE(offers[i], nullptr) << "box " << i;
      EXPECT_EQ(offers[i]->SkillType, colours[i]);
      EXPECT_EQ(Box(static_cast<int>(i)).IconBackground->sprite, plates[i]);
      // Matters in "one red left": the red offer has to be Axe, since Sword is at its top level.
      EXPECT_FALSE(offers[i]->FullyLeveled());
    }
    EXPECT_TRUE(screen->gameObject().activeSelf());
    // One box left to choose from is enough to keep the game held.
    EXPECT_EQ(Time::timeScale(), 0.0f);
  }
}

TEST_F(UILevelUpScreenTest, TheTitleNamesTheNewLevelAndEachBoxTheSkillAndWhatItsNextLevelDoes) {
  PlayerController::currentLevel = 5;
  Skill("Axe").SkillLevel = kMaxLevel;  // the red box shows the sword
  Skill("Shield").SkillLevel = 2;
  GainLevel();
  EXPECT_EQ(screen->TitleLabel->text, "Level 5");
  EXPECT_EQ(Box(0).Title->text, "Sword");
  EXPECT_EQ(Box(1).Description->text, "Blocks three hits");
  EXPECT_EQ(Box(2).Title->text, "BootsName") << "a missing translation shows its key";
  EXPECT_EQ(Box(2).Description->text, "BootsDescription1");
}

// Showing the screen is itself what closes it: no frame is stepped between GainLevel and the
// checks. The way back still goes through showing the level screen, and the game is let go again.
TEST_F(UILevelUpScreenTest, WithNothingLeftToLearnTheScreenClosesAtOnceWithoutAPick) {
  for (const auto& skill : skills) skill->SkillLevel = kMaxLevel;
  GainLevel();
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(levelScreen->shown, 1);
  EXPECT_EQ(ui->ActiveScreen(), std::optional<std::string>("UILevelScreen"));
  EXPECT_TRUE(picks.picked.empty());
}

TEST_F(UILevelUpScreenTest, WithoutRedrawingTheSameOffersAreShownAgainFromTheSkillsCurrentLevels) {
  GainLevel();
  const std::array<SkillSO*, 3> first = screen->Offers();
  // The red offer is now out of the draw and the blue one has gone up a level: a new draw could not offer the
  // same red skill again.
  first[0]->SkillLevel = kMaxLevel;
  first[1]->SkillLevel = 1;

  // The screen lets the last RedrawSkills pair decide, whereas the GetInt lookup takes the first
  // pair with a key. If the first one counted here, the third entry would cause a redraw and drop
  // the red offer.
  const std::optional<ScreenParameters> keeps[] = {
      std::nullopt,
      ScreenParameters{{"RedrawSkills", false}},
      ScreenParameters{{"RedrawSkills", true}, {"RedrawSkills", false}},  // the last one counts
  };
  for (const std::optional<ScreenParameters>& parameters : keeps) {
    // Leaves the choice first, so that each pass really opens it again.
    ui->ShowUIScreen("UILevelScreen");
    ui->ShowUIScreen(UILevelUpScreen::kScreenName, false, parameters);
    EXPECT_EQ(screen->Offers(), first);
    // The blue skill was raised to level 1 after the draw: its "new" label is gone and its first
    // star is lit, so the boxes are filled from live levels, not from those at the draw.
    EXPECT_FALSE(Box(1).NewLabel->activeSelf());
    EXPECT_EQ(Star(1, 0).sprite, Box(1).OnStar);
    // A kept offer is not filtered again. The red skill is shown although it is at level 5, with
    // all five stars lit and none left to blink.
    for (int star = 0; star < kMaxLevel; ++star) EXPECT_EQ(Star(0, star).sprite, Box(0).OnStar) << star;
  }
}

TEST_F(UILevelUpScreenTest, APickIsAnnouncedOnceWithItsSoundAndTheRunGoesOn) {
  GainLevel();
  SkillSO* const blue = screen->Offers()[1];
  ASSERT_NE(blue, nullptr);
  // Drops whatever was requested up to now, so that the single request counted below comes from
  // the click.
  audio->ClearRequests();

  // SkillBox1 is the box at index 1, the blue one, hence Offers()[1] above.
  const std::vector<GameObject*> found = engine.scene().FindAllByPath("UILevelUpScreen/SkillBox1");
  ASSERT_EQ(found.size(), 1u);
  // The click runs the whole pick at once; nothing below waits for a frame.
  found.front()->GetComponent<UIButton>()->PerformClick();

  ASSERT_EQ(picks.picked.size(), 1u);
  EXPECT_EQ(picks.picked.front(), blue);
  EXPECT_EQ(blue->SkillLevel, 1) << "the skill manager heard it";
  ASSERT_EQ(audio->requests().size(), 1u);
  EXPECT_EQ(audio->requests().front().name, "SkillUnlock01");
  EXPECT_TRUE(audio->requests().front().interrupt);
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(levelScreen->shown, 1);
  EXPECT_EQ(ui->ActiveScreen(), std::optional<std::string>("UILevelScreen"));
  // Closing the screen has to end the box's running icon animation too.
  EXPECT_FALSE(Box(1).skillIconEffectsSequence.IsActive());
}

// The blinking star has the index of the current level. At level 2, stars 0 and 1 are lit, star 2
// blinks, and 3 and 4 are off; at level 0 the first star blinks and the "new" label shows.
TEST_F(UILevelUpScreenTest, TheStarsShowTheLevelAndTheOneThePickWouldEarnBlinksWhileTheGameIsHeld) {
  struct Case {
    int level;
    bool newLabel;
  };
  for (const Case c : {Case{0, true}, Case{2, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    Skill("Shield").SkillLevel = c.level;
    GainLevel();
    UILevelUpSkillBox& box = Box(1);
    EXPECT_EQ(box.NewLabel->activeSelf(), c.newLabel);
    for (int star = 0; star < c.level; ++star) EXPECT_EQ(Star(1, star).sprite, box.OnStar) << star;
    // Starts one past the level, because the star at the level itself is blinking and may show
    // either sprite.
    for (int star = c.level + 1; star < kMaxLevel; ++star) EXPECT_EQ(Star(1, star).sprite, box.OffStar) << star;

    // Half a second of real time with the game held: the next star goes off and on, the others stay.
    const std::set<const Sprite*> blinking = SpritesOf(Star(1, c.level), 30);
    EXPECT_EQ(blinking, (std::set<const Sprite*>{box.OnStar, box.OffStar}));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // At level 0 the first star is the blinking one, so its sprite at this moment is not fixed.
    if (c.level > 0) {
      EXPECT_EQ(Star(1, 0).sprite, box.OnStar);
    }
    EXPECT_EQ(Star(1, kMaxLevel - 1).sprite, box.OffStar);
  }
}

TEST_F(UILevelUpScreenTest, OpensInRealTimeWhileTheGameIsHeldWithTheLightTurningBehindEachIcon) {
  // Read before opening, because opening changes the alpha of this very colour.
  const Color dim = screen->LevelUpBackground->color;
  GainLevel();
  const auto scale = [this](int box) { return Box(box).gameObject().transform().localScale().x; };
  const auto angle = [this](int box) { return Box(box).SkillIconLightEffectTransform->localEulerAngles().z; };
  const float startAngle = angle(0);

  // Thirty frames make half a second, so ten are about 0.17 s and the dimming is still below its
  // full alpha.
  engine.StepFrames(10);  // within the 0.25 s fade
  EXPECT_LT(screen->LevelUpBackground->color.a, dim.a);
  EXPECT_EQ(scale(0), 0.0f);

  // Twenty frames are about 0.33 s. The first box grows from 0.25 s to 0.45 s, and the second
  // starts only after it.
  engine.StepFrames(10);  // the first box is growing, the second waits
  EXPECT_GT(scale(0), 0.0f);
  EXPECT_EQ(scale(1), 0.0f);

  // Now 65 frames, about 1.08 s, against the 0.85 s the whole opening takes.
  engine.StepFrames(45);  // 0.25 s + 3 x 0.2 s, with frames to spare
  for (int box = 0; box < 3; ++box) EXPECT_EQ(scale(box), 1.0f) << box;
  EXPECT_EQ(screen->LevelUpBackground->color, dim);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_NE(angle(0), startAngle) << "the light turns while the game is held";
}

TEST_F(UILevelUpScreenTest, OpenedAgainWhileStillOpeningTheDimmingReachesItsFullColour) {
  const Color dim = screen->LevelUpBackground->color;
  GainLevel();
  // About 0.1 s, in the middle of the fade. If the second opening took the colour of this moment
  // as its goal, the dimming would stay too faint for good.
  engine.StepFrames(6);
  GainLevel();  // a second level from the same experience
  // About 1.17 s, enough for a complete opening counted from the second GainLevel.
  engine.StepFrames(70);
  EXPECT_EQ(screen->LevelUpBackground->color, dim);
  for (int box = 0; box < 3; ++box) EXPECT_EQ(Box(box).gameObject().transform().localScale().x, 1.0f) << box;
}

}  // namespace
}  // namespace hb
