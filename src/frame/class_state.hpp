#pragma once
// Class-wide game state: the static members the controllers keep (counters, statistics, flags, the controller in
// use) outlive every scene and every engine. Each class that keeps some has one reset, registered beside its
// statics:
//
//   static void ResetStatics();
//   inline static const ClassState::Registration classStateReset{"LevelController", &ResetStatics};
//
// and ClassState::ResetAll() puts every registered class back as a fresh process has it. The registration is made
// where the class is declared, so a class cannot be seen without its reset being known, and this low place names
// no class. A game runs once per process and never needs the call; every test starts with it.
#include <string>
#include <vector>

namespace hb {

class ClassState {
 public:
  using ResetFunction = void (*)();

  // Made once per class, at static initialisation (an inline static member is initialised once per program).
  class Registration {
   public:
    Registration(const char* className, ResetFunction reset);
  };

  // Runs every registered reset, in the order of the class names, so the order never depends on the link.
  // A reset puts back only its own class's members, so the order does not matter either.
  static void ResetAll();

  // The registered classes, in the order ResetAll visits them.
  static std::vector<std::string> Classes();
};

}  // namespace hb
