#pragma once
// A named change to one player statistic and the ways modifiers combine.
#include <cstdint>
#include <string>

namespace hb {

enum class ModifierType : int32_t {
  Base = 0,        // added to the base value before multiplication
  Additive = 1,    // added to the result after multiplication
  Multiplier = 2,  // multiplies the (base + Base modifiers) sum
};

// A small value record, copied whenever it is passed or stored. `name` is its key inside one statistic;
// `source` says who added it, so that all modifiers of one origin can be removed at once.
struct Modifier {
  std::string name;
  std::string source;
  ModifierType modifierType;
  float value;

  Modifier(std::string name_, std::string source_, ModifierType modifierType_, float value_)
      : name(std::move(name_)), source(std::move(source_)), modifierType(modifierType_), value(value_) {}
};

}  // namespace hb
