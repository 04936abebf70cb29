#!/usr/bin/env bash
# Sets up, builds, and runs the game through its host.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DDV_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/host/host ]; then
  exec build/host/host "$@"
fi
echo "Built the engine. There is nothing to run yet: the game library and its host do not exist."
