#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Tamberlow need;
# with --windows also those of the Windows build.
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

# The Windows build (scripts/build-windows.sh): the cross compiler, Wine to run the tests, NSIS
# and zip to package, and the apt tools that fetch Qt's source (from a deb-src entry, added
# below when the system has none).
windows_packages=(
  g++-mingw-w64-x86-64-posix wine wine64 nsis zip dpkg-dev xz-utils
)
if [ "${1:-}" = "--windows" ]; then
  packages+=("${windows_packages[@]}")
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# The Debian mirror the system already fetches its packages from, so that a machine behind a
# mirror of its own fetches Qt's source there too; Debian's own address when none is found.
debian_mirror() {
  local uri
  uri=$(grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -E '/debian/?$' | head -n 1)
  if [ -z "$uri" ]; then
    uri=$(grep -hsE '^deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
      sed -E 's/^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+bookworm[[:space:]].*/\2/;t;d' |
      grep -E '/debian/?$' | head -n 1)
  fi
  printf '%s' "${uri:-http://deb.debian.org/debian}"
}

need_update=
if [ "${1:-}" = "--windows" ] && ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Version:'; then
  if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    mirror=$(debian_mirror)
    echo "Adding a deb-src entry for Debian 12 (bookworm) from $mirror: the Windows build needs Qt's source."
    printf '%s\n' "Types: deb-src" "URIs: $mirror" "Suites: bookworm" "Components: main" \
      "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tamberlow-src.sources >/dev/null
  fi
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  [ -z "$need_update" ] || "${sudo_cmd[@]}" apt-get update -q
  echo "All packages are installed."
  exit 0
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
