#!/bin/sh
# Makes docs/demo-star-map.png, the README's picture: writes the demo game into a
# scratch directory, plays its three turns through vexlor --write (a start, W and
# Escape without a terminal), and renders turn 3's vexlor.svg with rsvg-convert. Turn 3
# shows every state a ship can be in, the ships not seen again faded, and the moving
# ships with their estimated courses. Builds in build-demo/ as scripts/demo.sh does:
# the program's packages are all it needs, and librsvg2-bin.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/pictures.sh
install_packages $VEXLOR_PROGRAM_PACKAGES librsvg2-bin
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
play_demo_turns "$scratch"
mkdir -p docs
rsvg-convert -o docs/demo-star-map.png "$scratch/game1/vexlor.svg"
echo "wrote docs/demo-star-map.png"
