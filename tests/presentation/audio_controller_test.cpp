// The audio controller on the silent device: the playlist and its refill, the effect lists and channels, the
// switches and their save link, and the mends (a looping effect silenced with the effects, a cap on independent
// effects, a missing name reported once).
#include "presentation/audio_controller.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frame/game_channels.hpp"
#include "persistence/database_controller.hpp"
#include "platform/audio.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "presentation/audio_controller_database_linking.hpp"
#include "support/log_lines.hpp"
#include "support/temp_dir.hpp"
#include "support/wav_file.hpp"

namespace hb {
namespace {

// Tests drive the controller from outside, through the channels, its static switches and PlaySFX,
// stepping the engine where time has to pass. Since all the clips are silent, they check by name
// what is sounding: CurrentTrack, PlayingOn, IndependentPlaying.
class AudioControllerTest : public ::testing::Test {
 protected:
  AudioControllerTest() {
    // The tests count on these lengths: 0.25 seconds is 15 frames at 60 a second, and a single
    // StepSeconds(2.1) outlasts the 2.0-second track.
    test::WriteFile(dir_ / "track.wav", test::SilentWav(2.0));
    test::WriteFile(dir_ / "short.wav", test::SilentWav(0.25));
    test::WriteFile(dir_ / "long.wav", test::SilentWav(1.0));
    std::string error;
    track_ = AudioClip::Load(dir_ / "track.wav", "track.wav", true, &error);
    short_ = AudioClip::Load(dir_ / "short.wav", "short.wav", false, &error);
    long_ = AudioClip::Load(dir_ / "long.wav", "long.wav", false, &error);
  }

  // The controller as the scene makes it (with its save link when `database` is given), after its first frame.
  AudioController& Make(DatabaseController* database = nullptr) {
    GameObject& object = engine_.scene().CreateObject("AudioController");
    AudioControllerDatabaseLinking& link = object.AddComponent<AudioControllerDatabaseLinking>();
    AudioController& audio = object.AddComponent<AudioController>();
    audio.BindChannels(channels_);
    // The three tracks share one clip and differ in name only. The lists have to be filled before
    // the Step below, because the first frame already picks a run track from them.
    for (const char* name : {"Music01", "Music02", "MusicMenu01"}) audio.music.emplace_back(name, track_, 0.8f, false);
    audio.playerSfx.emplace_back("PlayerWalk01", long_, 1.0f, true);
    audio.playerSfx.emplace_back("PlayerDeath01", long_, 1.0f, false);
    audio.pickupSfx.emplace_back("PickupCoin01", short_, 1.0f, false);
    audio.damageSfx.emplace_back("EnemyDamaged01", long_, 1.0f, false);
    audio.damageSfx.emplace_back("EnemyDamaged02", short_, 1.0f, false);
    audio.independentSfx.emplace_back("AxeFling01", short_, 1.0f, false);
    audio.independentSfx.emplace_back("Hum", long_, 1.0f, true);
    // Connected before the first frame, so the loaded switches are in force by the time Make
    // returns.
    if (database) link.Connect(*database);
    engine_.Step();
    return audio;
  }
  // Counts components and not sounds, so a source that has ended but was not removed still shows.
  // The 4 are the sources that stay: one for music and one each for player, pickup and damage.
  // With two flings sounding, 6 - 4 = 2.
  int Independent(const AudioController& audio) {
    return static_cast<int>(audio.gameObject().GetComponents<AudioSource>().size()) - 4;
  }

