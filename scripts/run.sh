#!/usr/bin/env bash
# Installs what is missing, builds Tamberlow and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tamberlow tamberlow_data
cd build/bin && exec ./tamberlow "$@"
