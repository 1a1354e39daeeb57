#!/usr/bin/env bash
# The Windows build, made on Debian 12: installs what it needs, builds the cross Qt once
# (cached outside the clone, scripts/build-windows-qt.sh), builds the build-time tools for this
# machine and Tamberlow for 64-bit Windows, runs every test under Wine, and writes
#   build-windows/Tamberlow-<version>-windows-x64.zip        the program folder
#   build-windows/Tamberlow-<version>-windows-x64-setup.exe  its installer
#
# JOBS sets the build and test jobs (default: nproc); TAMBERLOW_CACHE the cache folder
# (default: ${XDG_CACHE_HOME:-~/.cache}/tamberlow). --no-tests skips the test run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}
export JOBS=$jobs
run_tests=1
[ "${1:-}" = "--no-tests" ] && run_tests=

started=$(date +%s)
step() { echo "== $* ($(($(date +%s) - started)) s)"; }

step "Packages"
bash scripts/install-deps.sh --windows

step "Qt for Windows"
qt=$(bash scripts/build-windows-qt.sh | tail -n 1)
echo "Qt: $qt"

out=$root/build-windows
step "Build-time tools for this machine"
cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTAMBERLOW_BUILD_TESTS=OFF -DTAMBERLOW_BUILD_BENCH=OFF >/dev/null
cmake --build "$out/host" --parallel "$jobs" \
  --target tamberlow-prerender tamberlow-known-fits tamberlow-render-icons

step "Tamberlow for Windows"
cmake -S . -B "$out/win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DTAMBERLOW_HOST_TOOLS="$out/host/bin" -DTAMBERLOW_BUILD_BENCH=OFF >/dev/null
cmake --build "$out/win" --parallel "$jobs"

if [ -n "$run_tests" ]; then
  step "Tests under Wine"
  # Every test CTest knows, each in a Wine virtual desktop on an X server of its own.
  ctest --test-dir "$out/win" --output-on-failure --parallel "$jobs" --timeout 600
fi

step "Zip and installer"
# The version as users read it (1.03), and its four numbers for Windows (1.0.3.0).
version=$(sed -n 's/^TAMBERLOW_VERSION:INTERNAL=//p' "$out/win/CMakeCache.txt")
version_numbers=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/win/CMakeCache.txt").0
name=Tamberlow-$version-windows-x64
stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage"
cmake --install "$out/win" --prefix "$stage/$name" --strip >/dev/null
find "$stage/$name" -iname '*.dll' -o -iname '*.exe' | xargs x86_64-w64-mingw32-strip --strip-unneeded
# Qt finds its plug-ins beside the program.
printf '[Paths]\nPrefix = .\nPlugins = .\n' >"$stage/$name/qt.conf"

rm -f "$out/$name.zip"
(cd "$stage" && zip -q -r -9 "$out/$name.zip" "$name")

# The uninstaller removes exactly the files installed: deepest first, then the folders.
list=$stage/uninstall-files.nsh
(
  cd "$stage/$name"
  find . -type f | sed 's|^\./||' | sort | while read -r f; do
    printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
  done
  find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | while read -r d; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
) >"$list"
makensis -V2 -DVERSION="$version" -DVERSION_NUMBERS="$version_numbers" -DSOURCE="$stage/$name" \
  -DICON="$out/win/packaging/windows/tamberlow.ico" -DWELCOME_BITMAP="$out/win/packaging/windows/welcome.bmp" \
  -DFILE_LIST="$list" -DOUTFILE="$out/$name-setup.exe" packaging/windows/tamberlow.nsi

step "Done"
ls -l "$out/$name.zip" "$out/$name-setup.exe"
