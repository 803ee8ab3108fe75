#!/usr/bin/env bash
# own_display.sh ends its Xvfb and its test with itself: when the test
# returns (passing the test's status on), and when the script is interrupted
# by INT, TERM or HUP (dying of that signal). Without Xvfb the test sees no
# display.
set -u
launcher="$(cd "$(dirname "$0")" && pwd)/own_display.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0
Fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A path with bash and no Xvfb.
mkdir "$folder/bin"
ln -s "$(command -v bash)" "$folder/bin/bash"
seen=$(PATH="$folder/bin" DISPLAY=:0 WAYLAND_DISPLAY=wayland-0 "$launcher" /bin/sh -c \
    'echo "${DISPLAY-none} ${WAYLAND_DISPLAY-none}"')
[ "$seen" = "none none" ] || Fail "without Xvfb the test saw the displays \"$seen\""

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "No Xvfb: only the case without it ran."
    exit $((failures > 0))
fi

# Fails when any of the processes $2... still runs after case $1, and ends
# it, so that a failing run leaves nothing behind.
ExpectGone() {
    local name=$1
    shift
    for pid in "$@"; do
        if [ -e "/proc/$pid" ] && [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" != Z ]; then
            Fail "$name: process $pid ($(cat "/proc/$pid/comm")) still runs"
            kill -KILL "$pid" 2>/dev/null
        fi
    done
}

# The probe test writes its pid and its display server's (the Xvfb its
# launcher started) to file $1, then ends with status 3 or, given "wait",
# waits to be ended.
probe="$folder/probe.sh"
cat >"$probe" <<'PROBE'
#!/bin/sh
server=$(ps -o pid=,comm= --ppid "$PPID" | awk '$2 == "Xvfb" { print $1 }')
echo "$$ $server" >"$1.part" && mv "$1.part" "$1"
[ "$2" = wait ] && exec sleep 600
exit 3
PROBE
chmod +x "$probe"

"$launcher" "$probe" "$folder/pids" return
status=$?
[ "$status" = 3 ] || Fail "return: exit status $status, not the test's 3"
if read -r test server <"$folder/pids" && [ -n "$server" ]; then
    ExpectGone return "$test" "$server"
else
    Fail "return: the test did not run"
fi

# Started as the shell of a terminal or CTest starts it: with INT not ignored.
set -m
for signal in INT TERM HUP; do
    rm -f "$folder/pids"
    "$launcher" "$probe" "$folder/pids" wait &
    launched=$!
    for _ in {1..1200}; do
        [ -e "$folder/pids" ] && break
        sleep 0.1
    done
    if ! read -r test server <"$folder/pids" || [ -z "$server" ]; then
        Fail "$signal: the test did not start"
        kill -TERM "$launched"
        wait "$launched"
        continue
    fi
    kill -s "$signal" "$launched"
    for _ in {1..300}; do
        kill -0 "$launched" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$launched" 2>/dev/null; then
        Fail "$signal: own_display.sh still runs"
        kill -KILL "$launched" 2>/dev/null
    fi
    wait "$launched"
    status=$?
    [ "$status" = $((128 + $(kill -l "$signal"))) ] || Fail "$signal: exit status $status"
    ExpectGone "$signal" "$test" "$server"
done

[ "$failures" = 0 ] && echo "own_display.sh ends its server and its test."
exit $((failures > 0))