  // The channels outlive the scene's objects, as in the game.
  GameChannels channels_;
  // Destroyed after engine_, so the folder with the clips and save.json is there for as long as
  // the scene is.
  test::TempDir dir_;
  Engine engine_;
  std::shared_ptr<AudioClip> track_, short_, long_;
};

TEST_F(AudioControllerTest, ARunTrackStartsAtOnceAndAnEndedTrackIsFollowedFromThePlaylist) {
  AudioController& audio = Make();
  const std::string first = audio.CurrentTrack();
  EXPECT_TRUE(first == "Music01" || first == "Music02") << first;
  EXPECT_EQ(audio.currentMusicArray(), (std::vector<std::string>{"Music01", "Music02"}));
  EXPECT_TRUE(test::LogMentions(LogLevel::Info, "Playing track " + first));
  channels_.playerDied.RaiseEvent();
  EXPECT_EQ(audio.CurrentTrack(), "MusicMenu01");
  // PlayMusic leaves the playlist: when its track ends, the next frame goes on with the menu playlist.
  audio.PlayMusic("Music02");
  EXPECT_EQ(audio.CurrentTrack(), "Music02");
  // 2.1 seconds runs past the end of the 2.0-second clip and leaves about six frames for the
  // refill, too few for the menu track to end in turn.
  engine_.StepSeconds(2.1);
  EXPECT_EQ(audio.CurrentTrack(), "MusicMenu01");
  audio.PlayMusic("NoSuchTrack");  // ignored without a word
  EXPECT_EQ(audio.CurrentTrack(), "MusicMenu01");
}

TEST_F(AudioControllerTest, ALevelGainedPlaysTheCueUntilTheSkillIsPickedButARunsFirstLevelKeepsTheRunMusic) {
  AudioController& audio = Make();
  // Added after the first frame and still found below, since a track is looked up by name when it
  // is asked for.
  audio.music.emplace_back("MusicLevelUp01", track_, 1.0f, false);
  channels_.levelRestarted.RaiseEvent();
  channels_.playerLevelUp.RaiseEvent(1);
  EXPECT_EQ(audio.currentMusicArray(), (std::vector<std::string>{"Music01", "Music02"}));
  channels_.playerLevelUp.RaiseEvent(2);
  EXPECT_EQ(audio.CurrentTrack(), "MusicLevelUp01");
  channels_.skillSelected.RaiseEvent(nullptr);
  EXPECT_EQ(audio.currentMusicArray(), (std::vector<std::string>{"Music01", "Music02"}));
  EXPECT_NE(audio.CurrentTrack(), "MusicLevelUp01");
}

TEST_F(AudioControllerTest, MusicSwitchedOffKeepsThePlaylistAndBackOnItStartsOnTheNextFrame) {
  AudioController& audio = Make();
  // The switch is a static method, yet the live controller has to fall silent within the call,
  // with no frame in between.
  AudioController::SwitchMusicOnStatus();
  EXPECT_EQ(audio.CurrentTrack(), "");
  // A death while the music is off must leave the playlist alone. The run names are still there
  // afterwards, and the last check shows that the menu track was not held back for later either.
  channels_.playerDied.RaiseEvent();
  engine_.Step();
  EXPECT_EQ(audio.CurrentTrack(), "");
  EXPECT_EQ(audio.currentMusicArray(), (std::vector<std::string>{"Music01", "Music02"}));
  AudioController::SwitchMusicOnStatus();
  engine_.Step();
  EXPECT_NE(audio.CurrentTrack(), "");
  EXPECT_NE(audio.CurrentTrack(), "MusicMenu01");
}

TEST_F(AudioControllerTest, ABusyChannelDropsAPoliteEffectAndGivesWayToAnInterruptingOne) {
  AudioController& audio = Make();
  audio.PlaySFX("EnemyDamaged01", false);
  audio.PlaySFX("EnemyDamaged02", false);
  EXPECT_EQ(audio.PlayingOn(audio.damageSfxSource()), "EnemyDamaged01");
  audio.PlaySFX("EnemyDamaged02", true);
  EXPECT_EQ(audio.PlayingOn(audio.damageSfxSource()), "EnemyDamaged02");
  audio.PlaySFX("PickupCoin01", true);
  EXPECT_EQ(audio.PlayingOn(audio.pickupSfxSource()), "PickupCoin01") << "each channel plays its own";
  EXPECT_EQ(audio.PlayingOn(audio.damageSfxSource()), "EnemyDamaged02");
}

TEST_F(AudioControllerTest, TheWalkStopsOnlyWhenItIsTheEffectPlayingOnThePlayerChannel) {
  AudioController& audio = Make();
  audio.PlaySFX("PlayerWalk01");
  audio.StopSFX("PlayerWalk01");
  EXPECT_EQ(audio.PlayingOn(audio.playerSfxSource()), "");
  audio.PlaySFX("PlayerWalk01");
  // The death sound takes the channel from the walk, so the stop that follows comes too late.
  // StopSFX has to compare names before it stops the channel, or it would cut off the death sound.
  audio.PlaySFX("PlayerDeath01", true);
  audio.StopSFX("PlayerWalk01");
  EXPECT_EQ(audio.PlayingOn(audio.playerSfxSource()), "PlayerDeath01");
}

TEST_F(AudioControllerTest, WithEffectsOffNothingStartsAndBackOnNothingRestarts) {
  AudioController& audio = Make();
  audio.PlaySFX("PlayerWalk01");
  audio.PlaySFX("Hum");
  AudioController::SwitchSFXOnStatus();
  EXPECT_EQ(audio.PlayingOn(audio.playerSfxSource()), "");
  EXPECT_TRUE(audio.IndependentPlaying().empty()) << "a looping independent effect falls silent too";
  audio.PlaySFX("PickupCoin01", true);
  audio.PlaySFX("AxeFling01", true);
  EXPECT_EQ(audio.PlayingOn(audio.pickupSfxSource()), "");
  EXPECT_TRUE(audio.IndependentPlaying().empty());
  AudioController::SwitchSFXOnStatus();
  engine_.Step();
  EXPECT_EQ(audio.PlayingOn(audio.playerSfxSource()), "");
  EXPECT_TRUE(audio.IndependentPlaying().empty());
}

TEST_F(AudioControllerTest, IndependentEffectsOverlapGoTheFrameAfterTheyEndAndAreCapped) {
  AudioController& audio = Make();
  audio.PlaySFX("AxeFling01");
  audio.PlaySFX("AxeFling01");
  EXPECT_EQ(audio.IndependentPlaying().size(), 2u);
  engine_.StepFrames(14);  // a quarter of a second is 15 frames
  EXPECT_EQ(Independent(audio), 2) << "still sounding";
  // This is frame 15, where 15/60 = 0.25 seconds is reached; the source must be removed in that
  // same frame.
  engine_.Step();
  EXPECT_EQ(Independent(audio), 0) << "gone in the frame they ended";
  // All are requested without a frame between, so none ends: the first kMaxIndependentSources get
  // a source, the other ten are dropped and share one log line.
  for (std::size_t i = 0; i < AudioController::kMaxIndependentSources + 10; ++i) audio.PlaySFX("AxeFling01");
  EXPECT_EQ(Independent(audio), static_cast<int>(AudioController::kMaxIndependentSources));
  EXPECT_EQ(test::CountLogMentions("Too many independent sounds at once"), 1);
}

TEST_F(AudioControllerTest, AnUnknownEffectIsReportedOnceAndAnEmptyListIsAWarning) {
  AudioController& audio = Make();
  // Five failed plays and a failed stop leave one line between them; an effect asked for in every
  // frame would otherwise flood the log.
  for (int i = 0; i < 5; ++i) audio.PlaySFX("Kazoo01", true);
  audio.StopSFX("Kazoo01");
  EXPECT_EQ(test::CountLogMentions("Not found sfx with name: Kazoo01"), 1);
  audio.PlayRandomSFX({}, true);
  EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "Empty array entered"));
}

