/*
 * Builds three pages under one root, the options, the password and the developer menu, and
 * switches between them by activating their objects. UISettingsScreen runs the options and holds
 * the game's time while it shows; enough taps on the version label lead to the password page. From
 * there UIDevMenu takes over with pointers to all three pages, and its back action returns to the
 * options. The buttons call straight into these two components, which use the audio, language,
 * player and database code and then refresh their own labels.
 */
#include "ui/ui_settings_screen.hpp"


#include "frame/event_channels.hpp"
#include "frame/game_controller.hpp"
#include "frame/scene_reload.hpp"
#include "persistence/database_controller.hpp"
#include "platform/browser.hpp"
#include "platform/game_object.hpp"
#include "platform/localization.hpp"
#include "platform/log.hpp"
#include "platform/password_hash.hpp"
#include "platform/time.hpp"
#include "platform/ui_controls.hpp"
#include "platform/ui_graphic.hpp"
#include "platform/utf8.hpp"
#include "player/modifier.hpp"
#include "player/player_controller.hpp"
#include "presentation/audio_controller.hpp"
#include "skills/skill_manager.hpp"
#include "skills/skill_so.hpp"
#include "ui/ui_builder.hpp"
#include "ui/ui_controller.hpp"

namespace hb {
namespace {

// A switch: its icon on a button, the red cross over it while the switch is off, its name under it.
GameObject& Switch(Transform& parent, const std::string& name, const std::string& icon, const ui::Text& label,
                   float x, std::function<void()> onClick, GameObject*& cross) {
  using namespace ui;
  // The button's own text stays empty, because the name is a separate label beneath it.
  UIButton& button = Button(parent, name, "button_blue", "", {0.5f, 1.0f}, {x, -330.0f}, {220.0f, 220.0f},
                            std::move(onClick), icon);
  UIImage& mark = Picture(button.transform(), "Cross", "icon_cross", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f});
  // A press on the cross has to reach the button under it, or a switch that is off would be hard
  // to turn on again.
  mark.raycastTarget = false;
  // Handed out through the reference, straight into the screen's field, so that SetUp and the
  // toggles can show and hide it.
  cross = &mark.gameObject();
  Label(parent, name + "Label", label, {0.5f, 1.0f}, {x, -480.0f}, {300.0f, 70.0f}, style::kSmallSize, style::kLight);
  return button.gameObject();
}

}  // namespace

