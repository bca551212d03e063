/*
 * Turns a game session into JSON text and back, and moves the save files it starts from out of and
 * into a data folder. While recording, ReplayRecorder collects frames and events in one Replay and
 * writes the whole of it through ReplayText. Reading runs from ReadReplay through ParseReplay to
 * ReplayOf, whose helpers throw Bad at the first wrong value; ParseReplay turns that into an error
 * text. Frames are kept as runs of equal length, and an event carries the number of frames
 * recorded before it, so the order of calls to Event, Command and Frame is part of the recording.
 */
#include "app/replay.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/harness.hpp"
#include "platform/file_io.hpp"
#include "platform/quoted_text.hpp"
#include "platform/screen.hpp"
#include "platform/wall_clock.hpp"

namespace hb::app {
namespace {

using nlohmann::json;

// Tied to the script's line cap because a command event is a script line and passes String() with
// this default when read; a smaller cap would refuse lines a script may hold.
constexpr std::size_t kMaxTextBytes = kMaxScriptLineBytes;

// A steady clock, so that setting the system's time neither delays nor hurries the next write.
// Only differences between two results mean anything.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---- bytes that may not be UTF-8 (a broken save is still the player's save) ----

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters, and a short last group is filled with zero bits and marked
// with '='. A single "A" (0x41) gives v = 0x410000, whose first two groups of six bits are both
// 16, so the result is "QQ==".
std::string ToBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes fill n + 1 characters; the rest of the group is padding.
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kBase64[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// Takes padded text only, without spaces or line breaks; anything else gives nullopt. Empty text
// is valid and gives empty bytes. "QQ==" has two paddings, so one byte is taken from the top of v
// = 0x410000: 0x41.
std::optional<std::string> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t v = 0;
    int padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // strchr also finds the terminating zero of the alphabet, which is why a zero character is
      // refused separately below.
      const char* at = c == '=' ? nullptr : std::strchr(kBase64, c);
      // Padding may stand only in the last two places of the last group. Once one is counted, any
      // other character after it is refused, so "QQ=A" fails.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
      } else if (!at || c == '\0' || padding > 0) {
        return std::nullopt;
      }
      v = (v << 6) | (at ? static_cast<std::uint32_t>(at - kBase64) : 0u);
    }
    for (int k = 0; k < 3 - padding; ++k) out += static_cast<char>((v >> (16 - 8 * k)) & 0xff);
  }
  return out;
}

// Lets the JSON library judge: dump() throws on bytes that are not valid UTF-8. A valid text is
// never empty when dumped, since even an empty string has its two quotes.
bool IsUtf8(const std::string& text) {
  try {
    return !json(text).dump().empty();
  } catch (const json::exception&) {
    return false;
  }
}

// ---- writing ----

json EventJson(const ReplayEvent& e) {
  // InputOf and EventOf read these keys back and refuse unknown ones, so a key added or renamed
  // here has to change there too.
  json out = json::object();
  out["frame"] = e.frame;
  if (!e.input) {
    out["command"] = e.command;
    return out;
  }
  const InputEvent& in = *e.input;
  switch (in.kind) {
    case InputEvent::Kind::Key:
      out["key"] = Input::KeyName(in.key);
      out["down"] = in.down;
      break;
    case InputEvent::Kind::PointerButton:
    case InputEvent::Kind::PointerMove:
      out["pointer"] = in.kind == InputEvent::Kind::PointerMove ? "move" : in.down ? "down" : "up";
      // The floats widen to double without loss and are written with enough digits to read back as
      // the same value.
      out["x"] = in.position.x;
      out["y"] = in.position.y;
      break;
    case InputEvent::Kind::Text:
      // JSON text must be UTF-8. Other bytes go under a second key in base64, so they come back
      // unchanged instead of being replaced.
      if (IsUtf8(in.text)) {
        out["text"] = in.text;
      } else {
        out["textBase64"] = ToBase64(in.text);
      }
      break;
    case InputEvent::Kind::Focus:
      out["focus"] = in.down ? "gained" : "lost";
      break;
    case InputEvent::Kind::PadButton:
      out["pad"] = Input::GamepadButtonName(in.button);
      out["down"] = in.down;
      break;
    case InputEvent::Kind::PadStick:
      out["stick"] = json::array({in.position.x, in.position.y});
      break;
    case InputEvent::Kind::PadDevice:
      out["padDevice"] = in.down ? "added" : "removed";
      break;
  }
  return out;
}

