#!/usr/bin/env bash
# Builds the Qt that the Windows build links against (qtbase only, shared, release, the few features the
# program and its tests use), cross-compiled with mingw-w64 from Debian's own qt6-base source.
#
# It is built once into a cache folder outside the clone, named by a key over the Qt source version, the
# configure options, the toolchain file and the compiler, so it is rebuilt only when one of them changes.
# The build goes into a temporary folder that is renamed into place at the end: an interrupted build leaves
# nothing that a later run would take for a finished one.
#
# Prints the folder of the finished Qt on its last line. JOBS sets the build jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

jobs=${JOBS:-$(nproc)}
cache=${TAMBERLOW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamberlow}
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The host's moc, rcc and uic build the target Qt and the program, so the versions must match.
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
source_qt=$(apt-cache showsrc qt6-base | awk '/^Version:/ {print $2}' | sort -V | tail -n 1)
if [ -z "$source_qt" ]; then
  echo "build-windows-qt: the qt6-base source package is not known to apt (is the deb-src entry there?)" >&2
  exit 1
fi
if [ "${host_qt%%+*}" != "${source_qt%%+*}" ]; then
  echo "build-windows-qt: host Qt $host_qt and Qt source $source_qt differ" >&2
  exit 1
fi

options=(
  -release -shared -nomake examples -nomake tests
  -xplatform win32-g++
  -qt-host-path /usr
  # Bundled third-party code: nothing from the cross sysroot but the Windows API.
  -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
  -no-icu -no-zstd -no-dbus -no-opengl -no-feature-vulkan
  # Modules the program does not use.
  -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent -no-feature-xml
  # Image formats: the program reads only PNG.
  -no-feature-jpeg -no-feature-gif -no-feature-ico
  # Debian's source drops wintab.h; the Direct2D plug-in and DirectWrite 3 need headers mingw lacks.
  -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3
)
cmake_options=(
  -G Ninja
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
compiler_pkgs=$(dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)
key=$( { echo "$source_qt"; printf '%s\n' "${options[@]}" "${cmake_options[@]}"; cat "$toolchain";
         echo "$compiler"; echo "$compiler_pkgs"; } | sed "s|$root|ROOT|g" | sha256sum | cut -c1-16)
prefix=$cache/qt-${source_qt%%+*}-$key

if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# One build at a time: a second run waits, then finds the finished Qt. Under the lock the
# temporary folders left by interrupted builds are removed.
exec 8>"$cache/.qt-build.lock"
flock 8
if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$cache"/.qt-build-*
work=$(mktemp -d "$cache/.qt-build-XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Building Qt $source_qt for Windows into $prefix (key $key, $jobs jobs)" >&2

(
  cd "$work"
  apt-get source --download-only qt6-base="$source_qt" >&2
  tar xf qt6-base_*.orig.tar.xz
  src=$(find . -maxdepth 1 -type d -name 'qtbase-everywhere-src-*' | head -n 1)
  mkdir build
  cd build
  # The cache path is not in the key: the toolchain file is read from the clone only while Qt is configured.
  "../$src/configure" -prefix "$prefix" "${options[@]}" -- "${cmake_options[@]}" >&2
  cmake --build . --parallel "$jobs" >&2
  DESTDIR="$work/staging" cmake --install . >&2
)
# Renamed into place only when complete.
mv -T "$work/staging$prefix" "$prefix"
echo "$prefix"
