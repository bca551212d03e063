#pragma once
// A player statistic: a fixed base value and any number of named modifiers, combined as
//   (baseValue + sum of Base) * product of Multiplier + sum of Additive
// in single precision. The result is cached until the next change of the modifier set.
#include <functional>
#include <map>
#include <string>

#include "player/modifier.hpp"
#include "player/whole_numbers.hpp"

namespace hb {

class FloatPlayerStatistic {
 public:
  FloatPlayerStatistic(std::string name_, float baseValue_);
  FloatPlayerStatistic(const FloatPlayerStatistic&) = delete;
  FloatPlayerStatistic& operator=(const FloatPlayerStatistic&) = delete;

  const std::string name;
  const float baseValue;

  // The current modifiers, keyed by each modifier's name. Read here; replace the whole set with the setter,
  // which counts as a change (marks the value dirty and calls `onStatisticModified`).
  const std::map<std::string, Modifier>& Modifiers() const { return modifiers_; }
  void Modifiers(std::map<std::string, Modifier> modifiers);

  // Called after every change of the modifier set, once the value is marked dirty (so it may read the new value).
  // A single slot: assign it, or chain onto what is there.
  std::function<void()> onStatisticModified;

  // The largest value a statistic takes, either way.
  static constexpr float kLimit = 1e9f;

  // The current value; recomputed only after a change, and held inside +-kLimit.
  float GetValue() const;
  operator float() const { return GetValue(); }  // NOLINT: reads like the number it stands for
  // Truncated toward zero (2.9 -> 2, -2.9 -> -2), held inside the int's range (NaN gives 0).
  explicit operator int() const { return ClampToInt(GetValue()); }

  // Inserts the modifier, or replaces the one of the same name whatever its source, kind or value.
  void AddModifier(Modifier mod);
  // Removes the modifier of that name; does nothing (and notifies nobody) when there is none.
  void RemoveModifier(const std::string& modifierName);
  // Removes every modifier whose source equals `source` exactly; notifies once if any was removed.
  void RemoveModifiers(const std::string& source);

  // "<name> at (<base> + <Base sum>) * <Multiplier product> + <Additive sum>", computed afresh (debug output).
  std::string ToString() const;

  // True when the next read recomputes the value.
  bool IsDirty() const { return isDirty; }

 private:
  void Changed();

  std::map<std::string, Modifier> modifiers_;
  mutable bool isDirty = true;
  mutable float value = 0.0f;
};

// A float as C#'s float.ToString() writes it: the shortest text that reads back as the same float, fixed-point
// for decimal exponents -5 < e < 7, otherwise "d.dddE+XX" ("1E+07", "1.5E-05").
std::string FormatGeneralFloat(float number);

}  // namespace hb
