#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those that are missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libglibmm-2.4-dev libboost-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libvorbis-dev libpng-dev
  # The host's window and sound; a virtual display for its tests.
  libsdl2-dev xvfb xauth
  # The asset kit: fonts and placeholder text through FreeType.
  libfreetype-dev fonts-dejavu-core
  # The fuzz build: clang, and libFuzzer with clang's sanitizer runtimes (only recommended by clang).
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
