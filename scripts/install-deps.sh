#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Tamberlow need.
# Safe to run again: apt-get is called only when a package is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  # runtime: SVG plug-in, platform plug-ins, fonts standing in for the Windows font names
  qt6-qpa-plugins libqt6svg6 fonts-liberation2 fonts-bebas-neue fonts-dejavu-core
  # tests, fuzzing, screenshots, packaging checks
  clang-14 libclang-rt-14-dev xvfb xauth x11-utils imagemagick openbox desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "All packages are installed."
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
