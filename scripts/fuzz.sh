#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer with
# float-cast-overflow) and runs each for SECONDS (default 60), one after the other.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# HB_FUZZ_RUNS=N also stops each target after N executions (whichever comes first).
# Each target starts from its corpus in fuzz/corpus/<target> and grows a working copy in
# build/fuzz/corpus/<target>; a crash, leak, sanitizer report or slow input is written to
# build/fuzz/findings/<target>/. Add such a file to fuzz/corpus/<target> and the test suite replays it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2 ;;
esac
"$root/scripts/install-deps.sh" fuzz
dir="$root/build/fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer -fsanitize-coverage-ignorelist=$root/fuzz/coverage_ignore.txt"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHB_FUZZ=ON \
    -DHB_BUILD_TESTS=OFF -DHB_BUILD_BENCH=OFF -DHB_BUILD_TOOLS=OFF \
    -DCMAKE_CXX_FLAGS="$flags" >/dev/null
else
  cmake "$dir" >/dev/null  # picks up targets added since the last configuration
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(sed -n 's/^set(HB_FUZZ_TARGETS \(.*\))$/\1/p' "$root/fuzz/CMakeLists.txt"))
fi
log="$dir/build.log"
if ! cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]/#/fuzz_}" >"$log" 2>&1; then
  grep -vE '^\[ *[0-9]+%\]' "$log" | tail -n 100 >&2
  echo "build failed (full log: $log)" >&2
  exit 1
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
printf '%-14s %14s %10s %s\n' target executions seconds result
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  findings="$dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  run_log="$dir/$target.log"
  # rss_limit: 2 GB; timeout: an input that takes over 10 s is a finding; max_len: big enough for the records.
  if "$dir/fuzz/fuzz_$target" "$corpus" "$root/fuzz/corpus/$target" -max_total_time="$seconds" -runs="${HB_FUZZ_RUNS:--1}" \
      -rss_limit_mb=2048 -timeout=10 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$findings/" -close_fd_mask=1 >"$run_log" 2>&1; then
    result=clean
  else
    result="FINDING (see $findings, $run_log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run_log" | tail -n 1)
  printf '%-14s %14s %10s %s\n' "$target" "${runs:-?}" "$seconds" "$result"
done
exit $status
