#include "app/record_reader.hpp"

#include <cmath>
#include <limits>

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

}  // namespace

nlohmann::json RecordReader::ParseFile(const std::string& path, const std::string& shownName) {
  std::string error;
  const auto text = ReadTextFile(path, &error);
  if (!text) throw ContentError(shownName, "(file)", "cannot be read: " + error);
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(shownName, "(file)", std::string("is not valid JSON: ") + e.what());
  }
}

std::string RecordReader::Child(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void RecordReader::Fail(const std::string& problem) const { throw ContentError(file_, path_, problem); }

void RecordReader::FailAt(const std::string& key, const std::string& problem) const {
  throw ContentError(file_, Child(key), problem);
}

bool RecordReader::Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

const nlohmann::json& RecordReader::Require(const std::string& key, nlohmann::json::value_t kind,
                                            const char* what) const {
  if (!value_->is_object()) Fail(std::string("expected an object, got ") + KindName(*value_));
  const auto found = value_->find(key);
  if (found == value_->end()) FailAt(key, "is missing");
  const nlohmann::json& v = *found;
  const bool numberWanted = kind == nlohmann::json::value_t::number_float;
  const bool intWanted = kind == nlohmann::json::value_t::number_integer;
  const bool ok = numberWanted ? v.is_number()
                  : intWanted  ? v.is_number_integer()
                               : v.type() == kind;
  if (!ok) FailAt(key, std::string("expected ") + what + ", got " + KindName(v));
  return v;
}

RecordReader RecordReader::Field(const std::string& key) const {
  if (!value_->is_object()) Fail(std::string("expected an object, got ") + KindName(*value_));
  const auto found = value_->find(key);
  if (found == value_->end()) FailAt(key, "is missing");
  return RecordReader(*found, file_, Child(key));
}

RecordReader RecordReader::Index(std::size_t i) const {
  return RecordReader(value_->at(i), file_, path_ + "[" + std::to_string(i) + "]");
}

float RecordReader::InFloatRange(const std::string& key, double v) const {
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) FailAt(key, "is out of range");
  return static_cast<float>(v);
}

const nlohmann::json& RecordReader::NumberPair(const std::string& key) const {
  const nlohmann::json& v = Require(key, nlohmann::json::value_t::array, "a list of two numbers");
  if (v.size() != 2 || !v[0].is_number() || !v[1].is_number()) FailAt(key, "expected a list of two numbers");
  return v;
}

float RecordReader::Float(const std::string& key) const {
  return InFloatRange(key, Require(key, nlohmann::json::value_t::number_float, "a number").get<double>());
}

int RecordReader::Int(const std::string& key) const {
  const nlohmann::json& v = Require(key, nlohmann::json::value_t::number_integer, "a whole number");
  const auto n = v.get<long long>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) FailAt(key, "is out of range");
  return static_cast<int>(n);
}

bool RecordReader::Bool(const std::string& key) const {
  return Require(key, nlohmann::json::value_t::boolean, "true or false").get<bool>();
}

std::string RecordReader::String(const std::string& key) const {
  return Require(key, nlohmann::json::value_t::string, "a string").get<std::string>();
}

Vector2 RecordReader::Vec2(const std::string& key) const {
  const nlohmann::json& v = NumberPair(key);
  return {v[0].get<float>(), v[1].get<float>()};
}

Vector2Int RecordReader::Vec2Int(const std::string& key) const {
  const nlohmann::json& v = Require(key, nlohmann::json::value_t::array, "a list of two whole numbers");
  if (v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) {
    FailAt(key, "expected a list of two whole numbers");
  }
  return {v[0].get<int32_t>(), v[1].get<int32_t>()};
}

float RecordReader::PositiveFloat(const std::string& key) const {
  const float v = Float(key);
  if (v <= 0) FailAt(key, "must be above 0");
  return v;
}

Vector2 RecordReader::PositiveVec2(const std::string& key) const {
  const nlohmann::json& v = NumberPair(key);
  const Vector2 sides{InFloatRange(key, v[0].get<double>()), InFloatRange(key, v[1].get<double>())};
  if (sides.x <= 0 || sides.y <= 0) FailAt(key, "must be above 0");
  return sides;
}

std::vector<RecordReader> RecordReader::Array(const std::string& key, bool allowEmpty) const {
  const nlohmann::json& v = Require(key, nlohmann::json::value_t::array, "a list");
  if (!allowEmpty && v.empty()) FailAt(key, "must not be empty");
  std::vector<RecordReader> items;
  for (std::size_t i = 0; i < v.size(); ++i) items.emplace_back(v[i], file_, Child(key) + "[" + std::to_string(i) + "]");
  return items;
}

std::vector<std::pair<std::string, RecordReader>> RecordReader::Members() const {
  if (!value_->is_object()) Fail(std::string("expected an object, got ") + KindName(*value_));
  std::vector<std::pair<std::string, RecordReader>> members;
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    members.emplace_back(it.key(), RecordReader(it.value(), file_, Child(it.key())));
  }
  return members;
}

}  // namespace hb::app
