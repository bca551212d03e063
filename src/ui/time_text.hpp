#pragma once
// The run times of the end-of-run screens: whole minutes and seconds, "02:05" for 125.9 s. The seconds are cut,
// never rounded up, so a run that ends at 599.9 s still reads 09:59.
#include <string>

namespace hb {

// Minutes with a leading "0" below ten minutes, then ":" and two digits of seconds. Times below zero, and
// values that are no number at all, read as "00:00"; minutes are not wrapped into hours.
std::string TimeText(float seconds);

}  // namespace hb
