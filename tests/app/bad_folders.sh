#!/bin/sh
# Bad folders and flags from the command line: each is one line on stderr, a
# non-zero exit, and nothing written anywhere else. A full disk (a file-size
# limit stands in for it) fails the run but never truncates the saved game.
# Usage: bad_folders.sh WOBBLE
set -u
wobble=$1
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"
export HOME="$home" XDG_DATA_HOME="$home/xdg"
failures=0

# expect_refused NAME ARGS...: exit non-zero, exactly one line on stderr.
expect_refused() {
    name=$1
    shift
    "$wobble" --headless --frames 5 "$@" >"$work/out" 2>"$work/err"
    rc=$?
    lines=$(wc -l <"$work/err")
    if [ "$rc" -eq 0 ] || [ "$lines" -ne 1 ]; then
        echo "FAIL $name: exit $rc, $lines lines on stderr:"
        cat "$work/err"
        failures=$((failures + 1))
    fi
}

echo "not a folder" >"$work/file"
ln -s "$work/nowhere" "$work/dangling"
mkdir -p "$work/scripts.play"
expect_refused "data dir is a file" --data-dir "$work/file"
expect_refused "data dir is a dangling link" --data-dir "$work/dangling"
expect_refused "empty data dir" --data-dir ""
expect_refused "unknown flag" --data-dir "$work/d1" --bogus
expect_refused "missing value" --data-dir "$work/d1" --frames
expect_refused "negative frames" --data-dir "$work/d1" --frames -3
expect_refused "missing config" --data-dir "$work/d1" --config "$work/none.json"
echo '{"a":' >"$work/broken.json"
expect_refused "broken config" --data-dir "$work/d1" --config "$work/broken.json"
expect_refused "script is a folder" --data-dir "$work/d1" --script "$work/scripts.play"
expect_refused "output folder is a file" --data-dir "$work/d1" --out-dir "$work/file"
if [ "$(cat "$work/file")" != "not a folder" ]; then echo "FAIL: the file named as data dir changed"; failures=$((failures + 1)); fi
if [ -e "$work/d1" ] || [ -n "$(ls -A "$home")" ]; then
    echo "FAIL: a refused start wrote files:"; ls -R "$work/d1" "$home" 2>/dev/null
    failures=$((failures + 1))
fi

# Full disk: a good store first, then a run that cannot write.
"$wobble" --headless --frames 30 --data-dir "$work/full" >/dev/null 2>&1
if [ ! -s "$work/full/prefs.json" ]; then echo "FAIL: no store after a plain run"; failures=$((failures + 1)); fi
cp "$work/full/prefs.json" "$work/before.json"
(trap '' XFSZ; ulimit -f 0; exec "$wobble" --headless --frames 120 --scene MixMonsterNormal --data-dir "$work/full") \
    >/dev/null 2>"$work/err"
rc=$?
if [ "$rc" -eq 0 ]; then echo "FAIL full disk: the run exited 0"; failures=$((failures + 1)); fi
if ! cmp -s "$work/full/prefs.json" "$work/before.json"; then
    echo "FAIL full disk: prefs.json changed"; failures=$((failures + 1))
fi
if [ "$(grep -c 'Preference store: cannot' "$work/err")" -gt 1 ]; then
    echo "FAIL full disk: every failed save was logged"; failures=$((failures + 1))
fi

# A store that exists but cannot be read stops the start and stays as it is.
mkdir -p "$work/fifo"
mkfifo "$work/fifo/prefs.json"
expect_refused "store is a FIFO" --data-dir "$work/fifo"
if [ ! -p "$work/fifo/prefs.json" ] || [ "$(ls "$work/fifo" | wc -l)" -ne 1 ]; then
    echo "FAIL: the unreadable store was touched"; ls -l "$work/fifo"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "bad folders and flags: all refused cleanly"
exit "$failures"
