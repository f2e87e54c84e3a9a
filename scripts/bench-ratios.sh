#!/usr/bin/env bash
# Runs the pixel benchmark and prints each speed goal as a ratio of two
# results of the same run, and whether it is met. Times are the median CPU
# time of several repetitions (CPU time is less disturbed by other work on
# the machine than wall time).
#   scripts/bench-ratios.sh [path/to/pixel_bench] [extra benchmark arguments]
# Exits with 1 when a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench/pixel_bench
if [ $# -gt 0 ] && [ -x "$1" ]; then
  bench=$1
  shift
fi
[ -x "$bench" ] || { echo "no benchmark at $bench (build first)" >&2; exit 2; }

json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bench" --benchmark_format=json --benchmark_repetitions="${REPETITIONS:-5}" \
  --benchmark_report_aggregates_only=true "$@" >"$json"

python3 - "$json" <<'PY'
import json, sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
times, units = {}, {}
for run in runs:
    if run.get("aggregate_name", "median") == "median":
        name = run.get("run_name", run["name"])
        times[name] = run["cpu_time"]
        units[name] = run.get("time_unit", "ns")

# (measured, reference, kind, limit): "at most" ratios are measured /
# reference (slower than the reference by at most), "at least" ratios are
# reference / measured (faster than the reference by at least).
goals = [
    ("BM_DrawMasked_Random", "BM_Memcpy", "at most", 3.5),
    ("BM_DrawMasked_Shape", "BM_Memcpy", "at most", 1.5),
    ("BM_DrawMasked_Random", "BM_Pixman_Over24_Random", "at least", 8.0),
    ("BM_DrawMasked_Random", "BM_Pixman_Over32_Random", "at least", 3.5),
    ("BM_DrawMasked_Random", "BM_DrawMasked_Scalar", "at least", 6.0),
    ("BM_DrawAlpha", "BM_Memcpy", "at most", 2.0),
    ("BM_DrawWatermark_Random", "BM_Memcpy", "at most", 3.5),
    ("BM_FillRect", "BM_Memset", "at most", 1.5),
    ("BM_DrawChrome", "BM_Memcpy", "at most", 18.0),
    ("BM_DrawChrome", "BM_DrawChrome_Scalar", "at least", 5.0),
]

missed = 0
print(f"{'goal':58} {'ratio':>7} {'limit':>7}  result")
for measured, reference, kind, limit in goals:
    if measured not in times or reference not in times:
        print(f"{measured} vs {reference}: not measured")
        missed += 1
        continue
    if kind == "at most":
        ratio = times[measured] / times[reference]
        ok = ratio <= limit
        text = f"{measured[3:]} time / {reference[3:]} time"
    else:
        ratio = times[reference] / times[measured]
        ok = ratio >= limit
        text = f"{measured[3:]} faster than {reference[3:]}"
    missed += not ok
    sign = "<=" if kind == "at most" else ">="
    print(f"{text:58} {ratio:7.2f} {sign}{limit:5.1f}  {'met' if ok else 'MISSED'}")
print()
for name in sorted(times):
    print(f"  {name:28} {times[name]:10.1f} {units[name]}")
sys.exit(1 if missed else 0)
PY
