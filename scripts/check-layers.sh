#!/usr/bin/env bash
# The layers and the floors of the game code (docs/ARCHITECTURE.md, "Layers"):
# - no library header is included outside src/platform and src/app, and the engine layer never includes a game
#   header;
# - the game folders are floors in a fixed order, and a folder includes only the engine layer, itself and the
#   folders below it. A lower folder that must reach a higher one goes through a front (frame/front.hpp).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root/src"

# Low to high. Folders that do not exist yet keep their place.
floors=(frame persistence presentation player level enemies pickups skills items ui services)

failed=0
report() {
  echo "layer check failed: $1" >&2
  printf '%s\n' "$2" | sed '/^$/d' >&2
  failed=1
}

libs='#include *[<"](SDL|box2d/|nlohmann/|tweeny|CLI/)'
bad=$(grep -rnE "$libs" --include='*.hpp' --include='*.cpp' . | grep -vE '^\./(platform|app)/' || true)
[ -z "$bad" ] || report "library headers outside the engine layer:" "$bad"

game="#include *\"($(IFS='|'; echo "${floors[*]}")|app)/"
bad=$(grep -rnE "$game" --include='*.hpp' --include='*.cpp' platform || true)
[ -z "$bad" ] || report "game headers inside the engine layer:" "$bad"

declare -A floor_of=()
for i in "${!floors[@]}"; do floor_of[${floors[$i]}]=$i; done

unplaced=""
for dir in */; do
  dir=${dir%/}
  case "$dir" in platform | app) continue ;; esac
  [ -n "${floor_of[$dir]+set}" ] || unplaced+="src/$dir"$'\n'
done
[ -z "$unplaced" ] || report "game folders without a floor (add them to the order here and in docs/ARCHITECTURE.md):" \
  "$unplaced"

order=$(IFS='<'; echo "${floors[*]}" | sed 's/</ < /g')
upward=""
include_re='#include *"([a-z_]+)/'
for dir in "${floors[@]}"; do
  [ -d "$dir" ] || continue
  mine=${floor_of[$dir]}
  while IFS= read -r hit; do
    [[ $hit =~ $include_re ]] || continue
    target=${BASH_REMATCH[1]}
    [ "$target" = platform ] && continue
    # app/ and anything outside the order count as above every floor.
    theirs=${floor_of[$target]:-${#floors[@]}}
    [ "$theirs" -le "$mine" ] || upward+="src/${hit#./}   ($dir is below $target)"$'\n'
  done < <(grep -rnE "$include_re" --include='*.hpp' --include='*.cpp' "$dir" || true)
done
[ -z "$upward" ] || report "includes up the floors ($order; a folder includes only those below it):" "$upward"

exit "$failed"
