#!/bin/sh
# Makes docs/demo-screen.png, the README's picture of Vexlor on a terminal: the demo
# game's page with own ship 5's detail window open, as the real program draws it on the
# tests' terminal emulator (tests/e2e/picture/screen_picture.cpp writes it as SVG), then
# rendered with rsvg-convert.
# It needs the test packages of scripts/packages.sh, for the emulator.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/pictures.sh
install_packages $VEXLOR_PROGRAM_PACKAGES $VEXLOR_TEST_PACKAGES
terminal_picture docs/demo-screen.png
