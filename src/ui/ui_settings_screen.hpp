#pragma once
// The pause and settings screen: it holds the game while it shows, switches music and sound effects, steps
// through the languages, opens the privacy page and shows the version. Twenty taps on the version open the
// password panel of the developer menu (UIDevMenu, on the same screen): more health, more gold, every world
// open, a progress reset, a chosen skill.
//
// The developer password is a setting, never part of the game: a salted, slow hash (PasswordHash) of the
// password in lower case. Without it the taps open nothing. What is typed is shown as
// dots, cleared after every try, and never logged or dumped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "ui/ui_screen.hpp"

namespace hb {

class DatabaseController;
class GameObject;
class SkillEventChannelSO;
class SkillManager;
class SkillSO;
class Transform;
class UIDropdown;
class UIInputField;
class UIText;
class UIDevMenu;

class UISettingsScreen : public UIScreen {
 public:
  static constexpr const char* kScreenName = "UISettingsScreen";
  static constexpr int kTapsToDeveloperMenu = 20;

  GameObject* GameOptionsTab = nullptr;
  GameObject* DevMenuPasswordTab = nullptr;
  GameObject* SoundCross = nullptr;
  GameObject* MusicCross = nullptr;
  UIText* LanguageLabel = nullptr;
  UIText* VersionLabel = nullptr;
  float timeScale = 1.0f;
  // Taps on the version label; never reset while the game runs.
  int clickNumber = 0;
  // The developer menu on this screen.
  UIDevMenu* devMenu = nullptr;

  // Set by the scene assembly: the language's shown name, a step through the languages (returns the new shown
  // name), and the privacy page's address (a setting; only https addresses open).
  std::function<std::string()> currentLanguage;
  std::function<std::string(int)> cycleLanguage;
  std::string privacyPolicyUrl;

  // The screen's objects under `canvas`: the root "UISettingsScreen" (hidden) with this component and, on the
  // same object, the UIDevMenu.
  static UISettingsScreen& Build(Transform& canvas);

  void ShowScreen(const std::optional<ScreenParameters>& parameters) override;
  void HideScreen() override;
  void ToggleSound();
  void ToggleMusic();
  void SwitchLanguage();
  void OnPrivacyPolicyClicked();
  void OnPlayButtonClicked();
  void OnVersionLabelClicked();

 private:
  void SetUp();
  bool shown_ = false;
};

class UIDevMenu : public Component {
 public:
  static constexpr const char* HpMessage = "Player hp + 2000 \n";
  static constexpr const char* GoldMessage = "Added 1000 Gold \n";
  static constexpr const char* WorldsUnlockMessage = "All worlds unlocked \n";
  static constexpr const char* ResetProgressMessage = "Progress reset \n";
  static constexpr const char* AddedSkillMessage = "Added skill ";

  SkillEventChannelSO* skillSelectedEvent = nullptr;
  GameObject* GameOptionsTab = nullptr;
  GameObject* DevMenuPasswordTab = nullptr;
  GameObject* DevMenuTab = nullptr;
  UIInputField* passwordInputField = nullptr;
  UIText* actionsLog = nullptr;
  UIDropdown* SkillDropdown = nullptr;
  SkillManager* skillManager = nullptr;
  DatabaseController* databaseController = nullptr;
  // The skills listed in the drop-down, in its order.
  std::vector<SkillSO*> skills;
  // The setting: the hash of the developer password (empty: the developer menu cannot be opened).
  std::string passwordHash;

  void OnEnterPasswordButtonClicked();
  void OnAddHPButtonClicked();
  void OnAddGoldButtonClicked();
  void OnUnlockWorldsButtonClicked();
  void OnResetProgressButtonClicked();
  void OnAddSkillButtonClicked();
  void OnBackButtonClicked();
  // Lists the skills not at their top level, by kind, in the drop-down.
  void FillDropdown();

  void OnEnable() override { FillDropdown(); }

 private:
  void Log(const std::string& message);
};

}  // namespace hb
