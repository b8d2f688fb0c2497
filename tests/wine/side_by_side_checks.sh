#!/usr/bin/env bash
# The demo's moments natively and by the Direct3D mode under Wine, side by side: in the game's
# Small Fonts 8 at most 1% of the pixels may differ, in Tahoma 10 (antialiased) at most 3%.
# The Wine prefix's font folder holds the faces, as the game's Windows does.
# usage: side_by_side_checks.sh NATIVE_BIN MINGW_BIN SOURCE_DIR WORK_DIR
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: side_by_side_checks.sh NATIVE_BIN MINGW_BIN SOURCE_DIR WORK_DIR" >&2
  exit 2
fi
native=$(realpath -m "$1") mingw=$(realpath -m "$2") source=$(realpath -m "$3")
work=$(realpath -m "$4")
fail() { echo "side-by-side: $*" >&2; exit 1; }
wine=${WINE:-wine}
command -v "$wine" >/dev/null || fail "no $wine: install it with scripts/deps.sh direct3d"
command -v xvfb-run >/dev/null || fail "no xvfb-run: install it with scripts/deps.sh direct3d"
fonts=/usr/share/wine/fonts
for face in smalle.fon tahoma.ttf; do
  [ -f "$fonts/$face" ] || fail "no $fonts/$face: install it with scripts/deps.sh direct3d"
done
[ -x "$native/quorvel-sim" ] || fail "no native build at $native"

export WINEPREFIX="$work/wine-side-by-side-prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >"$work/wineboot-side-by-side.log" 2>&1 ||
    fail "wineboot failed, see $work/wineboot-side-by-side.log"
  "$wine"server -w 2>/dev/null || true
fi
cp "$fonts/smalle.fon" "$fonts/tahoma.ttf" "$fonts/tahomabd.ttf" "$WINEPREFIX/drive_c/windows/Fonts/"

status=0
# face, then the most percent of the pixels that may differ, then the quorvel.ini font and size
# ("-": none, the plugin's own font)
while read -r name limit face size; do
  out="$work/side-by-side/$name"
  rm -rf "$out" && mkdir -p "$out/native" "$out/d3d" "$out/pairs"
  native_ini=() wine_ini=()
  if [ "$face" != - ]; then
    printf '[overlay]\nfont = %s\nfontSize = %s\n' "$face" "$size" >"$out/quorvel.ini"
    native_ini=(--ini "$out/quorvel.ini") wine_ini=(--ini "Z:$out/quorvel.ini")
  fi
  "$native/quorvel-sim" "${native_ini[@]}" --shots "$out/native" >/dev/null
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$wine" "$mingw/quorvel-sim.exe" "${wine_ini[@]}" --d3d --shots "Z:$out/d3d" >/dev/null
  moments=0
  for picture in "$out/native"/*.png; do
    moment=$(basename "$picture")
    [ -f "$out/d3d/$moment" ] || fail "$name: no Direct3D picture $moment"
    python3 "$source/scripts/side_by_side.py" --at-most "$limit" "$picture" "$out/d3d/$moment" \
      "$out/pairs/$moment" || status=1
    moments=$((moments + 1))
  done
  [ "$moments" -gt 0 ] || fail "$name: the demo made no pictures"
done <<'FACES'
small-fonts-8 1 - -
tahoma-10 3 Tahoma 10
FACES
[ "$status" -eq 0 ] && echo "side-by-side: all passed"
exit "$status"
