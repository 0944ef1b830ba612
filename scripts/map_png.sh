#!/bin/sh
# Makes docs/demo-map-terminal.png, the README's picture of the star map on a terminal:
# the demo game's third turn, the map opened on own ship 5 and zoomed in once, as the
# real program draws it on the tests' terminal emulator in a UTF-8 locale
# (tests/e2e/picture/screen_picture.cpp --map writes it as SVG), then rendered with
# rsvg-convert. Builds in build-pictures/ with the tests switched on, for the emulator:
# it needs the test packages of scripts/packages.sh.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages $VEXLOR_PROGRAM_PACKAGES $VEXLOR_TEST_PACKAGES
cmake -S . -B build-pictures -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLOR_TESTS=ON -DVEXLOR_BENCH=OFF >/dev/null
cmake --build build-pictures -j "$(nproc 2>/dev/null || echo 2)" --target vexlor vexlor-screen-picture
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build-pictures/tests/e2e/vexlor-screen-picture "$scratch/map.svg" --map
mkdir -p docs
rsvg-convert -o docs/demo-map-terminal.png "$scratch/map.svg"
echo "wrote docs/demo-map-terminal.png"
