# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Xvfb tests: it makes their scratch folder $work (removed at exit),
# and they keep the game's process id in $app_pid. Then:
#  - start_xvfb LOGFILE starts Xvfb on a display nobody uses (the server picks it)
#    and sets `display` and `xvfb_pid`; it returns 1 when no display could be had;
#  - cleanup (run at exit) ends the game and Xvfb and removes $work;
#  - fail MESSAGE says what went wrong with the last lines the game wrote, and exits 1.
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}

fail() {
    echo "FAIL: $*"
    echo "--- last lines from quorvel:"
    local f
    for f in "$work/out.txt" "$work/err.txt" "$work/state/quorvel/quorvel.log"; do
        [ -f "$f" ] && tail -n 20 "$f"
    done
    exit 1
}

start_xvfb() {
    local log=$1 number=$work/display_number
    display= xvfb_pid=
    # The server itself picks a display nobody uses and writes its number: several
    # of these tests run at once, and a display chosen by looking first can be taken
    # by another one in between.
    Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$number" >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        [ -s "$number" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ -s "$number" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        display=":$(head -n1 "$number")"
        return 0
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    return 1
}

work=$(mktemp -d)
# With no session bus named, libdbus (SDL asks it about the screen saver and input
# methods) forks to launch one. Under the address sanitizer that child can hang for
# good in malloc before its exec, when another thread held the allocator's lock at
# the fork, and the game with it. A bus address that is plainly absent fails at once.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
xvfb_pid=
app_pid=
trap cleanup EXIT
