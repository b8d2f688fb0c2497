#!/usr/bin/env bash
# The demo's moments by the Windows build's Direct3D mode under Wine, beside the native pictures:
# writes docs/pictures/d3d/NAME.png and side-by-side-NAME.png (native | Direct3D | difference)
# and prints how many pixels differ. Needs the native and mingw builds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" build pictures windows direct3d
work="$root/build/mingw/d3d-pictures"
export WINEPREFIX="$root/build/mingw/wine-d3d-prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"
[ -f "$WINEPREFIX/system.reg" ] || { mkdir -p "$WINEPREFIX"; wine wineboot --init >/dev/null 2>&1; }
cp /usr/share/wine/fonts/smalle.fon "$WINEPREFIX/drive_c/windows/Fonts/"
rm -rf "$work" && mkdir -p "$work/native" "$work/d3d"
"$root/build/native/bin/quorvel-sim" --shots "$work/native" >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" wine "$root/build/mingw/bin/quorvel-sim.exe" --d3d \
  --shots "Z:$work/d3d" >/dev/null
mkdir -p "$root/docs/pictures/d3d"
for moment in 03-typing-he 08-typing-a-word; do
  cp "$work/d3d/$moment.png" "$root/docs/pictures/d3d/"
  python3 "$root/scripts/side_by_side.py" "$work/native/$moment.png" "$work/d3d/$moment.png" \
    "$root/docs/pictures/d3d/side-by-side-$moment.png"
done
