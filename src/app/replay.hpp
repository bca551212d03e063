#pragma once
// Replays: a session written down as it is played, to be played again to the same end.
//
// A replay file is one JSON object: the format and its version, the game's version, the options that shape the
// game (as a command line), the wall clock's start and the device's language the game used, the files of the
// data folder at the start, the real seconds every frame was stepped with, every input event with the frame it
// was queued for (and the script commands that act on the game other than through Input), and, once the session
// has ended, its final dump. Played back with the same starting save, options, frames and events, the game
// goes through the same frames and ends with the same dump.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/command_line.hpp"
#include "platform/input.hpp"

namespace hb::app {

inline constexpr const char* kReplayFormat = "hordebreak-replay";
inline constexpr int kReplayVersion = 1;
// A replay holds the starting save (each data file at most 16 MiB) beside its events.
inline constexpr std::size_t kMaxReplayBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxReplayDataFiles = 64;
// About nine days of frames at 60 a second: more is a mistake, not a session.
inline constexpr std::int64_t kMaxReplayFrames = 50'000'000;
// A frame's real seconds: a window stalled for an hour is still a frame; more is not.
inline constexpr double kMaxReplayFrameSeconds = 3600.0;

struct ReplayDataFile {
  std::string name;   // a plain file name of the data folder
  std::string bytes;  // its content
};

struct ReplayEvent {
  std::int64_t frame = 0;  // queued before this frame (0: before the first)
  std::optional<InputEvent> input;  // an input event, or else
  std::string command;              // a script line (a click or a command of the scene)
};

struct Replay {
  std::string gameVersion = HB_VERSION;
  Options options;       // as the session had them (as ArgumentsOf keeps them)
  std::string clock;     // the wall clock's start, ISO-8601
  std::string systemLanguage;
  std::vector<ReplayDataFile> data;
  // The frames' real seconds, as runs of equal lengths: (seconds, how many frames).
  std::vector<std::pair<double, std::int64_t>> frames;
  std::vector<ReplayEvent> events;  // in the order they were queued
  std::optional<std::string> finalDump;  // the dump's one line, once the session has ended

  std::int64_t FrameCount() const;
};

// The file's text.
std::string ReplayText(const Replay& replay);
// Reads a replay file's text; nothing, with `*error` saying what is wrong (and where), when it is not one.
std::optional<Replay> ParseReplay(std::string_view text, std::string* error);
// Reads the file; an error names it.
std::optional<Replay> ReadReplay(const std::string& path, std::string* error);

// The regular files directly in `folder` (the save, its backup, the preferences, the store's and the reminders'
// files), without the temporary files of interrupted writes. An error text when one cannot be read.
std::string CaptureDataFolder(const std::string& folder, std::vector<ReplayDataFile>& files);
// Writes the files into `folder`, which must be missing or empty (a player's save is never written over).
std::string RestoreDataFolder(const std::vector<ReplayDataFile>& files, const std::string& folder);

// Where two dumps part, as the first differing line of their indented forms: empty when they are the same.
std::string FirstDifference(const std::string& recorded, const std::string& replayed);

// Writes a replay as the session goes: the events and frames it is told of, written atomically at most once a
// second of real time (and at the end), so a crash leaves a replay up to near the crash.
class ReplayRecorder {
 public:
  ReplayRecorder(std::string path, Replay start);
  // The first write; an error text when the file cannot be written.
  std::string Begin();
  void Frame(double seconds);
  void Event(const InputEvent& event);
  void Command(std::string_view line);
  // Input queued while paused is not kept (a command kept as a line queues it again when it is played back).
  void Pause(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  // Writes when something changed and a second has passed since the last write.
  void WriteIfDue();
  // The last write, with the final dump; an error text when it fails.
  std::string Finish(std::string finalDump);

 private:
  std::string Write();
  std::string path_;
  Replay replay_;
  bool paused_ = false;
  bool changed_ = false;
  std::int64_t frames_ = 0;  // frames recorded so far
  double lastWrite_ = 0.0;  // steady seconds
};

// Plays a replay's events and frames back: before frame i, every event of frame i; at the end, those queued
// after the last frame.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(const Replay& replay) : replay_(&replay) {}
  // Queues the events of the next frame, running commands through `command` (an error text stops the replay).
  // The next frame's seconds, or nothing when every frame has been played (the events after the last one are
  // queued then too).
  template <class RunCommand>
  std::optional<double> Next(RunCommand&& command, std::string* error);
  std::int64_t framesPlayed() const { return played_; }

 private:
  template <class RunCommand>
  bool QueueEventsOf(std::int64_t frame, RunCommand& command, std::string* error);
  const Replay* replay_;
  std::size_t run_ = 0;        // in replay.frames
  std::int64_t inRun_ = 0;     // frames of that run played
  std::size_t event_ = 0;      // the next event
  std::int64_t played_ = 0;
  bool done_ = false;
};

// Queues one recorded input event through the same Input calls the window and the harness use.
void QueueRecordedInput(const InputEvent& event);

template <class RunCommand>
bool ReplayPlayer::QueueEventsOf(std::int64_t frame, RunCommand& command, std::string* error) {
  const std::vector<ReplayEvent>& events = replay_->events;
  for (; event_ < events.size() && events[event_].frame == frame; ++event_) {
    const ReplayEvent& e = events[event_];
    if (e.input) {
      QueueRecordedInput(*e.input);
      continue;
    }
    const std::string problem = command(e.command);
    if (!problem.empty()) {
      if (error) *error = "the command '" + e.command + "' before frame " + std::to_string(frame) + " failed: " + problem;
      return false;
    }
  }
  return true;
}

template <class RunCommand>
std::optional<double> ReplayPlayer::Next(RunCommand&& command, std::string* error) {
  if (done_) return std::nullopt;
  if (!QueueEventsOf(played_, command, error)) {
    done_ = true;
    return std::nullopt;
  }
  while (run_ < replay_->frames.size() && inRun_ >= replay_->frames[run_].second) {
    ++run_;
    inRun_ = 0;
  }
  if (run_ >= replay_->frames.size()) {
    done_ = true;
    return std::nullopt;
  }
  ++inRun_;
  ++played_;
  return replay_->frames[run_].first;
}

}  // namespace hb::app
