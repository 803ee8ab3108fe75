#!/usr/bin/env bash
# Runs a windowed test on an X display of its own: a display has one
# clipboard, one keyboard focus and one pointer, so tests that run side by
# side on one display could read each other's clipboard or take each other's
# keys. Xvfb picks a free display number itself and tells it through a pipe,
# so any number of these can start at once. Without Xvfb the test runs with
# no display at all, so that its windowed cases skip rather than open on the
# caller's desktop.
#
# The server ends with this script, also when the script is interrupted
# (INT, TERM, HUP): the test is ended first, then the server, and the script
# dies of the signal it got. The test runs in the background so that the
# signal is handled at once; a background child ignores INT, so the test is
# sent TERM whichever signal came.
#
#   own_display.sh <test executable> [arguments...]
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
    unset DISPLAY WAYLAND_DISPLAY
    exec "$@"
fi

folder=$(mktemp -d)
server=""
test=""

# Ends child process $1 with TERM, or with KILL when it is still there after
# five seconds, and collects it.
EndChild() {
    kill -TERM "$1" 2>/dev/null
    for _ in {1..50}; do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

EndAll() {
    if [ -n "$test" ]; then
        EndChild "$test"
        test=""
    fi
    if [ -n "$server" ]; then
        EndChild "$server"
        server=""
    fi
    rm -rf "$folder"
}

# $1 the signal's name, $2 its number.
OnSignal() {
    EndAll
    trap - "$1"
    kill -s "$1" $$
    # Should the signal not end the shell, the status still names it.
    exit $((128 + $2))
}

trap EndAll EXIT
trap 'OnSignal INT 2' INT
trap 'OnSignal TERM 15' TERM
trap 'OnSignal HUP 1' HUP

mkfifo "$folder/number"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/number" 2>"$folder/server.log" &
server=$!
# The server writes the number once it takes connections; a loaded machine
# may take a while.
if ! read -r -t 120 number <"$folder/number" || [ -z "$number" ]; then
    echo "own_display.sh: Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
fi

DISPLAY=":$number" "$@" &
test=$!
wait "$test"
status=$?
test=""
exit "$status"
