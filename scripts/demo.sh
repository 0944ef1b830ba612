#!/bin/sh
# Sets up what the build needs, builds Vexlor, writes the demo game into demo/ and
# starts Vexlor on it as the player of race 5. Run it again with --turn 2 to see the
# next turn merged into the book kept from the first.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages
turn=1
if [ "${1:-}" = "--turn" ]; then turn="${2:-1}"; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target vexlor vexlor-mkgame
build/vexlor-mkgame --turn "$turn" demo demo/game1
cd demo
exec ../build/vexlor game1 5
