#!/usr/bin/env bash
# Game code sees only the engine layer: no library header may be included outside src/platform and src/app,
# and the engine layer never includes a game header.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root/src"
libs='#include *[<"](SDL|box2d/|nlohmann/|tweeny|CLI/)'
bad=$(grep -rnE "$libs" --include='*.hpp' --include='*.cpp' . | grep -vE '^\./(platform|app)/' || true)
game='#include *"(frame|level|enemies|player|pickups|skills|items|persistence|ui|presentation|services|app)/'
bad2=$(grep -rnE "$game" --include='*.hpp' --include='*.cpp' platform || true)
if [ -n "$bad$bad2" ]; then
  echo "layer check failed: library headers outside the engine layer, or game headers inside it:" >&2
  printf '%s\n' "$bad" "$bad2" | sed '/^$/d' >&2
  exit 1
fi