// ---- reading: every value checked, every message saying where ----

struct Bad {
  // The finished message, place included. Bad is not derived from std::exception, so it needs the
  // catch of its own in ParseReplay.
  std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw Bad{where + ": " + what}; }

// The reference points into `object`, so it lasts only as long as the parsed tree.
const json& Member(const json& object, const char* key, const std::string& where) {
  const auto found = object.find(key);
  if (found == object.end()) Fail(where, std::string("missing \"") + key + "\"");
  return *found;
}

// A misspelt key is reported instead of being ignored, which would leave a value silently at its
// default.
void OnlyKeys(const json& object, const std::set<std::string>& known, const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    if (known.count(key) == 0) Fail(where, "unknown key " + QuoteInput(key));
  }
}

std::string String(const json& value, const std::string& where, std::size_t maxBytes = kMaxTextBytes) {
  if (!value.is_string()) Fail(where, "must be a string");
  // The length counts the bytes of the decoded string, not its escaped form in the file.
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() > maxBytes) Fail(where, "longer than " + std::to_string(maxBytes) + " bytes");
  return text;
}

bool Bool(const json& value, const std::string& where) {
  if (!value.is_boolean()) Fail(where, "must be true or false");
  return value.get<bool>();
}

std::int64_t Whole(const json& value, std::int64_t low, std::int64_t high, const std::string& where) {
  // An unsigned value is compared before it is converted: 18446744073709551615 would become -1 as
  // a signed number. The cast of `high` needs it to be zero or more. 3.0 is refused, since it is
  // stored as a float.
  const bool whole = value.is_number_integer() && !(value.is_number_unsigned() && value.get<std::uint64_t>() >
                                                                                      static_cast<std::uint64_t>(high));
  const std::int64_t n = whole ? value.get<std::int64_t>() : 0;
  if (!whole || n < low || n > high) {
    Fail(where, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return n;
}

double Number(const json& value, double low, double high, const std::string& where) {
  // A value that is no number becomes a NaN, so wrong kind and wrong range share one message. The
  // finite test is needed because both comparisons are false for a NaN.
  const double n = value.is_number() ? value.get<double>() : std::nan("");
  if (!std::isfinite(n) || n < low || n > high) {
    std::ostringstream range;
    range << "must be a number from " << low << " to " << high;
    Fail(where, range.str());
  }
  return n;
}

// Reads what the writer stored either as text or as base64, and returns the raw bytes in both
// cases.
std::string Bytes(const json& object, const char* plain, const char* base64, const std::string& where,
                  std::size_t maxBytes) {
  const bool hasPlain = object.contains(plain);
  // Equal means both keys or neither, and both cases are refused.
  if (hasPlain == object.contains(base64)) {
    Fail(where, std::string("needs either \"") + plain + "\" or \"" + base64 + "\"");
  }
  if (hasPlain) return String(object[plain], where + "." + plain, maxBytes);
  const std::optional<std::string> bytes =
      FromBase64(String(object[base64], where + "." + base64, maxBytes / 3 * 4 + 4));
  if (!bytes) Fail(where + "." + base64, "is not base64");
  if (bytes->size() > maxBytes) Fail(where + "." + base64, "longer than " + std::to_string(maxBytes) + " bytes");
  return *bytes;
}

// A plain name of a file in the data folder: nothing that reaches outside it.
void CheckFileName(const std::string& name, const std::string& where) {
  // RestoreDataFolder joins the name to its folder as it stands, so a separator or ".." would put
  // the file somewhere else.
  const bool plain = !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
                     name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                     name.find('\0') == std::string::npos;
  if (!plain) Fail(where, "is not a plain file name: " + QuoteInput(name));
}

// The first key found picks the kind, and that branch's OnlyKeys then refuses the keys of other
// kinds. An event with both "key" and "pointer" is read as a key event and fails on "pointer".
InputEvent InputOf(const json& e, const std::string& where) {
  InputEvent in;
  if (e.contains("key")) {
    OnlyKeys(e, {"frame", "key", "down"}, where);
    const auto key = Input::KeyFromName(String(e["key"], where + ".key"));
    if (!key) Fail(where + ".key", "unknown key " + QuoteInput(e["key"].get<std::string>()));
    in.kind = InputEvent::Kind::Key;
    in.key = *key;
    in.down = Bool(Member(e, "down", where), where + ".down");
  } else if (e.contains("pointer")) {
    OnlyKeys(e, {"frame", "pointer", "x", "y"}, where);
    const std::string action = String(e["pointer"], where + ".pointer");
    if (action != "down" && action != "up" && action != "move") Fail(where + ".pointer", "must be down, up or move");
    in.kind = action == "move" ? InputEvent::Kind::PointerMove : InputEvent::Kind::PointerButton;
    // A move leaves `down` false, and QueueRecordedInput does not look at it for a move.
    in.down = action == "down";
    in.position.x = static_cast<float>(Number(Member(e, "x", where), 0, Screen::width, where + ".x"));
    in.position.y = static_cast<float>(Number(Member(e, "y", where), 0, Screen::height, where + ".y"));
  } else if (e.contains("text") || e.contains("textBase64")) {
    OnlyKeys(e, {"frame", "text", "textBase64"}, where);
    in.kind = InputEvent::Kind::Text;
    in.text = Bytes(e, "text", "textBase64", where, kMaxTextBytes);
    // An empty string passes Bytes, so typed text has to be tested for it here.
    if (in.text.empty()) Fail(where, "typed text is empty");
  } else if (e.contains("focus")) {
    OnlyKeys(e, {"frame", "focus"}, where);
    const std::string focus = String(e["focus"], where + ".focus");
    if (focus != "lost" && focus != "gained") Fail(where + ".focus", "must be lost or gained");
    in.kind = InputEvent::Kind::Focus;
    // `down` doubles as the state of kinds without a button: focus gained here, and a pad added
    // further down.
    in.down = focus == "gained";
  } else if (e.contains("pad")) {
    OnlyKeys(e, {"frame", "pad", "down"}, where);
    const auto button = Input::GamepadButtonFromName(String(e["pad"], where + ".pad"));
    if (!button) Fail(where + ".pad", "unknown pad button " + QuoteInput(e["pad"].get<std::string>()));
    in.kind = InputEvent::Kind::PadButton;
    in.button = *button;
    in.down = Bool(Member(e, "down", where), where + ".down");
  } else if (e.contains("stick")) {
    OnlyKeys(e, {"frame", "stick"}, where);
    const json& stick = e["stick"];
    if (!stick.is_array() || stick.size() != 2) Fail(where + ".stick", "must be [x, y]");
    in.kind = InputEvent::Kind::PadStick;
    in.position.x = static_cast<float>(Number(stick[0], -1, 1, where + ".stick[0]"));
    in.position.y = static_cast<float>(Number(stick[1], -1, 1, where + ".stick[1]"));
  } else if (e.contains("padDevice")) {
    OnlyKeys(e, {"frame", "padDevice"}, where);
    const std::string device = String(e["padDevice"], where + ".padDevice");
    if (device != "added" && device != "removed") Fail(where + ".padDevice", "must be added or removed");
    in.kind = InputEvent::Kind::PadDevice;
    in.down = device == "added";
  } else {
    Fail(where, "is no event: it needs key, pointer, text, focus, pad, stick, padDevice or command");
  }
  return in;
}

// Gives either an input or a command, never both: `input` stays empty for a command, which is how
// EventJson tells them apart. Whether the frame lies within the recording is left to ReplayOf,
// which knows the total.
ReplayEvent EventOf(const json& e, const std::string& where) {
  if (!e.is_object()) Fail(where, "must be an object");
  ReplayEvent event;
  event.frame = Whole(Member(e, "frame", where), 0, kMaxReplayFrames, where + ".frame");
  if (!e.contains("command")) {
    event.input = InputOf(e, where);
    return event;
  }
  OnlyKeys(e, {"frame", "command"}, where);
  event.command = String(e["command"], where + ".command");
  // The line is parsed only to check it, and its text is what gets stored. A line that parses but
  // is another sort of script command is refused as well.
  const ParsedLine line = ParseScriptLine(event.command);
  const bool acts = line.command == ScriptCommand::Click || line.command == ScriptCommand::ClickIfShown ||
                    line.command == ScriptCommand::Scene;
  if (!line.error.empty() || !acts) {
    Fail(where + ".command", "is not a click or a command of the scene: " + QuoteInput(event.command));
  }
  return event;
}

// Builds the Replay from top to bottom and throws at the first problem, so a half-filled one never
// leaves. Frames are read before events, because events are checked against the total number of
// frames.
Replay ReplayOf(const json& root) {
  if (!root.is_object()) Fail("the file", "must be one JSON object");
  OnlyKeys(root,
           {"format", "version", "gameVersion", "options", "clock", "systemLanguage", "data", "frames",
            "events", "finalDump"},
           "the file");
  if (String(Member(root, "format", "the file"), "format") != kReplayFormat) {
    Fail("format", std::string("must be \"") + kReplayFormat + "\"");
  }
  // The wide range lets other version numbers through to the comparison below, whose message names
  // both versions; a narrow one would only report a number out of range.
  const std::int64_t version = Whole(Member(root, "version", "the file"), 0, 1'000'000, "version");
  if (version != kReplayVersion) {
    Fail("version", std::to_string(version) + " is not the version this game reads (" +
                        std::to_string(kReplayVersion) + ")");
  }
  Replay replay;
  replay.gameVersion = String(Member(root, "gameVersion", "the file"), "gameVersion");

  const json& options = Member(root, "options", "the file");
  if (!options.is_array()) Fail("options", "must be a list of command-line arguments");
  std::vector<std::string> args;
  for (std::size_t i = 0; i < options.size(); ++i) {
    args.push_back(String(options[i], "options[" + std::to_string(i) + "]"));
  }
  std::string problem;
  // The arguments pass through the command line's own parser, so what ArgumentsOf writes must stay
  // readable by OptionsFromArguments.
  const std::optional<Options> parsed = OptionsFromArguments(args, &problem);
  if (!parsed) Fail("options", problem);
  if (parsed->makePasswordHash || !parsed->record.empty() || !parsed->replay.empty() || !parsed->script.empty() ||
      parsed->check) {
    Fail("options", "hold --record, --replay, --script, --check or --make-password-hash, which no session keeps");
  }
  replay.options = *parsed;

  replay.clock = String(Member(root, "clock", "the file"), "clock");
  // Parsed only as a check; the replay keeps the text as it was given.
  if (!ParseIso8601(replay.clock, &problem)) Fail("clock", problem);
  replay.systemLanguage = String(Member(root, "systemLanguage", "the file"), "systemLanguage");
  if (replay.systemLanguage.empty()) Fail("systemLanguage", "is empty");

  const json& data = Member(root, "data", "the file");
  if (!data.is_array() || data.size() > kMaxReplayDataFiles) {
    Fail("data", "must be a list of at most " + std::to_string(kMaxReplayDataFiles) + " files");
  }
  std::set<std::string> names;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const std::string where = "data[" + std::to_string(i) + "]";
    const json& file = data[i];
    if (!file.is_object()) Fail(where, "must be an object");
    OnlyKeys(file, {"name", "text", "base64"}, where);
    ReplayDataFile entry;
    entry.name = String(Member(file, "name", where), where + ".name");
    CheckFileName(entry.name, where + ".name");
    // Restoring a second file of the same name would write over the first.
    if (!names.insert(entry.name).second) Fail(where + ".name", QuoteInput(entry.name) + " is given twice");
    entry.bytes = Bytes(file, "text", "base64", where, kMaxReadBytes);
    replay.data.push_back(std::move(entry));
  }

  const json& frames = Member(root, "frames", "the file");
  if (!frames.is_array()) Fail("frames", "must be a list of [seconds, count]");
  std::int64_t total = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::string where = "frames[" + std::to_string(i) + "]";
    const json& run = frames[i];
    if (!run.is_array() || run.size() != 2) Fail(where, "must be [seconds, count]");
    const double seconds = Number(run[0], 0, kMaxReplayFrameSeconds, where + "[0]");
    const std::int64_t count = Whole(run[1], 1, kMaxReplayFrames, where + "[1]");
    // The total never exceeds the cap, so the subtraction cannot go below zero and the sum is
    // tested before it is made. With a cap of 100 and 90 frames so far, a run of 11 fails because
    // 11 > 10.
    if (count > kMaxReplayFrames - total) Fail("frames", "more than " + std::to_string(kMaxReplayFrames) + " frames");
    total += count;
    replay.frames.emplace_back(seconds, count);
  }

  const json& events = Member(root, "events", "the file");
  if (!events.is_array()) Fail("events", "must be a list");
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string where = "events[" + std::to_string(i) + "]";
    ReplayEvent event = EventOf(events[i], where);
    // An event may carry the total itself: after 3 frames (0, 1 and 2), frame 3 marks input that
    // came when the last one was already recorded.
    if (event.frame > total) {
      Fail(where + ".frame", std::to_string(event.frame) + " is after the last frame (" + std::to_string(total) + ")");
    }
    // Equal frames are fine, and such events keep the order they have in the list.
    if (!replay.events.empty() && event.frame < replay.events.back().frame) {
      Fail(where + ".frame", "out of order: frame " + std::to_string(event.frame) + " comes after an event of frame " +
                                 std::to_string(replay.events.back().frame));
    }
    replay.events.push_back(std::move(event));
  }

  // A missing or null dump is accepted, as ReplayText writes null until Finish has supplied one.
  if (root.contains("finalDump") && !root["finalDump"].is_null()) {
    const std::string dump = String(root["finalDump"], "finalDump", kMaxReadBytes);
    // With exceptions off, broken JSON gives a discarded value. That is no object either, so one
    // test covers both. The text is kept unchanged, so FirstDifference can compare it byte for
    // byte.
    const json parsedDump = json::parse(dump, nullptr, false);
    if (!parsedDump.is_object()) Fail("finalDump", "is not a dump (one JSON object)");
    replay.finalDump = dump;
  }
  return replay;
}