// The pages are built in the order options, password, developer menu. The password page's buttons
// are added only after UIDevMenu exists, because their handlers capture it. The handlers hold
// references to the components, so these must live as long as the buttons.
UISettingsScreen& UISettingsScreen::Build(Transform& canvas) {
  using namespace ui;
  GameObject& root = ScreenRoot(canvas, kScreenName);
  UISettingsScreen& screen = root.AddComponent<UISettingsScreen>();
  Transform& top = root.transform();
  // Opened over the run or a menu: the dimming keeps their buttons from being pressed.
  Shade(top, "Background", style::kDim);

  // ---- the options ----
  GameObject& options = Node(top, "GameOptionsTab", {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 1300.0f});
  screen.GameOptionsTab = &options;
  Transform& o = options.transform();
  Picture(o, "Panel", "panel_dark", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1300.0f}, 48.0f);
  Outlined(Label(o, "Title", ui::Key("UI.SETTINGS"), {0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 110.0f},
                 style::kTitleSize, style::kGold));
  Switch(o, "ToggleSound", "icon_sound", ui::Key("UI.SOUND"), -170.0f, [&screen] { screen.ToggleSound(); },
         screen.SoundCross);
  Switch(o, "ToggleMusic", "icon_music", ui::Key("UI.MUSIC"), 170.0f, [&screen] { screen.ToggleMusic(); },
         screen.MusicCross);
  UIButton& language = Button(o, "SwitchLanguage", "button_orange", "", {0.5f, 1.0f}, {0.0f, -640.0f},
                              {640.0f, 150.0f}, [&screen] { screen.SwitchLanguage(); }, "icon_language");
  // The globe at the left, the language's own name beside it.
  ShiftIcon(language, -240.0f);
  screen.LanguageLabel = &Label(language.transform(), "LanguageLabel", "", {0.5f, 0.5f}, {45.0f, 4.0f},
                                {470.0f, 110.0f}, style::kTextSize, style::kLight);
  screen.LanguageLabel->bestFit = true;
  screen.LanguageLabel->bold = true;
  Button(o, "PrivacyPolicy", "button_grey", ui::Key("UI.PRIVACY_POLICY"), {0.5f, 1.0f},
         {0.0f, -820.0f}, {640.0f, 130.0f}, [&screen] { screen.OnPrivacyPolicyClicked(); });
  Button(o, "PlayButton", "button_green", ui::Key("UI.RESUME"), {0.5f, 0.0f}, {0.0f, 250.0f},
         {560.0f, 170.0f}, [&screen] { screen.OnPlayButtonClicked(); }, "icon_play");
  // The version: a plain label that counts taps (the way into the developer menu is not advertised).
  GameObject& version = Node(o, "VersionLabel", {0.5f, 0.0f}, {0.0f, 90.0f}, {500.0f, 80.0f});
  screen.VersionLabel = &version.AddComponent<UIText>();
  screen.VersionLabel->fontSize = style::kSmallSize;
  screen.VersionLabel->color = Color{1.0f, 0.96f, 0.88f, 0.7f};
  UIButton& tap = version.AddComponent<UIButton>();
  // The node has no image, so the text itself serves as the button's graphic.
  tap.targetGraphic = screen.VersionLabel;
  // A scale of 1 keeps the label at its size while pressed, so a tap gives no visible sign.
  tap.pressedScale = 1.0f;
  tap.onClick = [&screen] { screen.OnVersionLabelClicked(); };

  // ---- the password ----
  GameObject& password = Node(top, "DevMenuPasswordTab", {0.5f, 0.5f}, {0.0f, 200.0f}, {860.0f, 700.0f});
  screen.DevMenuPasswordTab = &password;
  Transform& pw = password.transform();
  Picture(pw, "Panel", "panel_dark", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 700.0f}, 48.0f);
  Label(pw, "Title", "Developer menu", {0.5f, 1.0f}, {0.0f, -100.0f}, {760.0f, 90.0f}, style::kTextSize, style::kLight);
  GameObject& field = Node(pw, "PasswordInput", {0.5f, 1.0f}, {0.0f, -260.0f}, {700.0f, 130.0f});
  UIImage& fieldFace = field.AddComponent<UIImage>();
  fieldFace.sprite = UISprite("panel");
  fieldFace.type = UIImage::Type::Sliced;
  UIText& fieldText = Label(field.transform(), "Text", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 100.0f});
  UIInputField& input = field.AddComponent<UIInputField>();
  input.textComponent = &fieldText;
  input.placeholder = "password";
  input.hideText = true;
  input.characterLimit = 64;

  // ---- the developer menu ----
  GameObject& devTab = Node(top, "DevMenuTab", {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1700.0f});
  // Starts hidden; OnEnterPasswordButtonClicked is what shows it.
  devTab.SetActive(false);
  UIDevMenu& dev = devTab.AddComponent<UIDevMenu>();
  // The component sits on the hidden page itself. Its password handlers are still reached, as the
  // field and the buttons call them directly.
  screen.devMenu = &dev;
  dev.GameOptionsTab = &options;
  dev.DevMenuPasswordTab = &password;
  dev.DevMenuTab = &devTab;
  dev.passwordInputField = &input;
  // Ending the edit and pressing Enter run the same handler. If both happen for one entry, the
  // second call finds the field already emptied.
  input.onEndEdit = [&dev](const std::string&) { dev.OnEnterPasswordButtonClicked(); };
  Button(pw, "EnterButton", "button_green", "Enter", {0.5f, 0.0f}, {-190.0f, 120.0f}, {340.0f, 140.0f},
         [&dev] { dev.OnEnterPasswordButtonClicked(); });
  Button(pw, "BackButton", "button_orange", ui::Key("UI.BACK"), {0.5f, 0.0f}, {190.0f, 120.0f},
         {340.0f, 140.0f}, [&dev] { dev.OnBackButtonClicked(); });

  Transform& d = devTab.transform();
  Picture(d, "Panel", "panel_dark", {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1700.0f}, 48.0f);
  Label(d, "Title", "Developer menu", {0.5f, 1.0f}, {0.0f, -80.0f}, {860.0f, 90.0f}, style::kTextSize, style::kGold);
  const struct {
    const char* name;
    const char* label;
    void (UIDevMenu::*action)();
  } actions[] = {{"AddHPButton", "+2000 HP", &UIDevMenu::OnAddHPButtonClicked},
                 {"AddGoldButton", "+1000 Gold", &UIDevMenu::OnAddGoldButtonClicked},
                 {"UnlockWorldsButton", "Unlock worlds", &UIDevMenu::OnUnlockWorldsButtonClicked},
                 {"ResetProgressButton", "Reset progress", &UIDevMenu::OnResetProgressButtonClicked}};
  // Two columns, filled row by row: index 2 lands at x -220, y -400 and index 3 at x 220, y -400.
  // The red face goes by index 3, so the reset action has to stay last in the table.
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 == 0 ? -220.0f : 220.0f;
    const float y = -230.0f - 170.0f * static_cast<float>(i / 2);
    // Copied so that the handler holds the member pointer by value; the table is gone once Build
    // returns.
    const auto action = actions[i].action;
    Button(d, actions[i].name, i == 3 ? "button_red" : "button_blue", actions[i].label, {0.5f, 1.0f}, {x, y},
           {420.0f, 140.0f}, [&dev, action] { (dev.*action)(); });
  }
  GameObject& dropdown = Node(d, "SkillDropdown", {0.5f, 1.0f}, {-130.0f, -580.0f}, {600.0f, 120.0f});
  UIImage& dropdownFace = dropdown.AddComponent<UIImage>();
  dropdownFace.sprite = UISprite("panel");
  dropdownFace.type = UIImage::Type::Sliced;
  dev.SkillDropdown = &dropdown.AddComponent<UIDropdown>();
  dev.SkillDropdown->captionText =
      &Label(dropdown.transform(), "Caption", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 100.0f}, style::kSmallSize);
  dev.SkillDropdown->optionHeight = 70.0f;
  Button(d, "AddSkillButton", "button_green", "Add skill", {0.5f, 1.0f}, {320.0f, -580.0f}, {260.0f, 120.0f},
         [&dev] { dev.OnAddSkillButtonClicked(); });
  GameObject& logBox = Node(d, "ActionsLog", {0.5f, 1.0f}, {0.0f, -1020.0f}, {860.0f, 700.0f});
  dev.actionsLog = &logBox.AddComponent<UIText>();
  dev.actionsLog->fontSize = style::kSmallSize;
  dev.actionsLog->color = style::kLight;
  // The text starts at the top because Log puts the newest message first.
  dev.actionsLog->alignment = TextAlignment::UpperLeft;
  dev.actionsLog->wrap = true;
  Button(d, "BackButton", "button_orange", ui::Key("UI.BACK"), {0.5f, 0.0f}, {0.0f, 110.0f},
         {420.0f, 140.0f}, [&dev] { dev.OnBackButtonClicked(); });
  return screen;
}

