#pragma once
// Numbers in the state dump are rounded, so that a sum of frame steps reads as the value it stands for and the
// same run prints the same bytes: positions and game values to four places, times to the microsecond.
#include <cmath>

namespace hb::app {

inline double Round4(double v) { return std::round(v * 1e4) / 1e4; }
inline double RoundToMicroseconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

}  // namespace hb::app
