#!/usr/bin/env bash
# Peak resident memory of every play script (bench_play_memory: each script
# in a fresh process with the flags its test uses), then the repeated-visits
# benchmark (memory after each visit to the build scene in one process).
# Prints a table, then one JSON line.
#   scripts/play-memory.sh [build-dir]     (default build/default, built)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
goal_mb=120
cmake --build "$build" -j3 --target bench_play_memory bench_scene_visits >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$build/bench/bench_play_memory" --benchmark_out="$out/play.json" --benchmark_out_format=json >/dev/null 2>&1 || true
"$build/bench/bench_scene_visits" --benchmark_out="$out/visits.json" --benchmark_out_format=json >/dev/null 2>&1 || true
python3 - "$out/play.json" "$out/visits.json" "$goal_mb" <<'PY'
import json, sys
play, visits, goal = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), float(sys.argv[3])
doc = {"goal_mb": goal, "scripts": {}}
print(f"{'script':<16} {'peak_mb':>10} {'goal_mb':>10}  verdict")
for b in play["benchmarks"]:
    name = b["name"].split("/iterations")[0]
    if not name.startswith("BM_PlayPeakMemory/"):
        continue
    script = name.split("/", 1)[1]
    if b.get("error_occurred"):
        print(f"{script:<16} {'n/a':>10} {goal:>10.0f}  {b.get('error_message', 'failed')}")
        continue
    mb = b["peak_mb"]
    doc["scripts"][script] = round(mb, 1)
    print(f"{script:<16} {mb:>10.1f} {goal:>10.0f}  {'ok' if mb <= goal else 'over'}")
print()
print(f"{'visits in one process':<28} {'MB':>10}")
for b in visits["benchmarks"]:
    for f in ("rss_mb_after_visit_1", "rss_mb_after_visit_2", "rss_mb_after_visit_3", "growth_mb_visit_2_to_3", "peak_mb"):
        if f in b:
            print(f"{f:<28} {b[f]:>10.1f}")
            doc[f] = round(b[f], 2)
print()
print(json.dumps(doc))
PY