std::string Indented(const std::string& dump) {
  const json parsed = json::parse(dump, nullptr, false);
  // Text that does not parse is passed on unchanged, so it can still be compared line by line.
  return parsed.is_discarded() ? dump : parsed.dump(2);
}

}  // namespace

// Adds up the lengths of the runs, not their number: runs of 3 and 1 make 4 frames.
std::int64_t Replay::FrameCount() const {
  std::int64_t total = 0;
  for (const auto& run : frames) total += run.second;
  return total;
}

// Builds the whole document in memory, then lays out the top level by hand because dump() would
// put either everything on one line or each number on its own. Keys come out in alphabetical
// order, from "clock" to "version".
std::string ReplayText(const Replay& replay) {
  json root = json::object();
  root["format"] = kReplayFormat;
  root["version"] = kReplayVersion;
  root["gameVersion"] = replay.gameVersion;
  root["options"] = ArgumentsOf(replay.options);
  root["clock"] = replay.clock;
  root["systemLanguage"] = replay.systemLanguage;
  json data = json::array();
  for (const ReplayDataFile& file : replay.data) {
    json entry = {{"name", file.name}};
    if (IsUtf8(file.bytes)) {
      entry["text"] = file.bytes;
    } else {
      entry["base64"] = ToBase64(file.bytes);
    }
    data.push_back(std::move(entry));
  }
  root["data"] = std::move(data);
  json frames = json::array();
  // The seconds are written with enough digits to read back as the same double, so a replayed step
  // has exactly the recorded length.
  for (const auto& [seconds, count] : replay.frames) frames.push_back(json::array({seconds, count}));
  root["frames"] = std::move(frames);
  json events = json::array();
  for (const ReplayEvent& e : replay.events) events.push_back(EventJson(e));
  root["events"] = std::move(events);
  root["finalDump"] = replay.finalDump ? json(*replay.finalDump) : json(nullptr);
  // One event a line: a long session stays readable and a bug report's diff small.
  std::string text = "{\n";
  bool first = true;
  for (const auto& [key, value] : root.items()) {
    if (!first) text += ",\n";
    first = false;
    text += "  " + json(key).dump() + ": ";
    // An empty list takes the other branch and is written as [].
    if ((key == "events" || key == "frames" || key == "data") && !value.empty()) {
      text += "[\n";
      for (std::size_t i = 0; i < value.size(); ++i) {
        // By default dump() throws on bytes that are not UTF-8. Typed text and data files are
        // already in base64 by then; in other strings, such as a command, a bad byte is replaced
        // so that it does not cost the whole recording.
        text += "    " + value[i].dump(-1, ' ', false, json::error_handler_t::replace);
        text += i + 1 < value.size() ? ",\n" : "\n";
      }
      text += "  ]";
    } else {
      text += value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
  }
  text += "\n}\n";
  return text;
}

// Syntax and content are tried separately so that a file cut short gets its own message. `error`
// may be null, and on success it is left untouched.
std::optional<Replay> ParseReplay(std::string_view text, std::string* error) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    if (error) *error = std::string("not JSON (cut short, or not a replay file): ") + e.what();
    return std::nullopt;
  }
  try {
    return ReplayOf(root);
  } catch (const Bad& bad) {
    if (error) *error = bad.message;
  } catch (const json::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

std::optional<Replay> ReadReplay(const std::string& path, std::string* error) {
  std::string problem;
  // The size cap applies before parsing, so a huge file is never turned into a tree.
  const std::optional<std::string> text = ReadTextFile(path, &problem, kMaxReplayBytes);
  if (!text) {
    if (error) *error = "cannot read the replay file: " + problem;
    return std::nullopt;
  }
  std::optional<Replay> replay = ParseReplay(*text, &problem);
  if (!replay && error) *error = "replay file " + QuoteInput(path) + ": " + problem;
  return replay;
}

// Returns an empty string on success and the problem otherwise. Entries are appended to `files`,
// and a failure while reading leaves those already added. Only regular files directly in the
// folder are taken, not the contents of its subfolders.
std::string CaptureDataFolder(const std::string& folder, std::vector<ReplayDataFile>& files) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> paths;
  // Both the constructor and increment report through `ec` instead of throwing. An error ends the
  // loop just as the end of the folder does, so `ec` has to be looked at afterwards; a folder that
  // does not exist ends up there too.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The temporary files of interrupted writes are no part of the save.
    if (name.starts_with(".") && name.find(".tmp-") != std::string::npos) continue;
    if (it->is_regular_file(ec)) paths.push_back(it->path());
  }
  if (ec) return "cannot list the data folder " + QuoteInput(folder) + ": " + ec.message();
  // A directory is listed in no fixed order; sorting makes the same folder give the same replay.
  std::sort(paths.begin(), paths.end());
  // The same cap as in ReplayOf, tested before any file is read, so a folder too full to be read
  // back is refused at the start.
  if (paths.size() > kMaxReplayDataFiles) {
    return "the data folder " + QuoteInput(folder) + " holds more than " + std::to_string(kMaxReplayDataFiles) +
           " files";
  }
  for (const fs::path& path : paths) {
    std::string problem;
    std::optional<std::string> bytes = ReadTextFile(path.string(), &problem);
    if (!bytes) return problem;
    files.push_back({path.filename().string(), std::move(*bytes)});
  }
  return {};
}

