#pragma once
// Passes over a crowd of heap objects (the enemies, their bodies and colliders, their animation routines) read a
// few cache lines of each object and little else, so they wait on memory, one object after the other. Asking for
// the lines of an object a few places ahead lets those loads overlap with the work on the current one.
//
// A prefetch is only a hint: it never faults, not even on a null or stale address, and changes nothing the
// program computes.
#include <cstddef>
#include <cstdint>

namespace hb {

// How far ahead a pass asks for its own records; what a record points to is asked for half as far ahead, once the
// record itself has had time to arrive.
inline constexpr std::size_t kPrefetchAhead = 16;
inline constexpr std::size_t kPrefetchPointeesAhead = kPrefetchAhead / 2;
inline constexpr std::size_t kCacheLine = 64;

// Starts loading one cache line. The compiler sees a prefetch as free of effects, so a helper made only of
// prefetches counts as a pure function whose call may be dropped; the instruction written out keeps every one.
inline void PrefetchLine(std::uintptr_t line) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 (%0)" : : "r"(line));
#else
  __builtin_prefetch(reinterpret_cast<const void*>(line));
#endif
}

// Starts loading every cache line of the `bytes` at `p`.
inline void Prefetch(const void* p, std::size_t bytes = 1) {
  constexpr std::uintptr_t kLine = kCacheLine;
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(p) & ~(kLine - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(p) + bytes;
  for (std::uintptr_t line = first; line < end; line += kLine) PrefetchLine(line);
}

}  // namespace hb
