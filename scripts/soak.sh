#!/usr/bin/env bash
# Soak test: random clicks, drags, wheel turns and key presses over the
# window of the program on a private Xvfb display for N minutes, with private
# HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR and TMPDIR. At the end the program
# gets SIGTERM. Reports the resident memory (VmRSS) after the first settle
# and a first look at the turning house, and at the end, and fails (non-zero
# status) on:
#   - a crash: the program ended other than with status 0 (an exit with
#     status 0, through a button that ends the presentation, is counted and
#     the program started again);
#   - memory growth of more than 10% from the start to the end;
#   - an invalid settings file (every line Name=Data; Kompozycja_N holds nine
#     #RRGGBB colours joined by ",");
#   - anything left in TMPDIR after the program has ended.
# The exit cross at the top right is never clicked. Links open a stand-in
# xdg-open that only logs its arguments.
# Usage: scripts/soak.sh [MINUTES] [PROGRAM]
#   MINUTES defaults to $KALMIRA_SOAK_MINUTES, else 1; PROGRAM to build/kalmira.
# Needs Xvfb and xdotool (scripts/install-deps.sh).
set -euo pipefail
source "$(dirname "$0")/lib/private-xvfb.sh"

minutes=${1:-${KALMIRA_SOAK_MINUTES:-1}}
program=$(realpath "${2:-build/kalmira}")
[[ $minutes =~ ^[0-9]+$ && $minutes -gt 0 ]] || { echo "minutes must be a positive whole number" >&2; exit 2; }
[[ -x $program ]] || { echo "no program at $program" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kalmira-soak-XXXXXX")
xvfb_pid=""
program_pid=""
cleanup() {
    [[ -n $program_pid ]] && kill -KILL "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/home" "$work/config" "$work/runtime" "$work/tmp" "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/links.log"
EOF
chmod 755 "$work/bin/xdg-open"

start_private_xvfb "$work" || exit 1
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
export PATH="$work/bin:$PATH" KALMIRA_BACKEND=sdl SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# Starts the program, waits for its window and lets the first picture
# settle; sets program_pid, window and start_rss.
launch() {
    "$program" 2>>"$work/program.log" &
    program_pid=$!
    window=""
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1 || true)
        [[ -n $window ]] && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.05
    done
    [[ -n $window ]] || { echo "no window appeared" >&2; tail -n 20 "$work/program.log" >&2; exit 1; }
    sleep 3
    # The turning house reads its frames and decodes one when first shown:
    # it is shown once ("Obrót", then back to "Wizualizacje") before the
    # baseline, so that the growth measured is what the run adds rather than
    # a first use.
    if read_geometry; then
        xdotool mousemove $((win_x + 147)) $((win_y + 111)) click 1
        sleep 2
        xdotool mousemove $((win_x + 98)) $((win_y + 111)) click 1
        sleep 2
    fi
    start_rss=$(rss_kb "$program_pid")
}

# The window's place; puts it back on the screen when drags took it off.
read_geometry() {
    local shell
    shell=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || return 1
    local X=0 Y=0 WIDTH=0 HEIGHT=0 WINDOW SCREEN
    eval "$shell"
    ((WIDTH > 0 && HEIGHT > 0)) || return 1
    win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
    if ((win_x < 0 || win_y < 0 || win_x + win_w > 1024 || win_y + win_h > 768)); then
        xdotool windowmove "$window" 80 50
        win_x=80 win_y=50
    fi
}

# A random point of the window, away from the exit cross at the top right.
pick_point() {
    while :; do
        px=$((RANDOM % win_w)) py=$((RANDOM % win_h))
        ((px >= win_w - 60 && py < 80)) || break
    done
    px=$((win_x + px)) py=$((win_y + py))
}

# The keys that end the program (Escape, Ctrl+Q, Ctrl+W) are left out, as the
# exit cross is, so that one run is measured from start to end.
keys=(Left Right Up Down Return space Tab BackSpace a z q w 1 9 F1 Page_Up Page_Down ctrl+s ctrl+z ctrl+c)
act() {
    pick_point
    case $((RANDOM % 10)) in
    0 | 1 | 2 | 3) xdotool mousemove "$px" "$py" click 1 ;;
    4 | 5)
        local from_x=$px from_y=$py
        pick_point
        xdotool mousemove "$from_x" "$from_y" mousedown 1 mousemove $(((from_x + px) / 2)) $(((from_y + py) / 2)) \
            mousemove "$px" "$py" mouseup 1
        ;;
    6 | 7) xdotool mousemove "$px" "$py" click --repeat $((1 + RANDOM % 4)) $((4 + RANDOM % 2)) ;;
    8) xdotool mousemove "$px" "$py" key "${keys[RANDOM % ${#keys[@]}]}" ;;
    9) xdotool mousemove "$px" "$py" click 1 click 1 ;;
    esac
}

