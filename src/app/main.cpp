#include "app/command_line.hpp"
#include "app/game_app.hpp"

int main(int argc, char** argv) {
  const hb::app::ParseResult parsed = hb::app::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  return hb::app::RunGame(*parsed.options, argc > 0 ? argv[0] : "hordebreak");
}
