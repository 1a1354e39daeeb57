#!/usr/bin/env bash
# Runs one Windows test program under Wine, as CTest's emulator in a cross build:
#
#   wine-test.sh --prefix WINEPREFIX --dlls DIR[:DIR...] [--plain] PROGRAM.exe [ARGUMENTS...]
#
# --plain runs a program that is not a Qt Test program as it is, with its exit status and its
# output: no desktop, no results file.
#
# The program runs in a Wine virtual desktop of its own (a window manager for its focus and
# activation tests) on an X server of its own (Xvfb), so that tests run side by side do not
# take the focus from one another, on Qt's real Windows platform: the offscreen platform and
# font folder that the Linux tests are given are left out. Other QT_* variables reach it (Wine
# passes WINEQT_* on as QT_*). The DLL folders (Qt's, the compiler runtime's) go on its PATH.
#
# Qt Test writes its results with -o to a file, which is printed; the program passed when the
# totals say that nothing failed (a virtual desktop does not hand back the exit status).
set -uo pipefail

prefix=
dlls=
plain=
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) prefix=$2; shift 2 ;;
    --dlls) dlls=$2; shift 2 ;;
    --plain) plain=1; shift ;;
    *) break ;;
  esac
done
if [ -z "$prefix" ] || [ $# -lt 1 ]; then
  echo "usage: wine-test.sh --prefix WINEPREFIX --dlls DIR[:DIR...] PROGRAM.exe [ARGUMENTS...]" >&2
  exit 2
fi
program=$1
shift

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No .NET or Gecko installer dialog when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# The prefix is made once, by whichever test comes first.
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.tamberlow-ready" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.tamberlow-ready"
  fi
) 9>"$prefix.lock"

windows_path() {
  # Wine's Z: drive is the Unix root.
  local p
  p=$(readlink -f "$1")
  printf 'Z:%s' "${p//\//\\}"
}
winepath_list=
IFS=: read -r -a dll_dirs <<<"$dlls"
for d in "${dll_dirs[@]}"; do
  [ -n "$d" ] && winepath_list+="$(windows_path "$d");"
done
export WINEPATH="$winepath_list"

for v in $(compgen -e | grep '^QT_'); do
  case $v in
    QT_QPA_PLATFORM | QT_QPA_FONTDIR) ;;
    *) export "WINE$v=${!v}" ;;
  esac
done
# Qt's messages to standard error rather than to the debugger.
export WINEQT_FORCE_STDERR_LOGGING=1

if [ -n "$plain" ]; then
  # No window, so no display: none that another test's X server takes away.
  unset DISPLAY
  exec wine "$program" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tamberlow-wine-XXXXXX")
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(cat "$work/display")"
fi

name=$(basename "$program" .exe)
results="$work/results.txt"
# Under load (many desktops starting at once) Wine now and then fails to start the program at
# all: its launcher says so and the program never ran. That is tried again, a few times; a
# program that started and then crashed is not.
attempt=1
while :; do
  # A desktop of its own: runs of one program side by side (at several scales) share no desktop.
  wine explorer "/desktop=$name-$$-$attempt,1600x1200" "$program" "$@" \
    -o "$(windows_path "$work")\\results.txt,txt" 2>&1 | tee "$work/wine.log"
  status=${PIPESTATUS[0]}
  [ -f "$results" ] && break
  if [ $attempt -lt 4 ] && grep -Eq 'ShellExecuteEx failed|could not be started' "$work/wine.log"; then
    echo "wine-test: Wine did not start $name (attempt $attempt); trying again" >&2
    attempt=$((attempt + 1))
    sleep $attempt
    continue
  fi
  break
done
if [ -f "$results" ]; then
  cat "$results"
else
  echo "wine-test: $name left no results (it did not start, or it crashed)" >&2
fi
if [ $status -ne 0 ]; then
  exit $status
fi
grep -Eq '^Totals: [0-9]+ passed, 0 failed,' "$results" 2>/dev/null || exit 1
exit 0
