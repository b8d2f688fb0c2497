#!/usr/bin/env bash
# The Direct3D mode under Wine on a virtual display: a Wine prefix of our own with the game's
# "Small Fonts" installed (Debian's fonts-wine; on Windows it is a system font), then
# d3d_checks.py under xvfb-run.
# usage: d3d_checks.sh BIN_DIR SOURCE_DIR WORK_DIR
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: d3d_checks.sh BIN_DIR SOURCE_DIR WORK_DIR" >&2
  exit 2
fi
bin=$(realpath -m "$1") source=$(realpath -m "$2") work=$(realpath -m "$3")
fail() { echo "wine-d3d: $*" >&2; exit 1; }
wine=${WINE:-wine}
command -v "$wine" >/dev/null || fail "no $wine: install it with scripts/deps.sh direct3d"
command -v xvfb-run >/dev/null || fail "no xvfb-run: install it with scripts/deps.sh direct3d"
smallFonts=/usr/share/wine/fonts/smalle.fon
[ -f "$smallFonts" ] || fail "no $smallFonts: install it with scripts/deps.sh direct3d"

export WINEPREFIX="$work/wine-d3d-prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-d3d: creating the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >"$work/wineboot-d3d.log" 2>&1 || fail "wineboot failed, see $work/wineboot-d3d.log"
  "$wine"server -w 2>/dev/null || true
fi
cp "$smallFonts" "$WINEPREFIX/drive_c/windows/Fonts/"

# 24-bit colour, room for a 1024x768 window.
xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$source/tests/wine/d3d_checks.py" \
  "$bin" "$source" "$work/wine-d3d"
