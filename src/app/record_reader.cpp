/*
 * Walks a parsed JSON tree through small views, each holding a pointer to one value, the shown
 * file name and the path from the root, so that a refused value can say where it stands. Field,
 * Index, Array and Members go one step deeper and extend the path; the getters that take a key
 * pass through Require for presence and kind, and the numeric ones then through InRange. A problem
 * is thrown as a ContentError, so the first one ends the reading. The views own no JSON: the tree
 * that ParseFile returns must outlive them.
 */
#include "app/record_reader.hpp"

#include <cmath>
#include <limits>
#include <iomanip>
#include <sstream>

#include "platform/file_io.hpp"

namespace hb::app {
namespace {

const char* KindName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "something else";
  }
}

// A bound as people write it: 0.01, 100, 1000000.
std::string Bound(double v) {
  // Fifteen digits keep 1000000 from turning into 1e+06, as the default six would, and still print
  // 0.1 without the noise of its binary form.
  std::ostringstream text;
  text << std::setprecision(15) << v;
  return text.str();
}

std::string BetweenProblem(const std::string& min, const std::string& max, const nlohmann::json& got) {
  return "must be between " + min + " and " + max + ", got " + got.dump();
}

}  // namespace

// The file is opened by `path`, while messages carry `shownName`. The tree is returned by value:
// keep it in a variable before building a reader on it, since a reader made from the temporary
// would point at a destroyed value.
nlohmann::json RecordReader::ParseFile(const std::string& path, const std::string& shownName) {
  std::string error;
  const auto text = ReadTextFile(path, &error);
  if (!text) throw ContentError(shownName, "(file)", "cannot be read: " + error);
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, and numbers too large for a double (1e400), which the parser reports as out of range.
    throw ContentError(shownName, "(file)", std::string("is not valid JSON: ") + e.what());
  }
}

