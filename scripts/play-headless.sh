#!/usr/bin/env bash
# Plays the game headless through the host, its PNG frames and screenshots going to FRAMES_DIR,
# and says how many frames were played. The frames of the last run stay until the host has
# accepted its arguments and played: the new ones go to a fresh folder first.
#   scripts/play-headless.sh HOST FRAMES_DIR [host options...]
set -euo pipefail

host=$1
frames_dir=$2
shift 2
staging="$frames_dir.new"
log="$(mktemp)"
trap 'rm -f "$log"; rm -rf "$staging"' EXIT
rm -rf "$staging"
mkdir -p "$staging"

# What the host will play, as it reads its options: the last --frames and --script win.
options=("$@")
frames=""
script=""
for ((i = 0; i + 1 < ${#options[@]}; ++i)); do
  case "${options[i]}" in
    --frames) frames="${options[i + 1]}" ;;
    --script) script="${options[i + 1]}" ;;
  esac
done
echo "Playing ${frames:+up to $frames frames }headless${script:+ along $script}."

status=0
# The host's lines name the files where they will be, not in the fresh folder.
"$host" --headless --png-dir "$staging" --shot-dir "$staging" "$@" 2>&1 | tee "$log" |
  while IFS= read -r line; do printf '%s\n' "${line//"$staging"/"$frames_dir"}"; done || status=$?
# The host says how many frames it played once it has run; without that line it did not start.
played="$(sed -n 's/^host: played \([0-9]*\) frames$/\1/p' "$log" | tail -n 1)"
if [ -z "$played" ]; then
  echo "The host did not start: the frames of the last run in $frames_dir/ are kept."
  exit "$status"
fi
rm -rf "$frames_dir"
mv "$staging" "$frames_dir"
echo "Played $played frames headless."
exit "$status"