TEST_F(AudioControllerTest, ALoadedSwitchThatDiffersIsAppliedOnceAndSavedAnEqualOneWritesNothing) {
  test::WriteFile(dir_ / "initial.json", R"({"Settings": {"AudioController": {"MusicOn": true, "SfxOn": true}}})");
  GameObject& object = engine_.scene().CreateObject("DatabaseController");
  DatabaseController& database = object.AddComponent<DatabaseController>();
  database.runtimePath = dir_ / "save.json";
  database.initialPath = dir_ / "initial.json";
  // The loaded text differs from initial.json in MusicOn only, so false shows that the value came
  // from here, and SfxOn shows that an equal flag is not toggled.
  database.dataText = R"({"Settings": {"AudioController": {"MusicOn": false, "SfxOn": true}}})";
  AudioController& audio = Make(&database);
  EXPECT_FALSE(AudioController::MusicOn);
  EXPECT_TRUE(AudioController::SFXOn);
  EXPECT_EQ(audio.CurrentTrack(), "");
  // By the end of this frame the save caused by the applied flag is on disk, so the file can be
  // read and the count taken as the baseline.
  engine_.Step();
  const int writes = database.Writes();
  const nlohmann::json saved = nlohmann::json::parse(test::ReadFile(dir_ / "save.json"));
  EXPECT_EQ(saved["Settings"]["AudioController"], (nlohmann::json{{"MusicOn", false}, {"SfxOn", true}}));
  // Loading again finds the flags as they are: nothing toggles, nothing is asked to be written.
  database.LoadDatabase();
  engine_.Step();
  EXPECT_FALSE(AudioController::MusicOn);
  EXPECT_EQ(database.Writes(), writes);
  // The player's switch saves both flags.
  AudioController::SwitchSFXOnStatus();
  engine_.Step();
  EXPECT_EQ(nlohmann::json::parse(test::ReadFile(dir_ / "save.json"))["Settings"]["AudioController"],
            (nlohmann::json{{"MusicOn", false}, {"SfxOn", false}}));
}

}  // namespace
}  // namespace hb
