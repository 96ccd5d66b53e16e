#!/bin/sh
# Installs the Debian packages the build needs, and only those that are missing.
# Usage: tools/deps.sh [extra-package ...]
set -eu

# The window: SDL2, SDL2_ttf with the signage face Allerta and DejaVu as its fallback, SDL2_image for the
# drawings (its SVG loader), zlib for the PNG screenshots, xdg-utils to open links in the desktop's browser,
# and Xvfb with xdotool for the test that clicks in a real window. The package: rsvg-convert (librsvg2-bin)
# turns the app's icon into PNGs, dpkg-dev and desktop-file-utils check the .deb, and lintian and appstream
# (appstreamcli) are the referees of Debian packages and of software centres' metainfo.
packages="cmake ninja-build g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-allerta fonts-dejavu-core zlib1g-dev xdg-utils xvfb xauth
xdotool librsvg2-bin dpkg-dev desktop-file-utils lintian appstream $*"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "deps: installing missing Debian packages:$missing"
if [ "$(id -u)" = 0 ]; then
    run=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    run="sudo"
else
    echo "deps: cannot install without root or sudo; please run: apt-get install$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$run apt-get update -qq
# shellcheck disable=SC2086
$run apt-get install -y -qq --no-install-recommends $missing
