#pragma once
// Starts the game in a window or headless, as the command line asks.
#include "app/command_line.hpp"

namespace hb::app {

int RunGame(const Options& options, const char* executablePath);

}  // namespace hb::app
