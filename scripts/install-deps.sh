#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Hordebreak need.
# Quiet and quick when everything is already there; uses sudo when not run as root.
# `install-deps.sh fuzz` also installs the compiler and runtime of the fuzz targets (clang with libFuzzer).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libtweeny-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsodium-dev libvorbis-dev
  fonts-dejavu-core fonts-quicksand fonts-wqy-microhei
  xvfb xauth
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "error: missing packages (${missing[*]}) and no root rights or sudo to install them" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
