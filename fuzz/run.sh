#!/bin/sh
# Builds the fuzz targets and runs each over its corpus, then fuzzes it.
#   fuzz/run.sh            the short form CI runs: 30 s per target
#   fuzz/run.sh MINUTES    the long form: MINUTES per target
# FUZZ_TARGETS="png catalogues" picks targets, FUZZ_JOBS the build's jobs
# (3), FUZZ_SECONDS the time per target in seconds instead of minutes. An input that breaks a target is kept in fuzz/corpus/TARGET/ as
# found-*, so every test run replays it from then on; the run stops there
# with the fuzzer's log.
# Prints one line per target: "fuzz TARGET execs N seconds S".
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
all="prefs_file user_record png service_settings config_file catalogues play_script"
targets=${FUZZ_TARGETS-$all}
if [ $# -gt 0 ]; then
    case "$1" in
        ''|*[!0-9]*) echo "usage: fuzz/run.sh [MINUTES]" >&2; exit 2 ;;
    esac
    secs=$(( $1 * 60 ))
else
    secs=30
fi
if [ -n "${FUZZ_SECONDS:-}" ]; then
    case "$FUZZ_SECONDS" in
        *[!0-9]*|0) echo "fuzz/run.sh: FUZZ_SECONDS must be a whole number of seconds above 0" >&2; exit 2 ;;
    esac
    secs=$FUZZ_SECONDS
fi
cd "$root"
# FUZZ_TARGETS="" builds them all and runs none; FUZZ_NO_BUILD=1 runs what is built.
if [ -z "${FUZZ_NO_BUILD:-}" ]; then
    cmake --preset fuzz >/dev/null
    build=""
    for t in ${FUZZ_TARGETS-$all}; do build="$build fuzz_$t"; done
    [ -n "${FUZZ_TARGETS-x}" ] || for t in $all; do build="$build fuzz_$t"; done
    # The compiler's output shows only when the build fails.
    if ! cmake --build --preset fuzz --target $build -j"${FUZZ_JOBS:-3}" >"$root/build/fuzz-build.log" 2>&1; then
        cat "$root/build/fuzz-build.log"
        exit 1
    fi
fi
for t in $targets; do
    work=$(mktemp -d)
    log="$work.log"
    # The fuzzer's progress lines go to a log; only a failure shows it whole.
    # New inputs go to a scratch folder so the kept corpus stays small.
    if ! "$root/build/fuzz/fuzz/fuzz_$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$root/fuzz/corpus/$t/found-" \
        "$work" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
        cat "$log"
        echo "fuzz $t: a breaking input was kept in fuzz/corpus/$t/ (found-*)" >&2
        rm -rf "$work" "$log"
        exit 1
    fi
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $t execs ${execs:-0} seconds $secs"
    rm -rf "$work" "$log"
done
