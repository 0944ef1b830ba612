#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build directory and runs each of them.
#
#   fuzz/run.sh [short]    every target for FUZZ_SECONDS (default 20) seconds, one after
#                          the other
#   fuzz/run.sh long       every target for FUZZ_RUNS (default 10,000,000) executions,
#                          all at once
#   fuzz/run.sh MODE TARGET...   only the named targets (database, targets, ...)
#
# FUZZ_FORK=N runs each target as N worker processes (libFuzzer's -fork), for a long run
# of a slow target such as screens.
#
# FUZZ_BUILD (default <source>/build-fuzz) is the build directory. In it, corpus/<target>
# is the growing corpus (started from the seeds that vexlor-fuzz-seeds writes from the
# fixture writer into fuzz/seeds/<target>), logs/<target>.log libFuzzer's output, and
# crashes/<target>/ the input of any crash, timeout or leak. Reproduce one with
#   <build>/fuzz/fuzz_<target> FILE
# The script fails when any target found something.
set -u -o pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$source_dir/build-fuzz}
seconds=${FUZZ_SECONDS:-20}
runs=${FUZZ_RUNS:-10000000}
long=0
case ${1:-short} in
  short) ;;
  long | --long) long=1 ;;
  *) echo "usage: $0 [short|long] [TARGET...]" >&2; exit 2 ;;
esac
(($# > 0)) && shift

cmake -S "$source_dir" -B "$build" -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLOR_FUZZ=ON -DVEXLOR_TESTS=OFF -DVEXLOR_BENCH=OFF >/dev/null || exit 1
# Every target the build defines (fuzz/CMakeLists.txt lists them once), so a new target
# runs here without a second list to forget.
mapfile -t all_targets <"$build/fuzz/targets" || exit 1
targets=("${@:-${all_targets[@]}}")
cmake --build "$build" -j"$(nproc)" --target vexlor-fuzz-seeds "${targets[@]/#/fuzz_}" >/dev/null || exit 1

mkdir -p "$build/logs"

# Runs one target; its exit status is libFuzzer's (0: nothing found).
fuzz_one() {
  local name=$1
  local crashes=$build/crashes/$name
  local corpus=$build/corpus/$name
  mkdir -p "$crashes" "$corpus"
  local budget=(-max_total_time="$seconds")
  ((long)) && budget=(-runs="$runs")
  [[ -n ${FUZZ_FORK:-} ]] && budget+=(-fork="$FUZZ_FORK")
  "$build/fuzz/fuzz_$name" "${budget[@]}" -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$corpus" "$build/fuzz/seeds/$name" >"$build/logs/$name.log" 2>&1
}

# One line per target: executions, coverage, and where a finding is.
summarize() {
  local name=$1 status=$2
  local log=$build/logs/$name.log
  local executed cov
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # With workers, only the parent's progress lines count them all.
  [[ -n ${FUZZ_FORK:-} ]] && executed=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  if ((status == 0)); then
    printf '%-11s ok      executions: %s  %s\n' "$name" "${executed:-?}" "${cov:-cov: ?}"
  else
    printf '%-11s FAILED  (status %s) input kept in %s/crashes/%s/, log in %s\n' \
      "$name" "$status" "$build" "$name" "$log"
    grep -m3 -E 'ERROR|fuzz check failed|SUMMARY' "$log" | sed 's/^/            /'
  fi
}

failed=0
# Reports one target's end and remembers a failure.
finish() {
  summarize "$1" "$2"
  (($2 == 0)) || failed=1
}

if ((long)); then
  declare -A pid
  for name in "${targets[@]}"; do
    fuzz_one "$name" &
    pid[$name]=$!
  done
  for name in "${targets[@]}"; do
    wait "${pid[$name]}"
    finish "$name" $?
  done
else
  for name in "${targets[@]}"; do
    fuzz_one "$name"
    finish "$name" $?
  done
fi
exit "$failed"
