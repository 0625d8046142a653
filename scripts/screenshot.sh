#!/bin/sh
# Starts the program under Xvfb on a sample volume, answers the start-up notice, and saves a
# picture of the main window (default docs/screenshot.png). Fails when the window does not
# map or the picture is blank. Needs Xvfb, xauth, xdotool and ImageMagick's import.
#   scripts/screenshot.sh [OUTPUT.png]       BUILD_DIR selects the build (default build/)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:-$root/docs/screenshot.png}

# The program is to use the X server, whatever the caller's platform.
unset QT_QPA_PLATFORM

if [ "${QUARVEL_INSIDE_XVFB:-}" = 1 ]; then
    "$build/quarvel" "$SAMPLE" &
    program=$!
    trap 'kill $program 2>/dev/null || true' EXIT
    notice=$(timeout 30 xdotool search --sync --onlyvisible --name "Copyright Information" | head -n 1)
    xdotool windowfocus --sync "$notice" key Return
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "sample.qel - Quarvel" | head -n 1)
    sleep 1
    import -window "$window" "$out"
    spread=$(convert "$out" -format "%[fx:standard_deviation]" info:)
    [ "$spread" != 0 ] || { echo "the window is blank" >&2; exit 1; }
    exit 0
fi

for tool in Xvfb xauth xdotool import; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "missing $tool: apt-get install xvfb xauth xdotool imagemagick" >&2
        exit 2
    }
done
[ -x "$build/quarvel" ] || { echo "no program in $build: build it first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/quarvel-sample" "$work/sample" >/dev/null
mkdir -p "$(dirname "$out")" "$work/run"
chmod 700 "$work/run"
HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run \
    SAMPLE=$work/sample.qel QUARVEL_INSIDE_XVFB=1 BUILD_DIR=$build \
    bash "$root/scripts/with-xvfb.sh" "$0" "$out"
echo "saved $out"
