#!/usr/bin/env bash
# Installs what is missing, builds the game if needed and starts it. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release hordebreak
cd "$root"
exec "$root/build/release/hordebreak" "$@"
