#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb on the first free display, reachable only with
# a cookie that this command is given, on Linux's abstract socket alone (the X libraries try it
# first), so that it makes no /tmp/.X11-unix. Returns the command's status once the server has
# ended, so that no server, lock file or socket outlives the command.
#   scripts/with-xvfb.sh COMMAND [ARG...]       XVFB_SCREEN sets the screen (default 1024x768x24)
set -euo pipefail
[ $# -ge 1 ] || {
    echo "usage: $0 COMMAND [ARG...]" >&2
    exit 2
}
work=$(mktemp -d)
server=
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP
export XAUTHORITY="$work/auth"
cookie=$(mcookie)
# The server takes every cookie of its file, whatever display an entry names; the entry for
# the display itself is added once the server has told its number.
touch "$XAUTHORITY"
xauth -q add :0 . "$cookie"
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -nolisten unix -noreset -auth "$XAUTHORITY" \
    -screen 0 "${XVFB_SCREEN:-1024x768x24}" 3>"$work/display" 2>"$work/log" &
server=$!
if ! read -r number <"$work/display"; then
    cat "$work/log" >&2
    exit 1
fi
xauth -q add ":$number" . "$cookie"
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