// Returns an empty string on success and the problem otherwise. A failure part of the way leaves
// the files written so far in the folder.
std::string RestoreDataFolder(const std::vector<ReplayDataFile>& files, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Must come before the first write. A folder that does not exist passes and is created next.
  if (fs::exists(folder, ec) && !fs::is_empty(folder, ec)) {
    return "the data folder " + QuoteInput(folder) +
           " is not empty: a replay starts from the save it holds and would write over the one there (give an empty "
           "or new folder, or none for a temporary one)";
  }
  std::string error;
  if (!EnsureDirectory(folder, &error)) return error;
  for (const ReplayDataFile& file : files) {
    if (!WriteFileAtomic((fs::path(folder) / file.name).string(), file.bytes, &error)) return error;
  }
  return {};
}

std::string FirstDifference(const std::string& recorded, const std::string& replayed) {
  if (recorded == replayed) return {};
  std::istringstream a(Indented(recorded));
  std::istringstream b(Indented(replayed));
  std::string lineA;
  std::string lineB;
  for (int number = 1;; ++number) {
    // Both streams are read on every turn before anything is decided, which keeps them on the same
    // line. If one ends first, its side is shown as "(nothing)".
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) break;
    if (moreA && moreB && lineA == lineB) continue;
    return "line " + std::to_string(number) + " of the indented dump: recorded " +
           (moreA ? QuoteInput(lineA) : std::string("(nothing)")) + ", replayed " +
           (moreB ? QuoteInput(lineB) : std::string("(nothing)"));
  }
  return "the dumps differ in their spacing only";
}

