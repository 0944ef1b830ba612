#!/bin/sh
# Installs what building the program needs (not the test tools), builds Vexlor without
# the tests and benchmarks in build-demo/, writes the demo game into demo/ and starts
# Vexlor on it as the player of race 5. Run it again with --turn 2, then --turn 3, to
# see each next turn merged into the book kept from the one before: ships move from
# turn to turn.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages $VEXLOR_PROGRAM_PACKAGES
turn=1
if [ "${1:-}" = "--turn" ]; then turn="${2:-1}"; fi
cmake -S . -B build-demo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLOR_TESTS=OFF -DVEXLOR_BENCH=OFF >/dev/null
cmake --build build-demo -j "$(nproc 2>/dev/null || echo 2)" --target vexlor vexlor-mkgame
build-demo/vexlor-mkgame --turn "$turn" demo demo/game1
cd demo
exec ../build-demo/vexlor game1 5
