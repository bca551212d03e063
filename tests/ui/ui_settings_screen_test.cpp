// The settings screen's hold on the game: it keeps the time scale it found, also when it is shown again while it
// shows, and gives it back when it closes; the language button steps through the languages it is given.
#include "ui/ui_settings_screen.hpp"

#include "frame/event_channels.hpp"
#include "screen_fixture.hpp"

namespace hb {
namespace {

class SettingsScreenTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    StartGame([this](Transform& root) {
      settings = &UISettingsScreen::Build(root);
      Register(ScreenNames::kUISettingsScreen, *settings);
    });
  }
  UISettingsScreen* settings = nullptr;
};

TEST_F(SettingsScreenTest, ShownAgainWhileItShowsItStillGivesBackTheTimeScaleFromBeforeItOpened) {
  Time::SetTimeScale(0.5f);
  settings->ShowScreen(std::nullopt);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  settings->ShowScreen(std::nullopt);
  settings->HideScreen();
  EXPECT_EQ(Time::timeScale(), 0.5f);
  // Opened over a screen that holds the game, it leaves the game held.
  Time::SetTimeScale(0.0f);
  ui->ShowUIScreen(ScreenNames::kUISettingsScreen);
  settings->HideScreen();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  settings->HideScreen();  // hidden twice: the second changes nothing
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(SettingsScreenTest, TheLanguageButtonStepsOnAndShowsTheNameItGets) {
  std::vector<int> steps;
  settings->currentLanguage = [] { return std::string("English"); };
  settings->cycleLanguage = [&steps](int step) {
    steps.push_back(step);
    return std::string("DEUTSCHE");
  };
  ui->ShowUIScreen(ScreenNames::kUISettingsScreen);
  EXPECT_EQ(Text(settings->LanguageLabel), "English");
  Click("UISettingsScreen/SwitchLanguage");
  EXPECT_EQ(steps, (std::vector<int>{1}));
  EXPECT_EQ(Text(settings->LanguageLabel), "DEUTSCHE");
}

TEST_F(SettingsScreenTest, AddSkillWithAnEmptyDropDownDoesNothing) {
  UIDevMenu& dev = *settings->devMenu;
  SkillEventChannelSO channel{"SkillSelected"};
  int raised = 0;
  struct Listener : Component {
    int* count = nullptr;
    void Heard(SkillSO*) { ++*count; }
  };
  Listener& listener = CreateObject("Listener").AddComponent<Listener>();
  listener.count = &raised;
  channel.OnEventRaised.Add(&listener, &Listener::Heard);
  dev.skillSelectedEvent = &channel;
  dev.FillDropdown();  // no skill manager: nothing to list
  ASSERT_TRUE(dev.skills.empty());
  dev.OnAddSkillButtonClicked();
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Text(dev.actionsLog), "");
  channel.OnEventRaised.Remove(&listener, &Listener::Heard);
}

}  // namespace
}  // namespace hb
