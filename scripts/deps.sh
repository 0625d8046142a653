#!/usr/bin/env bash
# Installs, with apt-get, whatever is missing of the packages that running the viewer needs
# (bash scripts/deps.sh viewer) or that building and running every test needs as well
# (bash scripts/deps.sh tests). apt-get's output goes to build/logs/, shown when it fails.
set -euo pipefail
source "$(dirname "$0")/steps.sh"
viewer=(cmake g++ make pkg-config qt6-base-dev libxcb1-dev fonts-dejavu-core)
# GoogleTest; Xvfb, xdotool and ImageMagick for the start-up picture; ImageJ for the macro
# round trip; the locale sources for the decimal-comma locale; desktop-file-validate; the tools
# that make the small btrfs and XFS disks the saving tests mount when run as root.
tests=(libgtest-dev xvfb xauth xdotool imagemagick imagej locales desktop-file-utils btrfs-progs
    xfsprogs)
case "${1:-}" in
viewer) packages=("${viewer[@]}") ;;
tests) packages=("${viewer[@]}" "${tests[@]}") ;;
*)
    echo "usage: $0 viewer|tests" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
writable build/logs
noun=packages them=them
[ ${#missing[@]} = 1 ] && noun=package them=it
install=(env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends
    "${missing[@]}")
# For a user who may not install them: the packages and the command to run as root.
ask_root() {
    echo "Missing $noun: ${missing[*]}" >&2
    echo "Install $them as root, then run this again:" >&2
    echo "    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
}
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || ask_root
    sudo=(sudo)
    # Any password is asked for here, before the output goes to the log. It fails, after sudo
    # has said why, for a user whom sudo does not let run anything.
    sudo -v || ask_root
    # A user whom sudo lets run only something else passes that: sudo is asked whether it runs
    # the two commands themselves, and answers with its status.
    sudo -l apt-get update >/dev/null || ask_root
    sudo -l "${install[@]}" >/dev/null || ask_root
fi
echo "Installing ${#missing[@]} missing $noun: ${missing[*]}"
step build/logs/apt-update.log "Updating the package lists" "${sudo[@]}" apt-get update
# apt-get update ends with status 0 when it reaches no mirror and leaves its errors in its log;
# they are then why the install finds no package, and are shown after the install's own.
install_after_update() {
    local status=0
    "${sudo[@]}" "${install[@]}" || status=$?
    [ "$status" = 0 ] && return 0
    if grep -qE '^(W|E):' build/logs/apt-update.log; then
        echo "Updating the package lists gave these errors" \
            "(log: $(shown build/logs/apt-update.log)):"
        grep -E '^(W|E):' build/logs/apt-update.log
    fi
    return "$status"
}
step build/logs/apt-install.log "Installing $them" install_after_update
