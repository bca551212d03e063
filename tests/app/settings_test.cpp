// The settings screen and the developer menu through the game binary: the pause it holds, the switches that
// outlive the process, the taps that open the password panel, the password that is a setting and never shows,
// and the developer actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/password_hash.hpp"
#include "support/game_process.hpp"
#include "support/temp_dir.hpp"

namespace hb {
namespace {

namespace fs = std::filesystem;

// Run ends each script with its own dump, so a script with three dumps of its own yields four
// here, and back() is the state at the very end.
std::vector<nlohmann::json> Dumps(const test::GameRun& run) { return test::DumpsIn(run.out); }

std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// Plays one second before pausing, so the level timer is already above zero when the settings
// open. The text ends in a line break because the tests append further commands straight to it.
constexpr const char* kOpenFromRun =
    "frames 3\nclick UICharacterSelectScreen/Hero0\nseconds 1\nclick UILevelScreen/PauseButton\nframes 1\n";
constexpr const char* kTap = "click UISettingsScreen/VersionLabel\n";

class SettingsThroughTheGame : public ::testing::Test {
 protected:
  // Every Run in one test starts a new process on the same data folder, so a second call acts as
  // the next start of the game. The script must end in a line break, or its last command would run
  // together with the appended dump. `extra` goes in unquoted and may hold several options.
  test::GameRun Run(const std::string& script, const std::string& extra = "") {
    return test::RunGameBinary("--headless --seed 3 --data-dir '" + data_.Path().string() + "' " + extra + " --script -",
                               script + "dump\nquit\n");
  }
  // The developer password "Open Sesame" configured as the data folder's setting.
  void ConfigurePassword() {
    // The hash is made from the lower-case text because Matches tells upper case from lower, as
    // the last test here shows. The game therefore has to lower what is typed before comparing it.
    test::WriteFile(data_ / "developer_password_hash", PasswordHash::Make("open sesame", PasswordHash::Cost::Minimal) + "\n");
  }
  // GoogleTest builds a new fixture for each test, so saves and the password setting pass between
  // the runs of one test but not between tests.
  test::TempDir data_;
};

TEST_F(SettingsThroughTheGame, OpenedFromARunItHoldsTheRunAndPlayResumesAtThePreviousSpeed) {
  // The dumps are taken on opening, after two held seconds, after the focus was lost and regained,
  // and after the play button. The last one is the dump that Run appends.
  const test::GameRun run = Run(std::string(kOpenFromRun) + "dump\nseconds 2\ndump\nfocus lost\nframes 1\nfocus gained\n"
                                "frames 2\ndump\nclick UISettingsScreen/PlayButton\nframes 2\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> d = Dumps(run);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["activeScreen"], "UISettingsScreen");
  EXPECT_EQ(d[0]["timeScale"], 0.0);
  EXPECT_EQ(d[0]["settings"]["version"], "V 0.1.0");
  EXPECT_EQ(d[1]["levelTimer"], d[0]["levelTimer"]) << "the run stood still";
  EXPECT_EQ(d[2]["timeScale"], 0.0) << "the focus back under the settings keeps the game held";
  EXPECT_EQ(d[2]["activeScreen"], "UISettingsScreen");
  EXPECT_EQ(d[3]["activeScreen"], "UILevelScreen");
  EXPECT_EQ(d[3]["timeScale"], 1.0);
  // The time scale alone would not show that the level's clock moves again; two frames after the
  // play button are enough for a strictly greater value.
  EXPECT_GT(d[3]["levelTimer"].get<double>(), d[0]["levelTimer"].get<double>());
}

TEST_F(SettingsThroughTheGame, TheSoundAndMusicSwitchesAreCrossedOutAndStillOffAtTheNextStart) {
  const test::GameRun first = Run(std::string(kOpenFromRun) + "click UISettingsScreen/ToggleSound\n"
                                  "click UISettingsScreen/ToggleMusic\nframes 1\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const nlohmann::json off = Dumps(first).back();
  EXPECT_EQ(off["settings"]["soundCross"], true);
  EXPECT_EQ(off["settings"]["musicCross"], true);
  EXPECT_EQ(off["audio"]["music"], nullptr);
  // This script never touches the switches, so the values below can come only from what the first
  // process stored in the shared folder.
  const nlohmann::json next = Dumps(Run(kOpenFromRun)).back();
  EXPECT_EQ(next["audio"]["sfxOn"], false);
  EXPECT_EQ(next["audio"]["musicOn"], false);
  EXPECT_EQ(next["audio"]["music"], nullptr);
  EXPECT_EQ(next["settings"]["soundCross"], true);
  // An empty array is expected, not null: the field has to be present and list nothing after a
  // second of play.
  EXPECT_EQ(next["audio"]["independent"], nlohmann::json::array()) << "no axe is heard";
}

TEST_F(SettingsThroughTheGame, TheTwentiethTapOnTheVersionOpensThePasswordPanelAndLaterTapsOpenItAtOnce) {
  ConfigurePassword();
  // The dumps follow tap 19, tap 20, the return to the options, and tap 21. The one before the
  // twentieth tap shows that the panel does not open early.
  const test::GameRun run =
      Run(std::string(kOpenFromRun) + Repeat(kTap, 19) + "dump\n" + kTap + "frames 1\ndump\n" +
          // Taps on the hidden options do not count; back, and one tap opens the panel again.
          "click-if-shown UISettingsScreen/VersionLabel\nclick UISettingsScreen/DevMenuPasswordTab/BackButton\n"
          "frames 1\ndump\n" + kTap + "frames 1\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> d = Dumps(run);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["settings"]["tab"], "options");
  EXPECT_EQ(d[1]["settings"]["tab"], "password");
  EXPECT_EQ(d[2]["settings"]["tab"], "options");
  // Still 20: neither the tap on the hidden label nor the back button changed the count. The next
  // tap makes 21 and opens the panel, so the condition is at least twenty taps, not exactly
  // twenty.
  EXPECT_EQ(d[2]["settings"]["taps"], 20);
  EXPECT_EQ(d[3]["settings"]["tab"], "password");
  EXPECT_EQ(d[3]["settings"]["taps"], 21);
}

TEST_F(SettingsThroughTheGame, ThePasswordIsASettingAcceptedInAnyCaseAndNeverShownLoggedOrDumped) {
  // The last click puts the input field in focus, so the text typed by the following steps lands
  // there.
  const std::string panel = std::string(kOpenFromRun) + Repeat(kTap, 20) +
                            "click UISettingsScreen/DevMenuPasswordTab/PasswordInput\n";
  // Differs from the password by the exclamation mark alone, so it is refused for its content and
  // not for its case. The correct entry that follows is accepted only if this text no longer
  // counts as part of the input.
  const std::string wrong = "type open sesame!\nframes 1\nclick UISettingsScreen/DevMenuPasswordTab/EnterButton\nframes 1\n";
  const std::string right = "click UISettingsScreen/DevMenuPasswordTab/PasswordInput\ntype OPEN Sesame\nframes 1\n"
                            "click UISettingsScreen/DevMenuPasswordTab/EnterButton\nframes 1\n";
  // Without the setting the taps open nothing.
  const test::GameRun unset = Run(std::string(kOpenFromRun) + Repeat(kTap, 25), "--log");
  ASSERT_EQ(unset.exitCode, 0) << unset.err;
  EXPECT_EQ(Dumps(unset).back()["settings"]["tab"], "options");
  // All 25 taps are counted although the panel stays shut, so it is the absent setting that blocks
  // it and not the number of taps.
  EXPECT_EQ(Dumps(unset).back()["settings"]["taps"], 25);

  // Must come after the run above, which needs the folder without the setting.
  ConfigurePassword();
  const test::GameRun run = Run(panel + wrong + "dump\n" + right, "--log");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> d = Dumps(run);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["settings"]["tab"], "password") << "a wrong password says nothing and opens nothing";
  EXPECT_EQ(d[1]["settings"]["tab"], "developer");
  for (const std::string& text : {run.out, run.err}) {
    // The search leaves out the first letter so that it finds both "sesame" and "Sesame". Standard
    // output also carries the dumps, so one search covers them too.
    EXPECT_EQ(text.find("esame"), std::string::npos) << "the typed password appears somewhere";
  }
}

TEST_F(SettingsThroughTheGame, TheDeveloperActionsLogNewestFirstAndTheResetStartsAFreshPlayer) {
  ConfigurePassword();
  // Starts with the opening steps, which substr cuts off again below, because that script has to
  // switch the sound off between opening the settings and tapping the version.
  const std::string menu = std::string(kOpenFromRun) + Repeat(kTap, 20) +
                           "click UISettingsScreen/DevMenuPasswordTab/PasswordInput\ntype open sesame\nframes 1\n"
                           "click UISettingsScreen/DevMenuPasswordTab/EnterButton\nframes 1\n";
  const test::GameRun run = Run(
      "frames 3\nclick UICharacterSelectScreen/Hero0\nseconds 1\nclick UILevelScreen/PauseButton\nframes 1\n"
      "click UISettingsScreen/ToggleSound\n" +
      menu.substr(std::string(kOpenFromRun).size()) + "dump\nclick UISettingsScreen/DevMenuTab/AddGoldButton\nclick UISettingsScreen/DevMenuTab/AddGoldButton\n"
             "click UISettingsScreen/DevMenuTab/AddHPButton\nclick UISettingsScreen/DevMenuTab/UnlockWorldsButton\n"
             "click UISettingsScreen/DevMenuTab/AddSkillButton\nframes 1\ndump\n"
             "click UISettingsScreen/DevMenuTab/ResetProgressButton\nframes 3\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> d = Dumps(run);
  ASSERT_EQ(d.size(), 3u);
  const nlohmann::json& before = d[0];
  const nlohmann::json& after = d[1];
  // The next line reads element 0, so an empty list has to stop the test here.
  ASSERT_FALSE(before["settings"]["devSkills"].empty());
  const std::string skill = before["settings"]["devSkills"][0];
  // The skill was added last and heads the log, while the two gold clicks, made first, close it.
  // The level in the text is read from the second dump, after the skill was raised.
  EXPECT_EQ(after["settings"]["devLog"], "Added skill " + skill + " at level " +
                                             std::to_string(after["skills"][skill].get<int>()) +
                                             "\nAll worlds unlocked \nPlayer hp + 2000 \nAdded 1000 Gold \nAdded 1000 Gold \n");
  EXPECT_EQ(after["skills"][skill], before["skills"][skill].get<int>() + 1);
  // Two clicks of 1000 each.
  EXPECT_EQ(after["gold"], before["gold"].get<int>() + 2000);
  EXPECT_EQ(after["stats"]["MaxHP"], before["stats"]["MaxHP"].get<double>() + 2000.0);
  EXPECT_EQ(d[2]["gold"], 0) << "the progress went with the reset";
  EXPECT_EQ(d[2]["activeScreen"], "UICharacterSelectScreen") << "and the scene started again";
  // The sound was switched off before the reset, so a reset that also restored the default
  // settings would show true here.
  EXPECT_EQ(d[2]["audio"]["sfxOn"], false) << "the settings stay";
}

TEST_F(SettingsThroughTheGame, TheChosenLanguageIsKeptAndAHandEditedOneIsIgnoredForTheDevicesLanguage) {
  // A German device's new player gets German, and it is stored as the choice.
  const nlohmann::json first = Dumps(Run("frames 3\n", "--system-language German")).back();
  EXPECT_EQ(first["language"]["shown"], "DEUTSCHE");
  EXPECT_EQ(first["language"]["tables"], "German");
  // Read after the process has ended, so this is what the next start will find.
  const nlohmann::json saved = nlohmann::json::parse(test::ReadFile(data_ / "save.json"));
  EXPECT_EQ(saved["Settings"]["LanguageController"]["Language"], "German");
  // The settings' button steps on to Polish; the next start, on any device, is in Polish.
  const test::GameRun step = Run(std::string(kOpenFromRun) + "click UISettingsScreen/SwitchLanguage\nframes 1\n",
                                 "--system-language German");
  ASSERT_EQ(step.exitCode, 0) << step.err;
  EXPECT_EQ(Dumps(step).back()["settings"]["language"], "POLSKI");
  // The device now reports English, so Polish can come only from the stored choice, which outranks
  // the device.
  const nlohmann::json polish = Dumps(Run("frames 3\n", "--system-language English")).back();
  EXPECT_EQ(polish["language"]["name"], "Polish");
  EXPECT_EQ(polish["language"]["tables"], "Polish");
  // A save edited by hand to a language the game does not have: the device's language stands.
  nlohmann::json edited = nlohmann::json::parse(test::ReadFile(data_ / "save.json"));
  edited["Settings"]["LanguageController"]["Language"] = "Klingon";
  test::WriteFile(data_ / "save.json", edited.dump());
  // Without the backup, the edited file is the only save left to read. A missing backup does no
  // harm, since fs::remove then just returns false.
  fs::remove(data_ / "save.json.bak");
  const nlohmann::json mended = Dumps(Run("frames 3\n", "--system-language Russian")).back();
  // Russian is neither the earlier German nor the stored Polish, so a value left over from a
  // previous run could not pass.
  EXPECT_EQ(mended["language"]["name"], "Russian");
  EXPECT_EQ(mended["language"]["tables"], "Russian");
}

TEST_F(SettingsThroughTheGame, ThePrivacyButtonOpensTheConfiguredHttpsPage) {
  const nlohmann::json state =
      Dumps(Run(std::string(kOpenFromRun) + "click UISettingsScreen/PrivacyPolicy\nframes 1\n")).back();
  // Braces around a single string make a JSON array, so exactly one opened page is required.
  EXPECT_EQ(state["openedUrls"], (nlohmann::json{"https://hordebreak.example/privacy"}));
}

TEST(DeveloperPasswordHash, IsMadeFromALineOfInputInLowerCase) {
  const test::GameRun made = test::RunGameBinary("--make-password-hash", "Open Sesame\n");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string hash = made.out.substr(0, made.out.find('\n'));
  EXPECT_TRUE(PasswordHash::Matches(hash, "open sesame")) << hash;
  // The input had capitals, yet only the lower-case form matches, so the command lowers the line
  // before hashing it.
  EXPECT_FALSE(PasswordHash::Matches(hash, "Open Sesame"));
  EXPECT_EQ(made.out.find("esame"), std::string::npos);
  // Here the input ends without even an empty line, and the command reports that with exit code 2.
  EXPECT_EQ(test::RunGameBinary("--make-password-hash", "").exitCode, 2);
}

}  // namespace
}  // namespace hb
