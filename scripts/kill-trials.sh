#!/usr/bin/env bash
# Crash trials: start random play, kill it with SIGKILL at a random instant,
# start again on the same data folder and check that the store loads to a
# state the game had flushed (never an empty or partial store, at most the
# one change in flight lost) and keeps its rules (wobble --monkey 0 checks).
#   scripts/kill-trials.sh WOBBLE TRIALS [FIRST_SEED]
# Every few trials start from an empty folder again, so kills land in first
# starts as well as in grown stores. Prints "kill9 trials N broken B" last and
# exits non-zero when any store was broken.
set -uo pipefail
wobble=${1:?usage: kill-trials.sh WOBBLE TRIALS [FIRST_SEED]}
trials=${2:?usage: kill-trials.sh WOBBLE TRIALS [FIRST_SEED]}
seed=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
broken=0
# Random instants of a few seconds: start-up, the first store, and play.
draw() { awk -v s="$1" 'BEGIN { srand(s); printf "%.2f", 0.05 + rand() * 4 }'; }

for ((i = 0; i < trials; i++)); do
    s=$((seed + i))
    if ((i % 5 == 0)); then rm -rf "$data"; fi
    had_store=0
    [ -f "$data/prefs.json" ] && had_store=1
    "$wobble" --monkey 3600 --seed "$s" --data-dir "$data" >"$work/play.out" 2>"$work/play.err" &
    pid=$!
    sleep "$(draw "$s")"
    [ -f "$data/prefs.json" ] && had_store=1
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # What the killed run had seen on disk last.
    flushed=$(sed -n 's/^monkey: flushed monsters //p' "$work/play.out" | tail -n 1)

    why=""
    if ! "$wobble" --monkey 0 --seed "$s" --data-dir "$data" >"$work/check.out" 2>"$work/check.err"; then
        why="the restart failed: $(head -c 2000 "$work/check.err")"
    elif ((had_store)) && [ ! -s "$data/prefs.json" ]; then
        why="the store is gone or empty after a flushed one"
    elif [ -n "$flushed" ]; then
        now=$(sed -n 's/^monkey: flushed monsters //p' "$work/check.out" | tail -n 1)
        if [ -z "$now" ] || ((now < flushed - 1 || now > flushed + 1)); then
            why="the store holds ${now:-no} monsters, the killed run had flushed $flushed"
        fi
    fi
    if [ -n "$why" ]; then
        broken=$((broken + 1))
        echo "kill9 trial $i (seed $s): $why" >&2
        kept="${TMPDIR:-/tmp}/wobble-kill9-seed$s.prefs.json"
        cp "$data/prefs.json" "$kept" 2>/dev/null && echo "kill9: the store is kept as $kept" >&2
    fi
done
echo "kill9 trials $trials broken $broken"
[ "$broken" -eq 0 ]
