#!/bin/sh
# Sets up what the build and the tests need (Debian packages) and runs the whole test
# suite: a normal build, the Debian package built and checked, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short run of every fuzz target,
# and a short run of the benchmark and the terminal figures. Every part is switched on
# explicitly, so a part that cannot be built or run fails the script.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages $VEXLOR_PROGRAM_PACKAGES $VEXLOR_TEST_PACKAGES

jobs=$(nproc 2>/dev/null || echo 2)

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLOR_TESTS=ON -DVEXLOR_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --no-tests=error

echo "== Debian package, built and unpacked into a scratch root"
scripts/check_package.sh build

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVEXLOR_SANITIZE=ON -DVEXLOR_TESTS=ON -DVEXLOR_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure --no-tests=error

echo "== fuzz targets, short run"
fuzz/run.sh short

echo "== benchmark, short run"
build/bench/vexlor_bench --benchmark_min_time=0.05
echo "== terminal figures, short run (the times are not a test: a busy machine may miss one)"
build/bench/vexlor_terminal_figures 5
echo "== all tests passed"
