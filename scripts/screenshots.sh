#!/usr/bin/env bash
# screenshots.sh OUTDIR [PROGRAM]
# Shows every window of Tamberlow in turn on a private virtual display and saves one picture per window,
# cropped to the window with its title bar, as OUTDIR/<Window>.png, and all of them side by side in
# OUTDIR/contact-sheet.png, and the rune stash with a base chosen as OUTDIR/RuneStash-Base.png. PROGRAM
# is the window show tool, build/bin/tamberlow-show by default; build it first (this script builds
# nothing). Needs Xvfb, ImageMagick and openbox (scripts/install-deps.sh).
# WAIT (seconds, default 2) is how long each window gets to appear; SCREEN is the display size.
set -euo pipefail

usage() { echo "usage: screenshots.sh OUTDIR [PROGRAM]" >&2; exit 2; }
if [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi
out=$1
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${2:-$repo/build/bin/tamberlow-show}
wait_s=${WAIT:-2}
windows=(Form1 Form2 Form3 Form4 Form5 Form6 Form7 Form8 Form9 Form10 frmAbout frmSetItem RuneStash HoradricCube)

[ -x "$program" ] || { echo "no program at $program: build first (cmake --build build)" >&2; exit 2; }
for tool in Xvfb import convert montage xwininfo; do
  command -v "$tool" >/dev/null || { echo "needs $tool: run scripts/install-deps.sh" >&2; exit 2; }
done
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
xvfb='' wm='' app=''
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb tells its number through a file descriptor.
Xvfb -displayfd 9 -screen 0 "${SCREEN:-1600x1000x24}" -nolisten tcp 9>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 250); do [ -s "$work/display" ] && break; sleep 0.02; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display" | tr -d '[:space:]')"
export DISPLAY
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
fi

# The viewable top-level window of the program with the largest area, as "ID".
program_window() {
  local best='' best_area=0 id geometry w h area
  while read -r id geometry; do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    w=${geometry%%x*}; h=${geometry#*x}; h=${h%%+*}
    area=$((w * h))
    if [ "$area" -gt "$best_area" ]; then best=$id; best_area=$area; fi
  done < <(xwininfo -root -tree 2>/dev/null |
           awk '/\("tamberlow-show" / { for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { print $1, $i; break } }')
  echo "$best"
}

# Crop box "WxH+X+Y" of a window with the frame the window manager put around it: the box of its
# top-most ancestor below the root.
frame_box() {
  local id=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  while parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/ { print $4 }') &&
        [ -n "$parent" ] && [ "$parent" != "$root" ]; do
    id=$parent
  done
  xwininfo -id "$id" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { if (x < 0) { w += x; x = 0 } if (y < 0) { h += y; y = 0 } printf "%dx%d+%d+%d\n", w, h, x, y }'
}

# shoot NAME ARGS...: starts the program with ARGS and saves its window as OUTDIR/NAME.png.
shoot() {
  local name=$1 id
  shift
  # The data files sit beside the program; start it there.
  (cd "$(dirname "$program")" && QT_QPA_PLATFORM=xcb exec "$program" "$@") >"$work/$name.log" 2>&1 &
  app=$!
  sleep "$wait_s"
  if ! kill -0 "$app" 2>/dev/null; then
    echo "$name: the program ended early (see below)" >&2
    cat "$work/$name.log" >&2
    app=
    return 1
  fi
  import -window root "$work/screen.png"
  id=$(program_window)
  if [ -n "$id" ]; then
    convert "$work/screen.png" -crop "$(frame_box "$id")" +repage "$out/$name.png"
  else   # no window found by name: cut the picture down to what differs from the empty screen
    convert "$work/screen.png" -trim +repage "$out/$name.png"
  fi
  echo "saved $out/$name.png"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=
}

shots=()
for name in "${windows[@]}"; do
  shoot "$name" "$name" && shots+=("$out/$name.png")
done

# The rune stash with a base in hand (a 4-socket Monarch) and a few runes, the first word chosen;
# in a data folder of its own, so that the counts set here never reach the user's stash.
mkdir -p "$work/data"
XDG_DATA_HOME="$work/data" shoot RuneStash-Base RuneStash \
  --set RuneCount6=1 --set RuneCount7=2 --set RuneCount8=1 --set RuneCount9=3 --set RuneCount10=4 \
  --set txtBase=Monarch --set cboBaseSockets=4 --set tblWords=0 || true

[ ${#shots[@]} -gt 0 ] || { echo "no screenshot was made" >&2; exit 1; }
font=()
for f in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf; do
  [ -f "$f" ] && { font=(-font "$f"); break; }
done
labelled=()
for shot in "${shots[@]}"; do labelled+=(-label "$(basename "$shot" .png)" "$shot"); done
montage "${font[@]}" -pointsize 14 -fill '#f0e6d0' -background '#2a2622' -tile 4x -geometry '+10+10' \
  "${labelled[@]}" "$out/contact-sheet.png"
echo "saved $out/contact-sheet.png"
