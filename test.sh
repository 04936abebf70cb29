#!/usr/bin/env bash
# Checks the include rules, sets up, builds the tests and the fuzz harnesses in one clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs every test, then runs each harness over its
# seeds and for a few seconds.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/check-includes.sh
bash scripts/setup.sh
# Parallel build and test jobs: every core unless JOBS says otherwise.
jobs="${JOBS:-$(nproc)}"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Sanitize -DDV_SANITIZE=ON -DDV_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DDV_FUZZ_HARNESSES=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"
FUZZ_BUILD=build-test DVJOBS="$jobs" bash scripts/fuzz.sh
