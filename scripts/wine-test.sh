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
#
# Each run has a Wine prefix of its own, linked from one made once (WINEPREFIX): so its own
# wineserver, whose helper programs hold no other run's display, and that ends with the run.
# A program that never ran (Wine could not start it, which happens under load) is started
# again; one that ran and left no totals (a crash) is not. Every test program writes the file
# named by TAMBERLOW_TEST_STARTED before its main (tests/support/started.cpp), which tells the
# two apart.
#
# TAMBERLOW_WINE_DPI=N runs the program with Windows' own display scale at N dots per inch
# (144 is 150 %), in a prefix made for it beside WINEPREFIX; by default Windows' 96.
#
# TAMBERLOW_WINE_SCREEN=WIDTHxHEIGHT gives the program a screen of that size (the X server's
# and the virtual desktop's, which has no task bar: the whole of it is free for windows); by
# default 1600x1200.
#
# TAMBERLOW_XVFB_WAIT bounds the wait for Xvfb's display in seconds (default 120: on a loaded
# machine many servers start at once). A display that never comes fails the run, loudly.
# TAMBERLOW_WINE_START_WAIT bounds, in seconds, the wait for the program to start (default 180):
# Wine's launcher that is still there without having started it is ended, and the start tried
# again.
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
if [ ! -f "$program" ]; then
  echo "wine-test: $program does not exist" >&2
  exit 1
fi

export WINEDEBUG=${WINEDEBUG:--all}
# No .NET or Gecko installer dialog when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

dpi=${TAMBERLOW_WINE_DPI:-}
if [ -n "$dpi" ] && ! [[ $dpi =~ ^[1-9][0-9]{1,2}$ ]]; then
  echo "wine-test: TAMBERLOW_WINE_DPI must be a number of dots per inch, not $dpi" >&2
  exit 2
fi
base=$prefix${dpi:+-$dpi-dpi}
screen=${TAMBERLOW_WINE_SCREEN:-1600x1200}
if ! [[ $screen =~ ^[1-9][0-9]{2,4}x[1-9][0-9]{2,4}$ ]]; then
  echo "wine-test: TAMBERLOW_WINE_SCREEN must be WIDTHxHEIGHT in pixels, not $screen" >&2
  exit 2
fi

# The prefix is made once, by whichever test comes first, with no display (it needs none) and
# no crash dialog (a crash is reported on standard error, not left waiting on a desktop). Tests
# that start together wait on its lock; it is made in a folder of its own beside it and renamed
# into place only when whole and checked, so no run ever links from a prefix half made. A
# failed making is tried again in a fresh folder after its wineserver has ended: a folder made
# again at the same place may be given the same inode, and so the old server.
make_base() {
  local new=$1 log=$2
  env -u DISPLAY WINEPREFIX="$new" wineboot -i >>"$log" 2>&1 || {
    echo "wine-test: wineboot -i ended with status $?" >>"$log"
    return 1
  }
  env -u DISPLAY WINEPREFIX="$new" wine reg add 'HKCU\Software\Wine\WineDbg' \
    /v ShowCrashDialog /t REG_DWORD /d 0 /f >>"$log" 2>&1 || {
    echo "wine-test: the crash dialog could not be turned off (status $?)" >>"$log"
    return 1
  }
  if [ -n "$dpi" ]; then
    env -u DISPLAY WINEPREFIX="$new" wine reg add 'HKCU\Control Panel\Desktop' \
      /v LogPixels /t REG_DWORD /d "$dpi" /f >>"$log" 2>&1 || {
      echo "wine-test: the display scale could not be set (status $?)" >>"$log"
      return 1
    }
  fi
  WINEPREFIX="$new" wineserver -w
  local f
  for f in system.reg user.reg drive_c/windows/system32/kernel32.dll drive_c/users; do
    if [ ! -e "$new/$f" ]; then
      echo "wine-test: the prefix has no $f" >>"$log"
      return 1
    fi
  done
}
mkdir -p "$(dirname "$base")"
(
  flock 9
  [ -f "$base/.tamberlow-ready" ] && exit 0
  : >"$base.log"
  for try in 1 2 3; do
    new=$(mktemp -d "$base.new-XXXXXX") || exit 1
    echo "wine-test: making $base (attempt $try) in $new" >>"$base.log"
    if make_base "$new" "$base.log"; then
      touch "$new/.tamberlow-ready"
      rm -rf "$base"
      mv -T "$new" "$base" && exit 0
      echo "wine-test: $new could not be renamed to $base" >>"$base.log"
    fi
    WINEPREFIX="$new" wineserver -k 2>/dev/null
    WINEPREFIX="$new" wineserver -w 2>/dev/null
    rm -rf "$new"
    sleep "$try"
  done
  echo "wine-test: the Wine prefix $base could not be made:" >&2
  cat "$base.log" >&2
  exit 1
) 9>"$base.lock" || exit 1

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

