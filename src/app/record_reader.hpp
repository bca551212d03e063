#pragma once
// Reads the game's data records from JSON with strict types, naming the file and the JSON path of
// anything that is missing or of the wrong kind.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/record_ranges.hpp"
#include "platform/math.hpp"

namespace hb::app {

// One problem in one data file: "data/records/levels.json: LevelSO[0].LevelVictoryTime: expected a number".
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& path, const std::string& problem)
      : std::runtime_error(file + ": " + path + ": " + problem) {}
};

// A view of one JSON value inside a file, knowing where it is.
class RecordReader {
 public:
  RecordReader(const nlohmann::json& value, std::string file, std::string path)
      : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

  // Loads and parses a whole file; a file that cannot be read or parsed is a ContentError.
  static nlohmann::json ParseFile(const std::string& path, const std::string& shownName);

  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  const nlohmann::json& json() const { return *value_; }

  bool Has(const std::string& key) const;
  RecordReader Field(const std::string& key) const;  // must exist
  RecordReader Index(std::size_t i) const;

  // Numbers in their range (app/record_ranges.hpp): a value outside it, or one its type cannot hold, is refused
  // with "must be between MIN and MAX, got VALUE".
  float Float(const std::string& key, limits::NumberRange range) const;
  int Int(const std::string& key, limits::WholeRange range) const;
  Vector2 Vec2(const std::string& key, limits::NumberRange range) const;
  Vector2Int Vec2Int(const std::string& key, limits::WholeRange range) const;
  // This value itself (an element of a list) as a number in range.
  float AsFloat(limits::NumberRange range) const;
  bool Bool(const std::string& key) const;
  std::string String(const std::string& key) const;

  // The elements of an array field, each a reader: at least `minCount` (an empty list "must not be empty", a
  // shorter one "needs at least N") and at most `maxCount` of them.
  std::vector<RecordReader> Array(const std::string& key, std::size_t minCount, std::size_t maxCount) const;
  // The members of an object value, in key order; more than `maxCount` is refused.
  std::vector<std::pair<std::string, RecordReader>> Members(std::size_t maxCount = limits::kMaxNamedRecords) const;

  [[noreturn]] void Fail(const std::string& problem) const;
  [[noreturn]] void FailAt(const std::string& key, const std::string& problem) const;

 private:
  const nlohmann::json& Require(const std::string& key, nlohmann::json::value_t kind, const char* what) const;
  std::string Child(const std::string& key) const;
  // `v` (a number) checked against `range`, reported at `where`.
  double InRange(const nlohmann::json& v, limits::NumberRange range, const std::string& where) const;
  long long InRange(const nlohmann::json& v, limits::WholeRange range, const std::string& where) const;
  // The list of two numbers (or whole numbers) at `key`.
  const nlohmann::json& Pair(const std::string& key, bool whole) const;

  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

}  // namespace hb::app
