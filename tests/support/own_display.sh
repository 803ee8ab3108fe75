#!/usr/bin/env bash
# Runs a windowed test on an X display of its own: a display has one
# clipboard, one keyboard focus and one pointer, so tests that run side by
# side on one display could read each other's clipboard or take each other's
# keys. Xvfb picks a free display number itself and tells it through a pipe,
# so any number of these can start at once. Without Xvfb the test runs as it
# is (and skips its windowed cases).
#
#   own_display.sh <test executable> [arguments...]
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
    exec "$@"
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkfifo "$folder/number"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/number" 2>"$folder/server.log" &
server=$!
# The server writes the number once it takes connections; a loaded machine
# may take a while.
if ! read -r -t 120 number <"$folder/number" || [ -z "$number" ]; then
    echo "own_display.sh: Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    exit 1
fi

DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
