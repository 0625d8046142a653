#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. With --sanitize the tests are built
# with AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of their own; with
# --build-only they are built, not run. The output of the configure and build steps goes to
# the build folder's logs/, shown when a step fails; the test results are shown, then the
# skipped tests with their reasons.
set -euo pipefail
source "$(dirname "$0")/steps.sh"
dir=build
flags=(-DCMAKE_BUILD_TYPE=Release)
run=1
for option in "$@"; do
    case "$option" in
    --sanitize)
        dir=build-sanitize
        flags=(-DCMAKE_BUILD_TYPE=Debug -DQUARVEL_SANITIZE=ON)
        ;;
    --build-only) run=0 ;;
    *)
        echo "usage: $0 [--sanitize] [--build-only]" >&2
        exit 2
        ;;
    esac
done
writable "$dir"
bash scripts/deps.sh tests
step "$dir/logs/configure.log" "Configuring the build in $(shown "$dir")/" \
    cmake -S . -B "$dir" "${flags[@]}" -DQUARVEL_TESTS=ON
step "$dir/logs/build.log" "Building the program and the tests" cmake --build "$dir" -j "$(nproc)"
[ "$run" = 1 ] || exit 0
# The tests' home and runtime folder, removed afterwards.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/run"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME"
status=0
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300 || status=$?
# Run from the caller's folder, so that the log it names is found from there.
tree=$PWD shown_dir=$(shown "$dir")
(cd "$QUARVEL_CALLER" && bash "$tree/scripts/skip-reasons.sh" "$shown_dir")
exit "$status"
