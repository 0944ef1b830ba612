#!/bin/sh
# Sets up what the build needs (Debian packages) and runs the whole test suite: a
# normal build, the Debian package built and checked, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short run of every fuzz target,
# and a short run of the benchmark and the terminal figures.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages

jobs=$(nproc 2>/dev/null || echo 2)

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

echo "== Debian package, built and unpacked into a scratch root"
scripts/check_package.sh build

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVEXLOR_SANITIZE=ON -DVEXLOR_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure

if [ -x fuzz/run.sh ]; then
  echo "== fuzz targets, short run"
  fuzz/run.sh short
fi

if [ -x build/bench/vexlor_bench ]; then
  echo "== benchmark, short run"
  build/bench/vexlor_bench --benchmark_min_time=0.05
fi
if [ -x build/bench/vexlor_terminal_figures ]; then
  echo "== terminal figures, short run (not a test: a busy machine may miss a figure)"
  build/bench/vexlor_terminal_figures 5 || echo "terminal figures: the session did not run to its end"
fi
echo "== all tests passed"
