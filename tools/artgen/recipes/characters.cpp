/*
 * Gives each action its frame count and its word in sprite names, which the atlas builders combine
 * into sequences.
 */
#include "recipes/characters.hpp"

#include <stdexcept>

namespace hb::art {

int FrameCount(Action action) {
  switch (action) {
    case Action::Idle:
      return 4;
    case Action::Movement:
    case Action::Attack:
    case Action::Death:
      return 6;
    case Action::Damaged:
      return 3;
  }
  // Reached only by a value outside the enum, such as a bad cast; a new action needs a case in
  // both switches.
  throw std::invalid_argument("unknown action");
}

std::string ActionName(Action action) {
  switch (action) {
    case Action::Idle:
      return "idle";
    case Action::Movement:
      return "movement";
    case Action::Attack:
      return "attack";
    case Action::Damaged:
      return "damaged";
    case Action::Death:
      return "death";
  }
  throw std::invalid_argument("unknown action");
}

}  // namespace hb::art
