#!/usr/bin/env bash
# Measures the presentation on a private Xvfb display:
#   - start-up: from launch to the first picture in the window and to the
#     house shown (its group finished sliding in), over several runs, from
#     the moments the program logs with KALMIRA_TRACE_START set;
#   - CPU use of the running program (user + system time from /proc/<pid>/stat)
#     over a period with the pointer outside the window (idle) and resting on
#     the house (the hovered channel pulses).
# Usage: scripts/measure-presentation.sh [PROGRAM] [RUNS] [SECONDS]
#   defaults: build/kalmira, 5 start-up runs, 10 s per CPU period.
# Needs Xvfb and xdotool (scripts/install-deps.sh); it never runs in the tests.
set -euo pipefail
source "$(dirname "$0")/lib/private-xvfb.sh"

program=$(realpath "${1:-build/kalmira}")
runs=${2:-5}
seconds=${3:-10}
[[ -x $program ]] || { echo "no program at $program" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kalmira-measure-XXXXXX")
xvfb_pid=""
program_pid=""
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/config" "$work/runtime" "$work/tmp"
start_private_xvfb "$work" || exit 1
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
export KALMIRA_BACKEND=sdl SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

xdotool mousemove 0 0

# Starts the program with its trace; sets program_pid and the launch time.
launch() {
    : >"$work/trace"
    launched=$(date +%s%N)
    KALMIRA_TRACE_START=1 "$program" 2>"$work/trace" &
    program_pid=$!
}
# Waits for a trace line; prints its milliseconds after the launch.
moment() {
    for _ in $(seq 200); do
        local line
        line=$(grep -m1 "^kalmira-trace $1 " "$work/trace" || true)
        if [[ -n $line ]]; then
            echo $(((${line##* } - launched) / 1000)) | awk '{printf "%.1f", $1 / 1000}'
            return
        fi
        sleep 0.05
    done
    echo "no $1 in the trace" >&2
    exit 1
}
stop() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "Start-up over $runs runs (ms after launch):"
: >"$work/first" && : >"$work/house"
for run in $(seq "$runs"); do
    launch
    first=$(moment first-frame)
    house=$(moment house-shown)
    echo "$first" >>"$work/first"
    echo "$house" >>"$work/house"
    printf '  run %d: first frame %7.1f   house shown %7.1f\n' "$run" "$first" "$house"
    stop
done
printf '  median: first frame %.1f ms (goal < 250), house shown %.1f ms (goal < 600)\n' \
    "$(median <"$work/first")" "$(median <"$work/house")"

# CPU seconds (user + system) a process has used so far.
cpu_seconds() {
    awk -v tck="$(getconf CLK_TCK)" '{sub(/^.*\) /, ""); print ($12 + $13) / tck}' "/proc/$1/stat"
}
# Percent of one core that the program and the X server use over the period.
cpu_period() {
    local p0 x0 t0 p1 x1 t1
    p0=$(cpu_seconds "$program_pid") x0=$(cpu_seconds "$xvfb_pid") t0=$(date +%s%N)
    sleep "$seconds"
    p1=$(cpu_seconds "$program_pid") x1=$(cpu_seconds "$xvfb_pid") t1=$(date +%s%N)
    awk -v p="$(echo "$p1 - $p0" | bc)" -v x="$(echo "$x1 - $x0" | bc)" -v t="$((t1 - t0))" -v what="$1" -v goal="$2" \
        'BEGIN {printf "  %-6s program %5.2f %% of one core (goal < %s %%), Xvfb %5.2f %%\n", what, 100 * p / (t / 1e9), goal, 100 * x / (t / 1e9)}'
}
# How many different pictures of the window five shots a moment apart show
# (1: it stands still).
pictures() {
    for _ in 1 2 3 4 5; do
        xwd -silent -id "$1" | md5sum
        sleep 0.07
    done | sort -u | wc -l
}

echo "CPU over ${seconds} s periods:"
launch
moment house-shown >/dev/null
window=$(xdotool search --onlyvisible --pid "$program_pid" | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 1
cpu_period idle 2
# The middle of the main view (iPages at 25,25; the view at 15,109, 600x470)
# lies on the house.
xdotool mousemove $((X + 25 + 315)) $((Y + 25 + 344))
sleep 1
echo "  (different pictures in five shots of the hovered window: $(pictures "$window"))"
cpu_period hover 15
stop
