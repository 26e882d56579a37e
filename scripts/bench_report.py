#!/usr/bin/env python3
"""Prints the speed and memory figures beside their goals and baselines.

    bench_report.py FIGURES.json RESULTS_DIR [--json OUT.json]

FIGURES.json lists one row per figure (see bench/figures.json); RESULTS_DIR
holds one Google Benchmark JSON file per program (bench_mixer.json, ...),
written by the same run. A row whose benchmark did not run shows "n/a".

A row:
  "figure":   what is measured, as the table shows it
  "value":    {"program", "benchmark", "field"}: field is a counter name, or
              "cpu_time" / "real_time" (converted to the row's "unit" when
              that is a time unit: s, ms, us, ns). With "minus": BENCHMARK
              and "per": N, the step from that benchmark's figure to this
              one's, divided by N (e.g. the cost of one more level of depth)
  "baseline": the same, plus "label"; the reference measured in the run
  "unit":     unit of value and baseline
  "goal":     {"min": X} or {"max": X} on the value, or {"max_ratio": R} /
              {"min_ratio": R} on value / baseline, or {"within_ratio": R}:
              value and baseline within R times each other, either way
"""

import json
import os
import sys

TIME_UNITS = {"s": 1.0, "ms": 1e-3, "us": 1e-6, "ns": 1e-9}


def load_results(folder):
    results = {}
    if not os.path.isdir(folder):
        return results
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        try:
            with open(os.path.join(folder, name)) as f:
                doc = json.load(f)
        except (OSError, ValueError):
            continue
        rows = {}
        for b in doc.get("benchmarks", []):
            # With repetitions, keep the median; otherwise the one run.
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            key = b.get("run_name", b["name"]) if b.get("run_type") == "aggregate" else b["name"]
            if key in rows and b.get("run_type") != "aggregate":
                continue
            rows[key] = b
        results[name[: -len(".json")]] = rows
    return results


def pick(results, ref, unit):
    if not ref:
        return None
    if "minus" in ref:
        a = pick(results, {k: v for k, v in ref.items() if k not in ("minus", "per")}, unit)
        b = pick(results, {**{k: v for k, v in ref.items() if k not in ("minus", "per")}, "benchmark": ref["minus"]}, unit)
        return None if a is None or b is None else (a - b) / ref.get("per", 1)
    bench = results.get(ref["program"], {}).get(ref["benchmark"])
    if bench is None or bench.get("error_occurred"):
        return None
    field = ref.get("field", "cpu_time")
    if field in ("cpu_time", "real_time"):
        seconds = bench[field] * TIME_UNITS.get(bench.get("time_unit", "ns"), 1e-9)
        return seconds / TIME_UNITS[unit] if unit in TIME_UNITS else seconds
    value = bench.get(field)
    return float(value) if isinstance(value, (int, float)) else None


def goal_text(goal, unit):
    if "min" in goal:
        return f">= {goal['min']:g} {unit}"
    if "max" in goal:
        return f"<= {goal['max']:g} {unit}"
    if "max_ratio" in goal:
        return f"<= {goal['max_ratio']:g}x baseline"
    if "min_ratio" in goal:
        return f">= {goal['min_ratio']:g}x baseline"
    if "within_ratio" in goal:
        return f"within {goal['within_ratio']:g}x of baseline"
    return "-"


def met(goal, value, ratio):
    if value is None:
        return None
    if "min" in goal:
        return value >= goal["min"]
    if "max" in goal:
        return value <= goal["max"]
    if ratio is None:
        return None
    if "max_ratio" in goal:
        return ratio <= goal["max_ratio"]
    if "min_ratio" in goal:
        return ratio >= goal["min_ratio"]
    if "within_ratio" in goal:
        return 1 / goal["within_ratio"] <= ratio <= goal["within_ratio"]
    return None


def number(v):
    if v is None:
        return "n/a"
    if v == 0 or abs(v) >= 100:
        return f"{v:,.0f}"
    if abs(v) >= 1:
        return f"{v:.2f}"
    return f"{v:.3g}"


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1]) as f:
        figures = json.load(f)["figures"]
    results = load_results(argv[2])
    json_out = argv[argv.index("--json") + 1] if "--json" in argv else None

    rows = []
    for fig in figures:
        unit = fig.get("unit", "")
        value = pick(results, fig.get("value"), unit)
        base = pick(results, fig.get("baseline"), unit)
        ratio = value / base if value is not None and base not in (None, 0) else None
        goal = fig.get("goal", {})
        rows.append({
            "area": fig.get("area", ""),
            "figure": fig["figure"],
            "unit": unit,
            "value": value,
            "baseline": base,
            "baseline_label": (fig.get("baseline") or {}).get("label", ""),
            "ratio": ratio,
            "goal": goal_text(goal, unit),
            "met": met(goal, value, ratio),
        })

    head = ["area", "figure", "value", "baseline", "ratio", "goal", "met"]
    table = [[
        r["area"],
        r["figure"],
        f"{number(r['value'])} {r['unit']}".strip(),
        f"{number(r['baseline'])} ({r['baseline_label']})" if r["baseline_label"] else number(r["baseline"]),
        "" if r["ratio"] is None else f"{r['ratio']:.2f}x",
        r["goal"],
        {True: "yes", False: "NO", None: "?"}[r["met"]],
    ] for r in rows]
    widths = [max(len(str(x)) for x in col) for col in zip(head, *table)]
    line = lambda cells: "  ".join(str(c).ljust(w) for c, w in zip(cells, widths)).rstrip()
    print(line(head))
    print(line(["-" * w for w in widths]))
    for t in table:
        print(line(t))
    print()
    text = json.dumps({"figures": rows}, indent=2)
    print(text)
    if json_out:
        with open(json_out, "w") as f:
            f.write(text + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
