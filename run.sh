#!/usr/bin/env bash
# Sets up, builds and plays the game through its host: in a window where a display exists,
# otherwise headless for a fixed number of frames, writing PNG frames. Arguments go to the host
# (see build/host/host --help).
set -euo pipefail
cd "$(dirname "$0")"

# The title's installation folder: the asset kit's output. Without it the game finds no assets.
TITLE_DIR="${TITLE_DIR:-build/assets/install}"
# The tablet's own folders: the players' save files, downloads and gallery.
TABLET_DIR="${TABLET_DIR:-build/tablet}"
# Headless, the frames played unless the game leaves first (--frames N among the arguments wins).
HEADLESS_FRAMES="${HEADLESS_FRAMES:-3600}"
# Where the PNG frames and the tour's screenshots go.
FRAMES_DIR="${FRAMES_DIR:-build/frames}"
# Headless, the tour of every scene plays itself (SCRIPT= for none).
SCRIPT="${SCRIPT-assets/tours/tour.txt}"

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DDV_TESTS=OFF -DDV_BENCH=OFF >/dev/null
# The asset kit's folder (target assets) and the game library are built when the tree has them.
targets=(host)
available="$(cmake --build build --target help)"
for t in assets game; do
  if grep -qE "(^|\.\.\. )$t(:|\$)" <<<"$available"; then
    targets+=("$t")
  fi
done
# Parallel build jobs: every core unless JOBS says otherwise.
cmake --build build -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

if [[ ! " ${targets[*]} " == *" game "* ]]; then
  echo "Built the host. There is nothing to play yet: the game library does not exist."
  exit 0
fi

args=(--root "$TABLET_DIR")
if [ -d "$TITLE_DIR" ]; then
  args+=(--title "$TITLE_DIR")
else
  echo "No title folder at $TITLE_DIR: the game runs without its assets."
fi

# The GL driver compiles into a shader cache of the game's own, made afresh for every run, so that
# the frame times are a first run's every time and no other program's shaders count in them.
if [ -z "${MESA_SHADER_CACHE_DIR:-}" ]; then
  export MESA_SHADER_CACHE_DIR="$PWD/build/shader-cache"
  rm -rf "$MESA_SHADER_CACHE_DIR"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/host/host "${args[@]}" "$@"
fi
if [ -n "$SCRIPT" ]; then
  # A tour plays from a new player, over a tablet folder of its own made afresh each run: the
  # saves under TABLET_DIR stay as they are. It opens the settings scene too, which needs the
  # developer switch.
  rm -rf build/tour-tablet
  args+=(--root build/tour-tablet --cheats --script "$SCRIPT")
fi
# The last run's frames are replaced only once the host has accepted its arguments and played.
echo "No display: playing headless."
# Frames over a tablet frame's 33 ms are listed, each seen or black.
scripts/play-headless.sh build/host/host "$FRAMES_DIR" --frames "$HEADLESS_FRAMES" --png-every 30 --slow-frames 33 "${args[@]}" "$@"
echo "Every 30th frame is a PNG file in $(pwd)/$FRAMES_DIR/ (frame-NNNNNN.png)${SCRIPT:+, and a picture of each scene the tour stops at (shot-NNNNNN.png)}."
