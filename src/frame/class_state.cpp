#include "frame/class_state.hpp"

#include <algorithm>

namespace hb {
namespace {

struct Entry {
  std::string className;
  ClassState::ResetFunction reset = nullptr;
};

// Filled during static initialisation, so it is built on first use.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// The entries in class-name order (registrations come in link order).
const std::vector<Entry>& Sorted() {
  std::vector<Entry>& entries = Entries();
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.className < b.className; });
  return entries;
}

}  // namespace

ClassState::Registration::Registration(const char* className, ResetFunction reset) {
  if (reset) Entries().push_back({className, reset});
}

void ClassState::ResetAll() {
  for (const Entry& entry : Sorted()) entry.reset();
}

std::vector<std::string> ClassState::Classes() {
  std::vector<std::string> names;
  for (const Entry& entry : Sorted()) names.push_back(entry.className);
  return names;
}

}  // namespace hb
