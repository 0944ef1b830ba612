# What the scripts that draw the README's pictures share; sourced by them, after
# scripts/packages.sh, from the source directory.

# play_demo_turns DIR: builds the program in build-demo/ without the tests (as
# scripts/demo.sh does) and plays the demo game's three turns in DIR through
# vexlor --write (a start, W and Escape without a terminal): turn 3's files are then
# in DIR/game1.
play_demo_turns() {
  cmake -S . -B build-demo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLOR_TESTS=OFF -DVEXLOR_BENCH=OFF >/dev/null
  cmake --build build-demo -j "$(nproc 2>/dev/null || echo 2)" --target vexlor-mkgame vexlor
  top=$(pwd)
  for turn in 1 2 3; do
    build-demo/vexlor-mkgame --turn "$turn" "$1" "$1/game1"
    (cd "$1" && "$top/build-demo/vexlor" --write game1 5)
  done
}

# terminal_picture PNG [ARGS...]: the real program as the tests' terminal emulator shows
# it (tests/e2e/picture/screen_picture.cpp, given ARGS, writes it as SVG), rendered with
# rsvg-convert into PNG. Builds in build-pictures/ with the tests switched on, for the
# emulator.
terminal_picture() {
  png=$1
  shift
  cmake -S . -B build-pictures -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLOR_TESTS=ON -DVEXLOR_BENCH=OFF >/dev/null
  cmake --build build-pictures -j "$(nproc 2>/dev/null || echo 2)" --target vexlor vexlor-screen-picture
  svg=$(mktemp --suffix=.svg)
  build-pictures/tests/e2e/vexlor-screen-picture "$svg" "$@"
  mkdir -p "$(dirname "$png")"
  rsvg-convert -o "$png" "$svg"
  rm -f "$svg"
  echo "wrote $png"
}
