#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine is missing, builds wobble, then
# either starts the game (play) or runs every test (test).
#   scripts/wobble.sh play [game flags...]
#   scripts/wobble.sh test
#   scripts/wobble.sh bench [--quick]
#   scripts/wobble.sh soak MINUTES
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev nlohmann-json3-dev
  libsdl2-dev libcairo2-dev libfreetype-dev
  fonts-dejavu-core fonts-wqy-microhei
  clang libclang-rt-14-dev
  python3 xvfb libgl1-mesa-dri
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
      wrap=()
      if [ "${p%_xvfb}" != "$p" ]; then
        # The same program on the accelerated renderer: OpenGL on a virtual
        # display (llvmpipe, without a GPU).
        exe="build/release/bench/${p%_xvfb}"
        if ! command -v xvfb-run >/dev/null; then echo "wobble: no xvfb-run, the rows of $p show n/a" >&2; continue; fi
        wrap=(env WOBBLE_BENCH_ACCELERATED=1 xvfb-run -a -s "-screen 0 1080x1920x24")
      fi
      if [ ! -x "$exe" ]; then echo "wobble: $p is not built, its rows show n/a" >&2; continue; fi
      echo "wobble: running $p" >&2
      # Repetitions interleaved at random: on a shared machine a figure and
      # its baseline then meet the same load.
      "${wrap[@]}" "$exe" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only="$([ "$reps" -gt 1 ] && echo true || echo false)" \
        --benchmark_enable_random_interleaving="$([ "$reps" -gt 1 ] && echo true || echo false)" \
        --benchmark_out="$out/$p.json" --benchmark_out_format=json >/dev/null || echo "wobble: $p failed" >&2
    done
    python3 scripts/bench_report.py bench/figures.json "$out" --json "$out/figures.json"
    ;;
  soak)
    # For MINUTES of wall time: random play over every scene on the
    # address/undefined build (a new seed for each minute of game time), kill
    # -9 trials on the default build, and every fuzz target in turn; then one
    # table of the figures. The machine may be shared, so it keeps to four
    # processes at once (two of random play, one of trials, one fuzzer) and
    # builds with three jobs.
    minutes="${1:-}"
    case "$minutes" in ''|*[!0-9]*|0) echo "usage: scripts/wobble.sh soak MINUTES" >&2; exit 2 ;; esac
    build_jobs=$(( $(jobs) < 3 ? $(jobs) : 3 ))
    # Both with their baked pictures and sounds: made at run time under the
    # sanitizers, a scene's first frame can take over the 2 s the hang
    # watchdog allows.
    cmake --preset default >/dev/null && cmake --build --preset default -j "$build_jobs" --target wobble wobble_baked
    cmake --preset asan >/dev/null && cmake --build --preset asan -j "$build_jobs" --target wobble wobble_baked
    FUZZ_JOBS="$build_jobs" FUZZ_TARGETS="" fuzz/run.sh >/dev/null  # builds every target, runs none
    out=$(mktemp -d)
    end=$(( $(date +%s) + minutes * 60 ))
    scenes=(Loading Home MixMonsterNormal MixMonsterRandom Mixbeat Battle MonsterBattle Party Story Gallery)
    # Failures are counted by the report, so no lane stops at one.
    # Each lane takes the scenes in turn, the second from halfway along, and
    # numbers its runs apart from the other (odd and even run numbers).
    for lane in 1 2; do
      (
        k=0
        while [ "$(date +%s)" -lt "$end" ]; do
          n=$(( 2 * k + lane ))
          scene=${scenes[$(( (k + (lane - 1) * ${#scenes[@]} / 2) % ${#scenes[@]} ))]}
          dir="$out/data-$n"
          rc=0
          ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            build/asan/wobble --monkey 60 --seed "$n" --scene "$scene" --data-dir "$dir" \
            >"$out/$scene.$n.out" 2>"$out/$scene.$n.err" || rc=$?
          echo "$rc $n" >>"$out/$scene.rc"
          # A sound run's folder is of no further use; a broken one is kept.
          if [ "$rc" -eq 0 ]; then rm -rf "$dir"; fi
          k=$((k + 1))
        done
      ) &
    done
    (
      s=1
      while [ "$(date +%s)" -lt "$end" ]; do
        scripts/kill-trials.sh build/default/wobble 10 "$s" >>"$out/kill9.out" 2>>"$out/kill9.err" || true
        s=$((s + 10))
      done
    ) &
    (
      fuzz_targets=(prefs_file user_record png service_settings config_file catalogues play_script)
      share=$(( minutes * 60 / ${#fuzz_targets[@]} ))
      for t in "${fuzz_targets[@]}"; do
        FUZZ_NO_BUILD=1 FUZZ_TARGETS="$t" FUZZ_SECONDS=$(( share > 1 ? share : 1 )) fuzz/run.sh \
          >"$out/fuzz-$t.out" 2>&1 || true
      done
    ) &
    wait
    python3 scripts/soak_report.py "$out" "${scenes[@]}"
    ;;
  *)
    echo "usage: scripts/wobble.sh play|test|bench|soak MINUTES" >&2
    exit 2
    ;;
esac
