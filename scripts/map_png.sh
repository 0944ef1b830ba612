#!/bin/sh
# Makes docs/demo-map-terminal.png, the README's picture of the star map on a terminal:
# writes the demo game into a scratch directory, plays its three turns through
# vexlor --write, starts Vexlor on it in a detached tmux terminal of 80 x 25 in a UTF-8
# locale, presses M and + (zoomed in once around the ship under the bar), captures the
# screen with its colours and renders it through scripts/terminal_svg.py and
# rsvg-convert. Builds in build-demo/ as scripts/demo.sh does.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages $VEXLOR_PROGRAM_PACKAGES librsvg2-bin tmux python3 fonts-dejavu-core
cmake -S . -B build-demo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLOR_TESTS=OFF -DVEXLOR_BENCH=OFF >/dev/null
cmake --build build-demo -j "$(nproc 2>/dev/null || echo 2)" --target vexlor-mkgame vexlor
top=$(pwd)
scratch=$(mktemp -d)
session="vexlor-map-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for turn in 1 2 3; do
  build-demo/vexlor-mkgame --turn "$turn" "$scratch" "$scratch/game1"
  (cd "$scratch" && "$top/build-demo/vexlor" --write game1 5)
done
tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
  "cd '$scratch' && LANG=C.UTF-8 TERM=xterm-256color '$top/build-demo/vexlor' game1 5"
sleep 1
tmux send-keys -t "$session" M
sleep 0.5
tmux send-keys -t "$session" +
sleep 0.5
tmux capture-pane -t "$session" -e -p > "$scratch/screen.ansi"
tmux send-keys -t "$session" Escape Escape
python3 scripts/terminal_svg.py 80 25 < "$scratch/screen.ansi" > "$scratch/screen.svg"
mkdir -p docs
rsvg-convert -o docs/demo-map-terminal.png "$scratch/screen.svg"
echo "wrote docs/demo-map-terminal.png"