// Hands a recorded event to the queue function of its kind, reading the same fields InputOf fills.
// A new kind needs a case here, in EventJson and in InputOf.
void QueueRecordedInput(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Key: Input::QueueKey(event.key, event.down); return;
    case InputEvent::Kind::PointerButton: Input::QueuePointer(event.down, event.position); return;
    case InputEvent::Kind::PointerMove: Input::QueuePointerMove(event.position); return;
    case InputEvent::Kind::Text: Input::QueueText(event.text); return;
    case InputEvent::Kind::Focus: Input::QueueFocus(event.down); return;
    case InputEvent::Kind::PadButton: Input::QueueGamepadButton(event.button, event.down); return;
    case InputEvent::Kind::PadStick: Input::QueueGamepadStick(event.position); return;
    case InputEvent::Kind::PadDevice: Input::QueueGamepadDevice(event.down); return;
  }
}

// ---- recording ----

ReplayRecorder::ReplayRecorder(std::string path, Replay start) : path_(std::move(path)), replay_(std::move(start)) {}

// Writing before the first frame shows at once whether the path can be written, and leaves a file
// with no frames or dump if the session ends early.
std::string ReplayRecorder::Begin() { return Write(); }

// Closes a frame, so the input that belongs to it must be reported before this call. Steps of
// 0.02, 0.02 and 0.05 become the runs [0.02, 2] and [0.05, 1].
void ReplayRecorder::Frame(double seconds) {
  auto& frames = replay_.frames;
  // Exact comparison is meant: merging steps that are merely close would change the length of a
  // replayed frame.
  if (!frames.empty() && frames.back().first == seconds) {
    ++frames.back().second;
  } else {
    frames.emplace_back(seconds, 1);
  }
  ++frames_;
  changed_ = true;
}

