/*
 * Ends in one of three ways: the parser's exit code when it yields no options, making a password
 * hash, or running the game.
 */
#include <iostream>

#include "app/command_line.hpp"
#include "app/developer_password.hpp"
#include "app/game_app.hpp"

int main(int argc, char** argv) {
  const hb::app::ParseResult parsed = hb::app::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  if (parsed.options->makePasswordHash) return hb::app::MakePasswordHash(std::cin, std::cout, std::cerr);
  return hb::app::RunGame(*parsed.options, argc > 0 ? argv[0] : "hordebreak");
}
