#!/bin/sh
# Makes docs/demo-map-terminal.png, the README's picture of the star map on a terminal:
# the demo game's third turn, the map opened on own ship 5 and zoomed in once, as the
# real program draws it on the tests' terminal emulator in a UTF-8 locale
# (tests/e2e/picture/screen_picture.cpp --map writes it as SVG), then rendered with
# rsvg-convert.
# It needs the test packages of scripts/packages.sh, for the emulator.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/pictures.sh
install_packages $VEXLOR_PROGRAM_PACKAGES $VEXLOR_TEST_PACKAGES
terminal_picture docs/demo-map-terminal.png --map
