#!/usr/bin/env bash
# Builds the Debian package of Tamberlow: installs what is missing, makes a release build
# for /usr in build-deb/ and packs it with CPack. The package lands in build-deb/,
# named tamberlow_<version>_<architecture>.deb; install it with
#   sudo apt install ./build-deb/tamberlow_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTAMBERLOW_BUILD_TESTS=OFF -DTAMBERLOW_BUILD_BENCH=OFF -DTAMBERLOW_BUILD_FUZZ=OFF >/dev/null
cmake --build build-deb -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))"
rm -f build-deb/tamberlow_*.deb
(cd build-deb && cpack -G DEB)
ls -1 build-deb/tamberlow_*.deb