name=$(basename "$program" .exe)
work=$(mktemp -d "${TMPDIR:-/tmp}/tamberlow-wine-XXXXXX")
xvfb_pid=
cleanup() {
  # The run's own wineserver ends its programs, then the X server goes.
  [ -d "$work/prefix" ] && WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The prefix of this run: the large files that Wine only reads are linked, the ones it writes
# (the registry, the .ini files, the user's folders) copied.
make_prefix() {
  local p=$work/prefix f
  rm -rf "$p"
  cp -al "$base" "$p" || return 1
  for f in "$p"/*.reg "$p"/drive_c/windows/*.ini; do
    [ -f "$f" ] && cp --remove-destination "$base/${f#"$p"/}" "$f"
  done
  rm -rf "$p/drive_c/users" && cp -a "$base/drive_c/users" "$p/drive_c/users"
}
make_prefix || { echo "wine-test: the Wine prefix for $name could not be made in $work" >&2; exit 1; }
export WINEPREFIX=$work/prefix

if [ -n "$plain" ]; then
  # No window, so no display.
  unset DISPLAY
  wine "$program" "$@"
  status=$?
  wineserver -w
  exit $status
fi

# An X server of its own. It reports its display once it takes connections; one that ends
# before that is started again (it lost a race for a display number), one that never reports
# within the bound fails the run.
start_display() {
  local wait=${TAMBERLOW_XVFB_WAIT:-120} try deadline
  if ! command -v Xvfb >/dev/null; then
    echo "wine-test: Xvfb is not installed (scripts/install-deps.sh installs it)" >&2
    return 1
  fi
  for try in 1 2 3; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    deadline=$((SECONDS + wait))
    while [ $SECONDS -lt $deadline ]; do
      if grep -Eq '^[0-9]+$' "$work/display"; then
        export DISPLAY=":$(cat "$work/display")"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      kill "$xvfb_pid" 2>/dev/null
      echo "wine-test: Xvfb gave no display for $name within $wait s" >&2
      xvfb_pid=
      return 1
    fi
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    echo "wine-test: Xvfb ended before it gave a display for $name (attempt $try):" >&2
    cat "$work/xvfb.log" >&2
    sleep "$try"
  done
  return 1
}
if ! start_display; then
  echo "wine-test: $name was not run: it has no display" >&2
  exit 1
fi

results="$work/results.txt"
started="$work/started"
export TAMBERLOW_TEST_STARTED
TAMBERLOW_TEST_STARTED=$(windows_path "$work")\\started
attempt=1
while :; do
  rm -f "$results" "$started"
  # A desktop of its own: runs of one program side by side (at several scales) share no desktop.
  wine explorer "/desktop=$name-$$-$attempt,$screen" "$program" "$@" \
    -o "$(windows_path "$work")\\results.txt,txt" >"$work/wine.log" 2>&1 &
  launcher=$!
  # Until the program has started, the launcher may hang (it has been seen to, under load).
  deadline=$((SECONDS + ${TAMBERLOW_WINE_START_WAIT:-180}))
  while [ ! -f "$started" ] && kill -0 "$launcher" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    sleep 0.2
  done
  if [ ! -f "$started" ] && kill -0 "$launcher" 2>/dev/null; then
    echo "wine-test: Wine's launcher did not start $name within ${TAMBERLOW_WINE_START_WAIT:-180} s; ending it" >&2
    wineserver -k 2>/dev/null
  fi
  wait "$launcher"
  status=$?
  cat "$work/wine.log"
  # The desktop may end before every program of the prefix has: the results are read after.
  wineserver -w
  [ -f "$started" ] && break
  if [ $attempt -ge 4 ]; then
    echo "wine-test: Wine did not start $name in $attempt attempts" >&2
    exit 1
  fi
  echo "wine-test: Wine did not start $name (attempt $attempt); trying again" >&2
  attempt=$((attempt + 1))
  sleep $attempt
  # A fresh prefix: nothing of the failed start is left in it.
  wineserver -k 2>/dev/null
  make_prefix || exit 1
done
if [ -f "$results" ]; then
  cat "$results"
fi
if ! grep -Eq '^Totals: [0-9]+ passed, [0-9]+ failed,' "$results" 2>/dev/null; then
  echo "wine-test: $name started and ended without its totals (it crashed, or ended early)" >&2
  exit 1
fi
if [ $status -ne 0 ]; then
  exit $status
fi
grep -Eq '^Totals: [0-9]+ passed, 0 failed,' "$results" || exit 1
exit 0
