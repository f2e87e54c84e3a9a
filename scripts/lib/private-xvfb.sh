# Sourced by the scripts that run the program on a private X server.
#
# start_private_xvfb DIR: starts Xvfb on a display it picks itself (its
# number arrives through DIR/display; its log goes to DIR/xvfb.log), waits
# until it is up, sets xvfb_pid and exports DISPLAY. Returns 1 when the
# server does not come up within five seconds. The caller kills xvfb_pid.
start_private_xvfb() {
    local dir=$1 display_fd
    exec {display_fd}>"$dir/display"
    Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s $dir/display ]] && break; sleep 0.05; done
    [[ -s $dir/display ]] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$dir/display")"
}
