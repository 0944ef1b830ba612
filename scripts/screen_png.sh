#!/bin/sh
# Makes docs/demo-screen.png, the README's picture of Vexlor on a terminal: the demo
# game's page with own ship 5's detail window open, as the real program draws it on the
# tests' terminal emulator (tests/e2e/picture/screen_picture.cpp writes it as SVG), then
# rendered with rsvg-convert. Builds in build-pictures/ with the tests switched on, for
# the emulator: it needs the test packages of scripts/packages.sh.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages $VEXLOR_PROGRAM_PACKAGES $VEXLOR_TEST_PACKAGES
cmake -S . -B build-pictures -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLOR_TESTS=ON -DVEXLOR_BENCH=OFF >/dev/null
cmake --build build-pictures -j "$(nproc 2>/dev/null || echo 2)" --target vexlor vexlor-screen-picture
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build-pictures/tests/e2e/vexlor-screen-picture "$scratch/screen.svg"
mkdir -p docs
rsvg-convert -o docs/demo-screen.png "$scratch/screen.svg"
echo "wrote docs/demo-screen.png"
