#!/usr/bin/env bash
# Runs the pixel benchmark, which prints each speed goal as a ratio of two
# results of the same run and whether it is met. Times are the median CPU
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

exec "$bench" --benchmark_repetitions="${REPETITIONS:-5}" --benchmark_report_aggregates_only=true "$@"
