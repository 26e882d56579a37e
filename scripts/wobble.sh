#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine is missing, builds wobble, then
# either starts the game (play) or runs every test (test).
#   scripts/wobble.sh play [game flags...]
#   scripts/wobble.sh test
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev nlohmann-json3-dev
  libsdl2-dev libcairo2-dev libfreetype-dev
  fonts-dejavu-core fonts-wqy-microhei
  clang libclang-rt-14-dev
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then return; fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "wobble: installing ${missing[*]}"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }

cmd="${1:-play}"
shift || true
install_missing
case "$cmd" in
  play)
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(jobs)"
    exec ./build/release/wobble "$@"
    ;;
  test)
    cmake --preset default
    cmake --build --preset default -j "$(jobs)"
    ctest --preset default -j "$(jobs)"
    ;;
  *)
    echo "usage: scripts/wobble.sh play|test" >&2
    exit 2
    ;;
esac
