#!/bin/sh
# The web app manifest's screenshots (web/screenshots/*.png): the drawn station as a phone shows it,
# shot by the game itself from web/screenshots.tscript, at 540x960 with no advert placeholders. Run it
# again after the drawings of those views change; the PNGs are committed.
# Usage: tools/web-shots.sh [BUILD_DIR]   (default build/, which `make build` makes)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/terminus" script web/screenshots.tscript --shots "$out" --screen 540x960 >/dev/null 2>&1
mkdir -p web/screenshots
for shot in platform corridor lockers; do cp "$out/$shot.png" "web/screenshots/$shot.png"; done
ls -l web/screenshots
