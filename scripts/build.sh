#!/usr/bin/env bash
# Configures and builds one flavour of the game: `release` (to play), `asan` (to test, with sanitizers) or
# `asan-opt` (optimised, with sanitizers: for long campaigns such as fuzz/mutate_records.py).
# A second argument builds only that target (the play command builds just the game).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flavour="${1:-release}"
target=()
[ -n "${2:-}" ] && target=(--target "$2")
case "$flavour" in
  release) type=RelWithDebInfo; sanitize=OFF ;;
  asan) type=Debug; sanitize=ON ;;
  asan-opt) type=RelWithDebInfo; sanitize=ON ;;
  *) echo "usage: scripts/build.sh [release|asan|asan-opt] [TARGET]" >&2; exit 2 ;;
esac
dir="$root/build/$flavour"
jobs="$(nproc 2>/dev/null || echo 2)"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DHB_SANITIZE="$sanitize" >/dev/null
fi
log="$dir/build.log"
if ! cmake --build "$dir" -j "$jobs" "${target[@]}" >"$log" 2>&1; then
  # Show what went wrong without the progress lines.
  grep -vE '^\[ *[0-9]+%\]|^gmake|Consolidate compiler' "$log" | tail -n 200 >&2
  echo "build failed (full log: $log)" >&2
  exit 1
fi
