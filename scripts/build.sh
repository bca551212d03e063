#!/usr/bin/env bash
# Configures and builds one flavour of the game: `release` (to play) or `asan` (to test, with sanitizers).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flavour="${1:-release}"
case "$flavour" in
  release) type=RelWithDebInfo; sanitize=OFF ;;
  asan) type=Debug; sanitize=ON ;;
  *) echo "usage: scripts/build.sh [release|asan]" >&2; exit 2 ;;
esac
dir="$root/build/$flavour"
jobs="$(nproc 2>/dev/null || echo 2)"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DHB_SANITIZE="$sanitize" >/dev/null
fi
cmake --build "$dir" -j "$jobs" 2>&1 | grep -vE '^\[ *[0-9]+%\]|^-- |Consolidate compiler|^gmake|Built target' || true
# Report a failed build by its exit status, not by what grep let through.
cmake --build "$dir" -j "$jobs" >/dev/null
