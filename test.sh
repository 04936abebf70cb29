#!/usr/bin/env bash
# Checks the include rules, sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test; then builds the fuzz harnesses with clang and runs each over its seeds and
# for a few seconds.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/check-includes.sh
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Sanitize -DDV_SANITIZE=ON -DDV_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"
bash scripts/fuzz.sh
