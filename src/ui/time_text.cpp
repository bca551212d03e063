#include "ui/time_text.hpp"

#include <cmath>
#include <limits>

namespace hb {

std::string TimeText(float seconds) {
  // Cut toward zero to whole seconds. NaN fails the comparison and reads as zero; huge values are clamped
  // first so that the cut is defined.
  int whole = 0;
  if (seconds > 0.0f) {
    constexpr float kLargest = static_cast<float>(std::numeric_limits<int>::max() / 2);
    whole = static_cast<int>(std::fmin(seconds, kLargest));
  }
  const int minutes = whole / 60;
  const int rest = whole % 60;
  std::string text = whole < 600 ? "0" : "";
  text += std::to_string(minutes);
  text += rest < 10 ? ":0" : ":";
  text += std::to_string(rest);
  return text;
}

}  // namespace hb