// ---- the settings ----

void UISettingsScreen::ShowScreen(const std::optional<ScreenParameters>&) {
  // Shown again while it shows: the time scale it keeps is still the one from before it opened, not its own 0.
  const bool already = shown_ && gameObject().activeSelf();
  // Activated only after `already` was worked out; the other way round the object would always
  // count as active there.
  gameObject().SetActive(true);
  SetUp();
  // Opened over a running game this keeps 1, and hiding gives 1 back. Opened over a game already
  // held it keeps 0, and hiding leaves the game held.
  if (!already) timeScale = Time::timeScale();
  shown_ = true;
  Time::SetTimeScale(0.0f);
  if (DevMenuPasswordTab) DevMenuPasswordTab->SetActive(false);
  if (GameOptionsTab) GameOptionsTab->SetActive(true);
}

// Runs at each showing, so sound, music or language changed elsewhere since the last time show
// correctly. A cross is visible when its setting is off, hence the negations.
void UISettingsScreen::SetUp() {
  if (SoundCross) SoundCross->SetActive(!AudioController::SFXOn);
  if (MusicCross) MusicCross->SetActive(!AudioController::MusicOn);
  if (LanguageLabel && currentLanguage) LanguageLabel->text = currentLanguage();
  if (VersionLabel) VersionLabel->text = std::string("V ") + HB_VERSION;
}

void UISettingsScreen::HideScreen() {
  gameObject().SetActive(false);
  // Hiding a screen that was not shown must leave the time scale alone, since the kept value would
  // be an old one and could start a held game.
  if (shown_) Time::SetTimeScale(timeScale);
  shown_ = false;
}

void UISettingsScreen::ToggleSound() {
  AudioController::SwitchSFXOnStatus();
  // Read after the switch, so the cross follows the new state.
  if (SoundCross) SoundCross->SetActive(!AudioController::SFXOn);
}

void UISettingsScreen::ToggleMusic() {
  AudioController::SwitchMusicOnStatus();
  if (MusicCross) MusicCross->SetActive(!AudioController::MusicOn);
}

void UISettingsScreen::SwitchLanguage() {
  // The language is changed through a callback set from outside; without one the button does
  // nothing.
  if (!cycleLanguage) return;
  const std::string shown = cycleLanguage(1);
  if (LanguageLabel) LanguageLabel->text = shown;
}

void UISettingsScreen::OnPrivacyPolicyClicked() { Browser::Open(privacyPolicyUrl); }

void UISettingsScreen::OnPlayButtonClicked() {
  if (UIController* ui = UIController::Instance()) {
    ui->RevertToPreviousScreen();
  } else {
    // Hiding also gives the time scale back, so the game goes on even without a controller.
    HideScreen();
  }
}

