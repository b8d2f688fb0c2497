#!/usr/bin/env bash
# The README's pictures of the looks settings: the many-commands example with "/he" typed, as
# shipped, with font = Tahoma and fontSize = 12, and with matchesOnly = on, each run through
# quorvel-sim --ini. Natively (FreeType, the game's font files) by default; with --d3d by the
# Windows build's Direct3D mode under Wine, whose fonts are D3DX9's.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/looks-pictures.sh [--d3d] [--out DIR]
Writes DIR/looks-default.png, DIR/looks-tahoma-12.png and DIR/looks-matches-only.png, the
input line and the panel (DIR: build/looks-pictures unless given; the README's are
docs/pictures/looks). Needs the
native build, and with --d3d the mingw build, Wine and xvfb-run.
USAGE
}

root="$(cd "$(dirname "$0")/.." && pwd)"
d3d=false
out="$root/build/looks-pictures"
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --d3d) d3d=true ;;
    --out)
      [ $# -ge 2 ] && [ -n "$2" ] || { usage >&2; exit 2; }
      out=$2
      shift ;;
    *) usage >&2; exit 2 ;;
  esac
  shift
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The example's set-up, a frame after its catalogue is ready, "/he" typed; natively in the
# game's fonts (the faces the plugin asks for), as Direct3D draws them.
font='.font = "game" |'
$d3d && font=''
jq "$font"' .screen = {"width": 720, "height": 760}
  | .steps = [{"repeat": 102}, {"set": {"inputOpen": true, "inputText": "/he"}, "capture": "he"}]' \
  "$root/examples/many-commands.json" >"$work/he.json"
printf '' >"$work/default.ini"
printf '[overlay]\nfont = Tahoma\nfontSize = 12\n' >"$work/tahoma-12.ini"
printf '[overlay]\nmatchesOnly = on\n' >"$work/matches-only.ini"

if $d3d; then
  export WINEPREFIX="$root/build/mingw/wine-d3d-prefix" WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=d"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wine wineboot --init >/dev/null 2>&1
    wineserver -w  # a server started without the display would keep the window from opening
  fi
  cp /usr/share/wine/fonts/smalle.fon /usr/share/wine/fonts/tahoma.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/"
fi
mkdir -p "$out"
for look in default tahoma-12 matches-only; do
  if $d3d; then
    xvfb-run -a -s "-screen 0 1280x1024x24" wine "$root/build/mingw/bin/quorvel-sim.exe" \
      "Z:$work/he.json" --d3d --ini "Z:$work/$look.ini" --shots "Z:$work/$look" >/dev/null
  else
    "$root/build/native/bin/quorvel-sim" "$work/he.json" --ini "$work/$look.ini" \
      --shots "$work/$look" >/dev/null
  fi
  # The input line and the panel, framed alike for the three looks.
  python3 "$root/scripts/zoom_png.py" "$work/$look/he.png" "$out/looks-$look.png" 36 150 664 550 1
  echo "looks-pictures: $out/looks-$look.png"
done