// The root has an empty path, so its members get plain names without a leading dot: "LevelSO" from
// the root, "LevelSO[0].LevelVictoryTime" from a reader at "LevelSO[0]".
std::string RecordReader::Child(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void RecordReader::Fail(const std::string& problem) const { throw ContentError(file_, path_, problem); }

void RecordReader::FailAt(const std::string& key, const std::string& problem) const {
  throw ContentError(file_, Child(key), problem);
}

// A member whose value is null counts as present. A value that is no object gives false instead of
// an error.
bool RecordReader::Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

// Returns a reference into the tree, not a copy. The object check comes first because find on a
// list or a number gives end(), which would then be reported as a missing key.
const nlohmann::json& RecordReader::Require(const std::string& key, nlohmann::json::value_t kind,
                                            const char* what) const {
  if (!value_->is_object()) Fail(std::string("expected an object, got ") + KindName(*value_));
  const auto found = value_->find(key);
  if (found == value_->end()) FailAt(key, "is missing");
  const nlohmann::json& v = *found;
  // Two kinds stand for groups. The float kind takes any number, so 5 is accepted as well as 5.0.
  // The integer kind takes signed and unsigned values, because the parser stores 5 as unsigned and
  // -5 as signed, and comparing the exact type would refuse one of them; 5.0 is no whole number
  // here.
  const bool numberWanted = kind == nlohmann::json::value_t::number_float;
  const bool intWanted = kind == nlohmann::json::value_t::number_integer;
  const bool ok = numberWanted ? v.is_number()
                  : intWanted  ? v.is_number_integer()
                               : v.type() == kind;
  if (!ok) FailAt(key, std::string("expected ") + what + ", got " + KindName(v));
  return v;
}

// Unlike the typed getters this puts no demand on the kind, so a null member comes back as a
// reader too.
RecordReader RecordReader::Field(const std::string& key) const {
  if (!value_->is_object()) Fail(std::string("expected an object, got ") + KindName(*value_));
  const auto found = value_->find(key);
  if (found == value_->end()) FailAt(key, "is missing");
  return RecordReader(*found, file_, Child(key));
}

// `i` must be below the list's size: at() answers a bad index with the JSON library's own
// exception, not with a ContentError.
RecordReader RecordReader::Index(std::size_t i) const {
  return RecordReader(value_->at(i), file_, path_ + "[" + std::to_string(i) + "]");
}

// The check runs on the double, before the callers narrow it to float. A bound of 0.01 therefore
// accepts 0.01 as written, although the nearest float lies a hair below it.
double RecordReader::InRange(const nlohmann::json& v, limits::NumberRange range, const std::string& where) const {
  const double n = v.get<double>();
  // Written so that a NaN fails too.
  if (!(n >= range.min && n <= range.max)) {
    throw ContentError(file_, where, BetweenProblem(Bound(range.min), Bound(range.max), v));
  }
  return n;
}

long long RecordReader::InRange(const nlohmann::json& v, limits::WholeRange range, const std::string& where) const {
  // Unsigned JSON integers above the largest long long must not wrap into negative numbers.
  const bool fits = v.is_number_unsigned()
                        ? v.get<unsigned long long>() <= static_cast<unsigned long long>(range.max) && range.max >= 0
                        : v.get<long long>() >= range.min && v.get<long long>() <= range.max;
  if (!fits) throw ContentError(file_, where, BetweenProblem(std::to_string(range.min), std::to_string(range.max), v));
  return v.get<long long>();
}

const nlohmann::json& RecordReader::Pair(const std::string& key, bool whole) const {
  const char* what = whole ? "a list of two whole numbers" : "a list of two numbers";
  const nlohmann::json& v = Require(key, nlohmann::json::value_t::array, what);
  const auto ok = [whole](const nlohmann::json& n) { return whole ? n.is_number_integer() : n.is_number(); };
  // The size is tested first, since indexing a const list past its end is undefined.
  if (v.size() != 2 || !ok(v[0]) || !ok(v[1])) FailAt(key, std::string("expected ") + what);
  return v;
}

float RecordReader::Float(const std::string& key, limits::NumberRange range) const {
  return static_cast<float>(InRange(Require(key, nlohmann::json::value_t::number_float, "a number"), range, Child(key)));
}

int RecordReader::Int(const std::string& key, limits::WholeRange range) const {
  const nlohmann::json& v = Require(key, nlohmann::json::value_t::number_integer, "a whole number");
  // The cast loses nothing as long as the range itself fits an int; the widest one in
  // record_ranges.hpp ends at 2147483647.
  return static_cast<int>(InRange(v, range, Child(key)));
}

float RecordReader::AsFloat(limits::NumberRange range) const {
  // Require looks values up by key, so the kind of this value is tested here; without the test a
  // string would end in the library's exception, which names no file.
  if (!value_->is_number()) Fail("expected a number");
  return static_cast<float>(InRange(*value_, range, path_));
}

bool RecordReader::Bool(const std::string& key) const {
  return Require(key, nlohmann::json::value_t::boolean, "true or false").get<bool>();
}

std::string RecordReader::String(const std::string& key) const {
  return Require(key, nlohmann::json::value_t::string, "a string").get<std::string>();
}

Vector2 RecordReader::Vec2(const std::string& key, limits::NumberRange range) const {
  const nlohmann::json& v = Pair(key, false);
  return {static_cast<float>(InRange(v[0], range, Child(key) + "[0]")),
          static_cast<float>(InRange(v[1], range, Child(key) + "[1]"))};
}

Vector2Int RecordReader::Vec2Int(const std::string& key, limits::WholeRange range) const {
  const nlohmann::json& v = Pair(key, true);
  return {static_cast<int32_t>(InRange(v[0], range, Child(key) + "[0]")),
          static_cast<int32_t>(InRange(v[1], range, Child(key) + "[1]"))};
}

std::vector<RecordReader> RecordReader::Array(const std::string& key, std::size_t minCount, std::size_t maxCount) const {
  const nlohmann::json& v = Require(key, nlohmann::json::value_t::array, "a list");
  // An empty list gets its own message before the general one. With a minimum of 9, no entries
  // give "must not be empty" and 8 give "needs at least 9 entries"; with a minimum of 0 an empty
  // list passes both tests.
  if (minCount > 0 && v.empty()) FailAt(key, "must not be empty");
  if (v.size() < minCount) FailAt(key, "needs at least " + std::to_string(minCount) + " entries");
  if (v.size() > maxCount) {
    FailAt(key, "has " + std::to_string(v.size()) + " entries, more than " + std::to_string(maxCount));
  }
  std::vector<RecordReader> items;
  for (std::size_t i = 0; i < v.size(); ++i) items.emplace_back(v[i], file_, Child(key) + "[" + std::to_string(i) + "]");
  return items;
}

std::vector<std::pair<std::string, RecordReader>> RecordReader::Members(std::size_t maxCount) const {
  if (!value_->is_object()) Fail(std::string("expected an object, got ") + KindName(*value_));
  // The cap is tested before any reader is built, as each one copies the file name and a path of
  // its own.
  if (value_->size() > maxCount) {
    Fail("has " + std::to_string(value_->size()) + " entries, more than " + std::to_string(maxCount));
  }
  std::vector<std::pair<std::string, RecordReader>> members;
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    members.emplace_back(it.key(), RecordReader(it.value(), file_, Child(it.key())));
  }
  return members;
}

}  // namespace hb::app
