#!/usr/bin/env bash
# Installs, with apt-get, whatever of the build and test packages is missing.
set -euo pipefail
packages=(cmake g++ make pkg-config libgtest-dev qt6-base-dev xvfb xauth fonts-dejavu-core xdotool
    imagemagick imagej)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
