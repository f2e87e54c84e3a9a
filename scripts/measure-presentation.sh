#!/usr/bin/env bash
# Measures the presentation on a private Xvfb display:
#   - start-up: from launch to the first picture in the window and to the
#     house shown (its group finished sliding in), over several runs, from
#     the moments the program logs with KALMIRA_TRACE_START set; beside it,
#     in the same runs, the first frame of the bare SDL window
#     (bench/bare_window: the same window, one filled picture), and the
#     ratio of the two medians; the same for the processor time each had
#     used by its first frame, which a busy machine disturbs less;
#   - the running program while nothing changes (the pointer outside the
#     window) and while the pointer rests on a channel of the house (it
#     pulses): how often its threads wake (voluntary and involuntary context
#     switches summed over /proc/<pid>/task/*/status) and the share of one
#     core it uses (user + system time from /proc/<pid>/stat).
# Every figure comes with the machine it was measured on.
# Usage: scripts/measure-presentation.sh [PROGRAM] [RUNS] [SECONDS]
#   defaults: build/kalmira, 5 start-up runs, 10 s per period. The bare
#   window is taken from KALMIRA_BARE_WINDOW, else from bench/bare_window
#   next to the program (a build configured with -DKALMIRA_BENCH=ON).
# Needs Xvfb, xdotool and xwd (scripts/install-deps.sh); it never runs in the tests.
set -euo pipefail
source "$(dirname "$0")/lib/private-xvfb.sh"

program=$(realpath "${1:-build/kalmira}")
runs=${2:-5}
seconds=${3:-10}
bare=${KALMIRA_BARE_WINDOW:-$(dirname "$program")/bench/bare_window}
[[ -x $program ]] || { echo "no program at $program" >&2; exit 2; }
[[ -x $bare ]] || { echo "no bare window at $bare (configure with -DKALMIRA_BENCH=ON, or set KALMIRA_BARE_WINDOW)" >&2; exit 2; }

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
mkfifo "$work/idle-pipe"
exec {idle_pipe}<>"$work/idle-pipe"
start_private_xvfb "$work" || exit 1
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
export KALMIRA_BACKEND=sdl SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

cpu_model=$(awk -F': *' '/^model name/ {print $2; exit}' /proc/cpuinfo)
echo "Machine: ${cpu_model:-unknown CPU}, $(nproc) cores online, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"

xdotool mousemove 0 0

