#!/usr/bin/env python3
"""Prints the figures of one `scripts/wobble.sh soak` run as one table.

usage: soak_report.py OUT_DIR SCENE...
OUT_DIR holds, per scene, SCENE.rc (one "EXIT RUN" line per monkey run) and
SCENE.RUN.out/.err; kill9.out with "kill9 trials N broken B" lines; and
fuzz-TARGET.out with "fuzz TARGET execs N seconds S" lines.
"""
import glob
import os
import re
import sys

HANG, BROKEN_STORE = 3, 4
SANITIZER = re.compile(r"ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:")


def monkey_rows(out, scenes):
    rows = []
    for scene in scenes:
        runs = crashes = hangs = broken = reports = 0
        rc_file = os.path.join(out, scene + ".rc")
        if os.path.exists(rc_file):
            for line in open(rc_file):
                rc, n = line.split()
                rc = int(rc)
                runs += 1
                err = open(os.path.join(out, f"{scene}.{n}.err"), errors="replace").read()
                if SANITIZER.search(err):
                    reports += 1
                if rc == HANG:
                    hangs += 1
                elif rc == BROKEN_STORE:
                    broken += 1
                elif rc != 0:
                    crashes += 1
        rows.append((scene, runs, crashes, reports, hangs, broken))
    return rows


def main():
    out, scenes = sys.argv[1], sys.argv[2:]
    rows = monkey_rows(out, scenes)
    trials = broken_stores = 0
    kill = os.path.join(out, "kill9.out")
    if os.path.exists(kill):
        for m in re.finditer(r"kill9 trials (\d+) broken (\d+)", open(kill).read()):
            trials += int(m.group(1))
            broken_stores += int(m.group(2))
    fuzz = []
    for f in sorted(glob.glob(os.path.join(out, "fuzz-*.out"))):
        text = open(f, errors="replace").read()
        m = re.search(r"fuzz (\S+) execs (\d+) seconds (\d+)", text)
        name = os.path.basename(f)[5:-4]
        fuzz.append((name, int(m.group(2)) if m else 0, "ok" if m else "FAILED"))

    table = [("monkey minutes run (game time)", sum(r[1] for r in rows))]
    table += [(f"  from {scene}", runs) for scene, runs, *_ in rows]
    table += [
        ("monkey crashes", sum(r[2] for r in rows)),
        ("sanitizer reports", sum(r[3] for r in rows)),
        ("hangs (a frame over 2 s)", sum(r[4] for r in rows)),
        ("broken stores after monkey play", sum(r[5] for r in rows)),
        ("kill -9 trials", trials),
        ("kill -9 broken stores", broken_stores),
    ]
    table += [(f"fuzz executions: {name}" + ("" if state == "ok" else " (FAILED)"), execs) for name, execs, state in fuzz]
    width = max(len(name) for name, _ in table)
    print(f"{'figure':<{width}}  {'value':>12}")
    print("-" * (width + 14))
    for name, value in table:
        print(f"{name:<{width}}  {value:>12}")
    print("-" * (width + 14))
    print(f"soak results kept in {out}")
    bad = sum(r[2] + r[3] + r[4] + r[5] for r in rows) + broken_stores + sum(1 for f in fuzz if f[2] != "ok")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
