#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each of them.
#   bash scripts/fuzz.sh            short run of every target (as the tests do)
#   bash scripts/fuzz.sh 600        ten minutes each
#   bash scripts/fuzz.sh 600 fuzz_runeword_loader
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
only=${2:-}
bash scripts/install-deps.sh
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBERLOW_BUILD_FUZZ=ON \
  -DTAMBERLOW_BUILD_TESTS=OFF -DTAMBERLOW_BUILD_BENCH=OFF -DTAMBERLOW_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build build-fuzz --target fuzz_all
# The fuzz folder lists its own runs (the fuzz build has no other tests). A crash, leak or
# hang leaves its input in build-fuzz/fuzz/artifacts/.
if [ -n "$only" ]; then
  ctest --test-dir build-fuzz/fuzz --output-on-failure --no-tests=error -R "^${only}_short$" --timeout $((seconds + 120))
else
  ctest --test-dir build-fuzz/fuzz --output-on-failure --no-tests=error -L fuzz --timeout $((seconds + 120))
fi
