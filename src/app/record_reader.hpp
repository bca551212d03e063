#pragma once
// Reads the game's data records from JSON with strict types, naming the file and the JSON path of
// anything that is missing or of the wrong kind.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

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

  float Float(const std::string& key) const;
  int Int(const std::string& key) const;
  bool Bool(const std::string& key) const;
  std::string String(const std::string& key) const;
  Vector2 Vec2(const std::string& key) const;
  Vector2Int Vec2Int(const std::string& key) const;
  // A size or a radius: a number above 0.
  float PositiveFloat(const std::string& key) const;
  // The sides of an area: two numbers, each in range and above 0.
  Vector2 PositiveVec2(const std::string& key) const;

  // The elements of an array field, each a reader; `allowEmpty` false makes an empty list an error.
  std::vector<RecordReader> Array(const std::string& key, bool allowEmpty = true) const;
  // The members of an object value, in key order.
  std::vector<std::pair<std::string, RecordReader>> Members() const;

  [[noreturn]] void Fail(const std::string& problem) const;
  [[noreturn]] void FailAt(const std::string& key, const std::string& problem) const;

 private:
  const nlohmann::json& Require(const std::string& key, nlohmann::json::value_t kind, const char* what) const;
  std::string Child(const std::string& key) const;
  // `v` as a float; a value no float holds is out of range.
  float InFloatRange(const std::string& key, double v) const;
  // The list of two numbers at `key`.
  const nlohmann::json& NumberPair(const std::string& key) const;

  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

}  // namespace hb::app
