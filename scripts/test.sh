#!/usr/bin/env bash
# Installs what is missing, builds Tamberlow with its tests and runs them all, then the
# short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
# Short bounded runs of every fuzz target (clang build in build-fuzz).
bash scripts/fuzz.sh 5