# Starts a program with its trace; sets program_pid and the launch time.
launch() {
    : >"$work/trace"
    launched=$(date +%s%N)
    KALMIRA_TRACE_START=1 "$1" 2>"$work/trace" &
    program_pid=$!
}
# Waits for a trace line; prints its milliseconds after the launch. It polls
# with shell builtins only (a read with a time-out on a pipe nobody writes
# stands in for sleep): a process started every poll would take processor
# time from the program being timed, the more the longer it starts.
moment() {
    local line tries=0
    while ((tries++ < 500)); do
        while IFS= read -r line; do
            if [[ $line == "kalmira-trace $1 "* ]]; then
                echo $(((${line##* } - launched) / 1000)) | awk '{printf "%.1f", $1 / 1000}'
                return
            fi
        done <"$work/trace"
        read -r -t 0.02 -u "$idle_pipe" || true
    done
    echo "no $1 in the trace" >&2
    exit 1
}
# Waits for the first frame's processor time; prints it in milliseconds.
cpu_moment() {
    moment first-frame >/dev/null
    grep -m1 "^kalmira-trace first-frame-cpu " "$work/trace" | awk '{printf "%.1f", $3 / 1e6}'
}
stop() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "Start-up over $runs runs (ms after launch; the bare window and the program alternate;"
echo "in brackets the processor time each had used by its first frame):"
: >"$work/bare" && : >"$work/first" && : >"$work/house" && : >"$work/bare_cpu" && : >"$work/first_cpu"
for run in $(seq "$runs"); do
    launch "$bare"
    bare_first=$(moment first-frame)
    bare_cpu=$(cpu_moment)
    stop
    launch "$program"
    first=$(moment first-frame)
    first_cpu=$(cpu_moment)
    house=$(moment house-shown)
    stop
    echo "$bare_first" >>"$work/bare"
    echo "$first" >>"$work/first"
    echo "$house" >>"$work/house"
    echo "$bare_cpu" >>"$work/bare_cpu"
    echo "$first_cpu" >>"$work/first_cpu"
    printf '  run %d: bare window first frame %7.1f (%5.1f)   program first frame %7.1f (%5.1f)   house shown %7.1f\n' \
        "$run" "$bare_first" "$bare_cpu" "$first" "$first_cpu" "$house"
done
bare_median=$(median <"$work/bare")
first_median=$(median <"$work/first")
bare_cpu_median=$(median <"$work/bare_cpu")
first_cpu_median=$(median <"$work/first_cpu")
printf '  median: bare window first frame %.1f ms; program first frame %.1f ms (goal < 250), house shown %.1f ms (goal < 600)\n' \
    "$bare_median" "$first_median" "$(median <"$work/house")"
printf '  median processor time by the first frame: bare window %.1f ms, program %.1f ms\n' \
    "$bare_cpu_median" "$first_cpu_median"
awk -v p="$first_median" -v b="$bare_median" -v pc="$first_cpu_median" -v bc="$bare_cpu_median" \
    'BEGIN {printf "  program first frame / bare window first frame: %.2fx (goal <= 1.5x); processor time %.2fx\n", p / b, pc / bc}'

# CPU seconds (user + system) a process has used so far.
cpu_seconds() {
    awk -v tck="$(getconf CLK_TCK)" '{sub(/^.*\) /, ""); print ($12 + $13) / tck}' "/proc/$1/stat"
}
# Context switches, voluntary and involuntary, of all the process's threads so far.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ {n += $2} END {print n}'
}
# Over the period: the program's wake-ups per second and share of one core,
# and the X server's share.
period() {
    local p0 x0 s0 t0 p1 x1 s1 t1
    p0=$(cpu_seconds "$program_pid") x0=$(cpu_seconds "$xvfb_pid") s0=$(switches "$program_pid") t0=$(date +%s%N)
    sleep "$seconds"
    p1=$(cpu_seconds "$program_pid") x1=$(cpu_seconds "$xvfb_pid") s1=$(switches "$program_pid") t1=$(date +%s%N)
    awk -v p="$(echo "$p1 - $p0" | bc)" -v x="$(echo "$x1 - $x0" | bc)" -v s="$((s1 - s0))" -v t="$((t1 - t0))" \
        -v what="$1" -v wakes_goal="$2" -v cpu_goal="$3" \
        'BEGIN {
            secs = t / 1e9
            printf "  %-6s program %7.1f wake-ups/s (goal %s), %5.2f %% of one core (goal %s), Xvfb %5.2f %%\n",
                what, s / secs, wakes_goal, 100 * p / secs, cpu_goal, 100 * x / secs
        }'
}
# How many different pictures of the window five shots a moment apart show
# (1: it stands still).
pictures() {
    for _ in 1 2 3 4 5; do
        xwd -silent -id "$1" | md5sum
        sleep 0.07
    done | sort -u | wc -l
}

echo "Running program over ${seconds} s periods (all its threads):"
launch "$program"
moment house-shown >/dev/null
window=$(xdotool search --onlyvisible --pid "$program_pid" | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 1
period idle "<= 2" "< 0.1 %"
# The middle of the main view (iPages at 25,25; the view at 15,109, 600x470)
# lies on a channel of the house.
xdotool mousemove $((X + 25 + 315)) $((Y + 25 + 344))
sleep 1
echo "  (different pictures in five shots of the hovered window: $(pictures "$window"))"
period hover "-" "<= 5 %"
stop
