#!/usr/bin/env bash
# Peak resident memory of every play script (tests/play/*.play), each in a
# fresh process on an empty data folder with the flags its test uses, beside
# the goal; then the repeated-visits benchmark (memory after each visit to
# the build scene in one process). Prints a table, then one JSON line.
#   scripts/play-memory.sh [build-dir]     (default build/default, built)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
goal_mb=120
if [ ! -x /usr/bin/time ]; then
  echo "play-memory: needs GNU time (Debian package 'time')" >&2
  exit 2
fi
cmake --build "$build" -j3 --target wobble bench_scene_visits >/dev/null

printf '%-14s %10s %10s  %s\n' script peak_mb goal_mb verdict
json='{"goal_mb":'"$goal_mb"',"scripts":{'
sep=""
for play in tests/play/*.play; do
  name="$(basename "$play" .play)"
  # The flags the test registration gives this script (--scene, --offline).
  args="$(sed -n "s/^wobble_play_test($name ARGS \(.*\))$/\1/p" tests/play/CMakeLists.txt)"
  dir="$(mktemp -d)"
  out="$(mktemp)"
  # shellcheck disable=SC2086
  /usr/bin/time -f '%M' -o "$out" "$build/wobble" --headless --data-dir "$dir" $args --script "$play" >/dev/null 2>&1 || true
  kb="$(tail -1 "$out")"
  rm -rf "$dir" "$out"
  mb="$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')"
  verdict="$(awk -v m="$mb" -v g="$goal_mb" 'BEGIN { print (m <= g) ? "ok" : "over" }')"
  printf '%-14s %10s %10s  %s\n' "$name" "$mb" "$goal_mb" "$verdict"
  json+="$sep\"$name\":$mb"
  sep=","
done
json+='}'

visits="$("$build/bench/bench_scene_visits" --benchmark_format=json 2>/dev/null)"
field() { echo "$visits" | sed -n "s/.*\"$1\": \([0-9.e+-]*\).*/\1/p" | head -1; }
echo
printf '%-28s %10s\n' "visits in one process" MB
for f in rss_mb_after_visit_1 rss_mb_after_visit_2 rss_mb_after_visit_3 growth_mb_visit_2_to_3 peak_mb; do
  printf '%-28s %10.1f\n' "$f" "$(field "$f")"
  json+=",\"$f\":$(field "$f")"
done
echo
echo "$json}"