crashes=0
exits=0
actions=0
launch
first_rss=$start_rss
end_time=$((SECONDS + minutes * 60))
while ((SECONDS < end_time)); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        status=0
        wait "$program_pid" || status=$?
        program_pid=""
        if ((status == 0)); then
            exits=$((exits + 1))
            launch
            continue
        fi
        echo "CRASH: the program ended with status $status" >&2
        tail -n 20 "$work/program.log" >&2
        crashes=$((crashes + 1))
        break
    fi
    # The window moves only when dragged: its place is read now and then.
    if ((actions % 5 == 0)); then read_geometry || { sleep 0.05; continue; }; fi
    act 2>/dev/null || true
    actions=$((actions + 1))
    sleep 0.02
done

end_rss=""
end_status=""
if [[ -n $program_pid ]] && ! kill -0 "$program_pid" 2>/dev/null; then
    status=0
    wait "$program_pid" || status=$?
    program_pid=""
    if ((status == 0)); then exits=$((exits + 1)); else
        echo "CRASH: the program ended with status $status" >&2
        crashes=$((crashes + 1))
    fi
fi
if [[ -n $program_pid ]]; then
    end_rss=$(rss_kb "$program_pid")
    kill -TERM "$program_pid"
    for _ in $(seq 200); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$program_pid" 2>/dev/null; then
        echo "the program did not end within 10 s of SIGTERM" >&2
        kill -KILL "$program_pid"
    fi
    end_status=0
    wait "$program_pid" || end_status=$?
    program_pid=""
fi

failed=0
echo "soak: $minutes min, $actions actions, $exits exits with status 0 (started again), $crashes crashes"
links=0
[[ -f $work/links.log ]] && links=$(wc -l <"$work/links.log")
echo "soak: links opened (stand-in xdg-open): $links"
if [[ -n $end_rss ]]; then
    growth=$(((end_rss - start_rss) * 1000 / start_rss))
    printf 'soak: VmRSS start %d kB (first run %d kB), end %d kB, growth %d.%d%%\n' "$start_rss" "$first_rss" \
        "$end_rss" $((growth / 10)) $((growth < 0 ? -growth % 10 : growth % 10))
    ((growth > 100)) && { echo "FAIL: memory grew by more than 10%" >&2; failed=1; }
    echo "soak: status after SIGTERM: $end_status"
    [[ $end_status == 0 || $end_status == $((128 + 15)) ]] || { echo "FAIL: status $end_status after SIGTERM" >&2; failed=1; }
fi
((crashes == 0)) || failed=1

settings="$XDG_CONFIG_HOME/Brenvik/Tavolin/Morwena.ini"
if [[ -e $settings ]]; then
    colour='#[0-9A-F]{6}'
    bad=$(grep -Evx "([^=]+=.*)" "$settings" | head -n 3 || true)
    bad+=$(grep -E '^Kompozycja_' "$settings" | grep -Evx "Kompozycja_[1-4]=$colour(,$colour){8}" | head -n 3 || true)
    if [[ -n $bad ]]; then
        echo "FAIL: invalid settings lines:" >&2
        echo "$bad" >&2
        failed=1
    else
        echo "soak: settings file valid ($(wc -l <"$settings") lines)"
    fi
else
    echo "soak: no settings file written"
fi

leftovers=$(find "$TMPDIR" -mindepth 1 | head -n 5)
if [[ -n $leftovers ]]; then
    echo "FAIL: left in TMPDIR:" >&2
    echo "$leftovers" >&2
    failed=1
else
    echo "soak: TMPDIR empty"
fi
exit $failed
