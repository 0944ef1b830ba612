#!/bin/sh
# Makes docs/demo-html-map.png, the README's picture of vexlor.html: writes the demo game
# into a scratch directory, plays its three turns through vexlor --write, and has
# headless Chromium (through tests/browser/cdp.py) open turn 3's vexlor.html, zoom into
# the crowded centre, search for a ship and open its panel, then take the picture.
# Builds in build-demo/ as scripts/demo.sh does: the program's packages are all it
# needs, and chromium and python3.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/pictures.sh
install_packages $VEXLOR_PROGRAM_PACKAGES chromium python3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
play_demo_turns "$scratch"
mkdir -p docs
python3 - "$scratch/game1/vexlor.html" docs/demo-html-map.png <<'PY'
import os, sys
sys.path.insert(0, "tests/browser")
import cdp
page, picture = sys.argv[1], sys.argv[2]
with cdp.Chromium(width=1280, height=800) as browser:
    browser.open("file://" + os.path.abspath(page), "document.documentElement.hasAttribute('data-ready')")
    browser.evaluate("document.getElementById('map').focus()")
    for _ in range(2):
        browser.key("+", code="Equal")
    browser.evaluate("document.getElementById('search').focus()")
    browser.type_text("Voyager")
    browser.key("Enter", code="Enter", text="\r")
    browser.evaluate("document.getElementById('map').focus()")
    browser.key("ArrowLeft", code="ArrowLeft")
    browser.screenshot(picture)
PY
echo "wrote docs/demo-html-map.png"
