#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz, writes each one's seeds from the test writers, and
# runs it over them and then for a bounded time. Fails when any harness crashes.
# FUZZ_BUILD=<dir> uses a build configured elsewhere with the harnesses beside the tests
# (-DDV_FUZZ_HARNESSES=ON, as ./test.sh does) instead of configuring build-fuzz.
#   scripts/fuzz.sh                      every harness, 5 s each, two at a time
#   scripts/fuzz.sh <harness> <seconds>  one harness for longer, e.g. TileAnimData 600
#   scripts/fuzz.sh all <seconds>        every harness for longer
# Inputs found are kept in build-fuzz/corpus/<harness> and run again next time; crashes are
# written to build-fuzz/crashes/, each harness's output to build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

only=${1:-all}
if [ "$only" = all ]; then only=; fi
seconds=${2:-5}
jobs=${DVJOBS:-$(nproc)}   # for the build; harnesses run FUZZJOBS (2) at a time
runs=${FUZZJOBS:-2}
build=${FUZZ_BUILD:-build-fuzz}

if [ -z "${FUZZ_BUILD:-}" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build" -DDV_FUZZ=ON -DCMAKE_BUILD_TYPE=Sanitize -DDV_WERROR=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
fi
targets=()
if [ -n "$only" ]; then targets=(--target "fuzz_$only"); fi
cmake --build "$build" -j "$jobs" "${targets[@]}"

# The same surroundings as the tests (see tests/CMakeLists.txt).
export EGL_PLATFORM=surfaceless
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0:use_tls=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

harnesses=()
if [ -n "$only" ]; then
  harnesses=("$only")
else
  for program in "$build"/tests/fuzz/fuzz_*; do harnesses+=("${program##*/fuzz_}"); done
fi

mkdir -p "$build/logs" "$build/crashes"
run() {
  local name=$1 program=$build/tests/fuzz/fuzz_$1
  local seeds=$build/seeds/$name corpus=$build/corpus/$name log=$build/logs/$name.log
  rm -rf "$seeds"
  mkdir -p "$corpus"
  "$program" --write-seeds="$seeds"
  # Every seed and kept input runs first; then new inputs for the given time.
  if "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$name-" "$corpus" "$seeds" >"$log" 2>&1; then
    echo "$name: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)"
    touch "$build/logs/$name.passed"
  else
    echo "$name: FAILED, see $log"
    grep -E -A30 'ERROR|runtime error|deadly signal|Test unit written' "$log" | head -60
  fi
}
export -f run
export build seconds

rm -f "$build"/logs/*.passed
printf '%s\n' "${harnesses[@]}" | xargs -P "$runs" -I{} bash -c 'run {}'
passed=$(find "$build/logs" -name '*.passed' | wc -l)
failed=$((${#harnesses[@]} - passed))
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
