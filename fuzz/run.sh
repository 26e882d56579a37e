#!/bin/sh
# Builds the fuzz targets and runs each over its seed corpus, then for a
# short bounded time. Usage: fuzz/run.sh [SECONDS_PER_TARGET]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-20}
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_prefs_file fuzz_user_record -j"$(nproc)"
for t in prefs_file user_record; do
    work=$(mktemp -d)
    cp "$root/fuzz/corpus/$t/"* "$work/"
    echo "== $t"
    log="$work.log"
    # The fuzzer's progress lines go to a log; only a failure shows it whole.
    if ! "$root/build/fuzz/fuzz/fuzz_$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$work" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
        cat "$log"
        exit 1
    fi
    grep -E "^stat::|Done" "$log" || true
    rm -rf "$work" "$log"
done