void UISettingsScreen::OnVersionLabelClicked() {
  // Taps count only while the options page is showing.
  if (!GameOptionsTab || !GameOptionsTab->activeSelf()) return;
  // Counted before the comparison, so the tap that reaches kTapsToDeveloperMenu is the first to
  // pass.
  if (++clickNumber < kTapsToDeveloperMenu) return;
  // Without a developer password configured there is no developer menu to ask it for.
  if (!devMenu || devMenu->passwordHash.empty()) return;
  if (DevMenuPasswordTab) DevMenuPasswordTab->SetActive(true);
  GameOptionsTab->SetActive(false);
}

// ---- the developer menu ----

void UIDevMenu::FillDropdown() {
  // `skills` and the dropdown's options are rebuilt together and must stay parallel: option i
  // stands for skills[i], which OnAddSkillButtonClicked relies on. Without a skill manager both
  // end up empty.
  skills = skillManager ? skillManager->GetAllSkills(false) : std::vector<SkillSO*>{};
  if (!SkillDropdown) return;
  SkillDropdown->options.clear();
  for (const SkillSO* skill : skills) SkillDropdown->options.push_back(skill->Id);
  // Back to the first entry, since an old index could mean another skill in the new list.
  SkillDropdown->SetValue(0, false);
  SkillDropdown->RefreshShownValue();
}

void UIDevMenu::OnEnterPasswordButtonClicked() {
  if (!passwordInputField) return;
  // Culture-independent: only the ASCII letters change.
  const std::string typed = utf8::AsciiLower(passwordInputField->text());
  // The typed text goes at once, right or wrong; a wrong one says nothing.
  passwordInputField->SetText("");
  // The stored hash must be that of the lower-case password, because "AbC" is compared as "abc".
  // An empty hash means no password is configured, and then no text is accepted.
  if (passwordHash.empty() || !PasswordHash::Matches(passwordHash, typed)) return;
  if (DevMenuPasswordTab) DevMenuPasswordTab->SetActive(false);
  if (DevMenuTab) DevMenuTab->SetActive(true);
}

void UIDevMenu::OnAddHPButtonClicked() {
  // Raises the maximum HP statistic by an additive 2000; the current HP is not written here.
  PlayerController::AddStatisticModifier(PlayerController::MaxHP.name,
                                         Modifier("DevToolsAddPlayerHP", "DevMenu", ModifierType::Additive, 2000.0f));
  Log(HpMessage);
}

void UIDevMenu::OnAddGoldButtonClicked() {
  // SetCurrentGold takes the new total, not the gain: 250 becomes 1250.
  if (PlayerController* player = PlayerController::instance) player->SetCurrentGold(PlayerController::CurrentGold() + 1000);
  Log(GoldMessage);
}

void UIDevMenu::OnUnlockWorldsButtonClicked() {
  Log(WorldsUnlockMessage);
  // Sets a static flag only; no progress is written here.
  GameController::AllLevelsUnlockedDebugOption = true;
}

void UIDevMenu::OnResetProgressButtonClicked() {
  Debug::Log("Reset progress triggered");
  // The reset comes before the reload request, so that the scene starts again from the reset
  // progress.
  if (databaseController) databaseController->ResetProgress();
  Log(ResetProgressMessage);
  SceneReload::Request();
}

void UIDevMenu::OnAddSkillButtonClicked() {
  // An empty list still has value 0 after FillDropdown; 0 >= 0 stops it here, before the index is
  // used.
  if (!SkillDropdown || SkillDropdown->value() < 0 || static_cast<std::size_t>(SkillDropdown->value()) >= skills.size()) {
    return;
  }
  SkillSO* skill = skills[static_cast<std::size_t>(SkillDropdown->value())];
  if (skillSelectedEvent) skillSelectedEvent->RaiseEvent(skill);
  // The level is read after the event was raised, so the line shows what the skill holds once
  // RaiseEvent has returned.
  Log(std::string(AddedSkillMessage) + skill->Id + " at level " + std::to_string(skill->SkillLevel) + "\n");
  // Adding a skill may change what GetAllSkills returns, so the list is fetched again; the
  // selection goes back to the first entry.
  FillDropdown();
}

// Serves the back buttons of both the password page and the developer menu, so it closes both,
// whichever was open. Clearing the field keeps half-typed text from waiting there next time.
void UIDevMenu::OnBackButtonClicked() {
  if (passwordInputField) passwordInputField->SetText("");
  if (DevMenuPasswordTab) DevMenuPasswordTab->SetActive(false);
  if (DevMenuTab) DevMenuTab->SetActive(false);
  if (GameOptionsTab) GameOptionsTab->SetActive(true);
}

void UIDevMenu::Log(const std::string& message) {
  // Newest first: logging "A\n" and then "B\n" gives "B\nA\n". No separator is added, so each
  // message has to bring its own line break.
  if (actionsLog) actionsLog->text = message + actionsLog->text;
}

}  // namespace hb