void ReplayRecorder::Event(const InputEvent& event) {
  if (paused_) return;
  // `frames_` counts the frames already closed, which is also the zero-based number of the one
  // under way. Before the first call to Frame it is 0.
  replay_.events.push_back({frames_, event, {}});
  changed_ = true;
}

// Stamped like an input event, but recorded even while `paused_` is set.
void ReplayRecorder::Command(std::string_view line) {
  replay_.events.push_back({frames_, std::nullopt, std::string(line)});
  changed_ = true;
}

void ReplayRecorder::WriteIfDue() {
  // At most about one write a second, because each one builds and saves the entire session again,
  // not just what was added.
  if (!changed_ || SteadySeconds() - lastWrite_ < 1.0) return;
  (void)Write();  // a failed write is tried again a second later; the last one reports
}

// Writes at once, without waiting for the interval, and hands any error to the caller.
std::string ReplayRecorder::Finish(std::string finalDump) {
  replay_.finalDump = std::move(finalDump);
  return Write();
}

std::string ReplayRecorder::Write() {
  std::string error;
  lastWrite_ = SteadySeconds();
  changed_ = false;
  // The file is replaced as a whole, so a session that breaks off leaves the last complete
  // recording on disk and not half of a newer one.
  if (!WriteFileAtomic(path_, ReplayText(replay_), &error)) return "cannot write the replay file: " + error;
  return {};
}

}  // namespace hb::app
