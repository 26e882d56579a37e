#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine is missing, builds wobble, then
# either starts the game (play) or runs every test (test).
#   scripts/wobble.sh play [game flags...]
#   scripts/wobble.sh test
#   scripts/wobble.sh bench [--quick]
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev nlohmann-json3-dev
  libsdl2-dev libcairo2-dev libfreetype-dev
  fonts-dejavu-core fonts-wqy-microhei
  clang libclang-rt-14-dev
  python3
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
  bench)
    # Optimised build; every program named in bench/figures.json runs once
    # in this same run, then the figures are printed beside their goals and
    # baselines as a table and as JSON (also kept in build/release/bench-results).
    reps=3
    if [ "${1:-}" = "--quick" ]; then reps=1; fi
    programs=$(python3 -c 'import json,sys; print(" ".join(sorted({r[k]["program"] for r in json.load(open(sys.argv[1]))["figures"] for k in ("value","baseline") if r.get(k)})))' bench/figures.json)
    cmake --preset release >/dev/null
    targets=()
    for p in $programs; do
      if [ -f "bench/${p#bench_}.cpp" ]; then targets+=(--target "$p"); fi
    done
    cmake --build --preset release -j "$(( $(jobs) < 3 ? $(jobs) : 3 ))" "${targets[@]}"
    out=build/release/bench-results
    rm -rf "$out"
    mkdir -p "$out"
    for p in $programs; do
      exe="build/release/bench/$p"
      if [ ! -x "$exe" ]; then echo "wobble: $p is not built, its rows show n/a" >&2; continue; fi
      echo "wobble: running $p" >&2
      "$exe" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only="$([ "$reps" -gt 1 ] && echo true || echo false)" \
        --benchmark_out="$out/$p.json" --benchmark_out_format=json >/dev/null || echo "wobble: $p failed" >&2
    done
    python3 scripts/bench_report.py bench/figures.json "$out" --json "$out/figures.json"
    ;;
  *)
    echo "usage: scripts/wobble.sh play|test|bench" >&2
    exit 2
    ;;
esac
