#include "player/float_player_statistic.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

namespace hb {
namespace {

struct Terms {
  float baseSum;
  float product = 1.0f;
  float additiveSum = 0.0f;
};

// Visits every modifier once, in the map's order; the base sum starts at `baseStart`.
Terms Accumulate(float baseStart, const std::map<std::string, Modifier>& modifiers) {
  Terms t{baseStart};
  for (const auto& [key, mod] : modifiers) {
    switch (mod.modifierType) {
      case ModifierType::Base: t.baseSum += mod.value; break;
      case ModifierType::Additive: t.additiveSum += mod.value; break;
      case ModifierType::Multiplier: t.product *= mod.value; break;
      default: break;  // any other kind value is skipped
    }
  }
  return t;
}

}  // namespace

FloatPlayerStatistic::FloatPlayerStatistic(std::string name_, float baseValue_)
    : name(std::move(name_)), baseValue(baseValue_) {}

void FloatPlayerStatistic::Modifiers(std::map<std::string, Modifier> modifiers) {
  modifiers_ = std::move(modifiers);
  Changed();
}

float FloatPlayerStatistic::GetValue() const {
  if (!isDirty) return value;
  const Terms t = Accumulate(baseValue, modifiers_);
  // A separate single-precision multiplication, then the addition: the volatile store keeps the compiler from
  // fusing them into one multiply-add (and drops any excess precision).
  volatile float scaled = t.product * t.baseSum;
  value = t.additiveSum + scaled;
  // Many skills multiplying one statistic could leave the float's range; what the hero does with it must stay
  // finite (a speed, a radius, a health), so the value is held inside +-kLimit and a product of 0 and an
  // infinity counts as 0.
  if (std::isnan(value)) value = 0.0f;
  value = std::clamp(value, -kLimit, kLimit);
  isDirty = false;
  return value;
}

void FloatPlayerStatistic::AddModifier(Modifier mod) {
  std::string key = mod.name;
  modifiers_.insert_or_assign(std::move(key), std::move(mod));
  Changed();
}

void FloatPlayerStatistic::RemoveModifier(const std::string& modifierName) {
  if (modifiers_.erase(modifierName) == 0) return;
  Changed();
}

void FloatPlayerStatistic::RemoveModifiers(const std::string& source) {
  const std::size_t removed = std::erase_if(modifiers_, [&](const auto& entry) { return entry.second.source == source; });
  if (removed == 0) return;
  Changed();
}

std::string FloatPlayerStatistic::ToString() const {
  const Terms t = Accumulate(0.0f, modifiers_);  // the Base modifiers alone
  return name + " at (" + FormatGeneralFloat(baseValue) + " + " + FormatGeneralFloat(t.baseSum) + ") * " +
         FormatGeneralFloat(t.product) + " + " + FormatGeneralFloat(t.additiveSum);
}

void FloatPlayerStatistic::Changed() {
  isDirty = true;
  if (onStatisticModified) {
    // A copy, so a callback that reassigns the slot does not destroy itself while it runs.
    const std::function<void()> callback = onStatisticModified;
    callback();
  }
}

std::string FormatGeneralFloat(float number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";

  // Shortest round-trip digits in scientific form: "-d.ddde+XX".
  char buf[64];
  const std::to_chars_result r = std::to_chars(std::begin(buf), std::end(buf), number, std::chars_format::scientific);
  if (r.ec != std::errc()) return "NaN";
  const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t ePos = text.find('e');
  const bool negative = text.front() == '-';
  std::string digits;
  for (char c : text.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0))) {
    if (c != '.') digits.push_back(c);
  }
  int exponent = 0;
  const std::string_view expText = text.substr(ePos + 1);
  std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);

  std::string out = negative ? "-" : "";
  const int count = static_cast<int>(digits.size());
  if (exponent >= 7 || exponent < -4) {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent >= 0) {
    const int intDigits = exponent + 1;
    if (count <= intDigits) {
      out += digits;
      out.append(static_cast<std::size_t>(intDigits - count), '0');
    } else {
      out.append(digits, 0, static_cast<std::size_t>(intDigits));
      out += '.';
      out.append(digits, static_cast<std::size_t>(intDigits));
    }
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  }
  return out;
}

}  // namespace hb
