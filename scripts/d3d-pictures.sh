#!/usr/bin/env bash
# The demo's moments by the Windows build's Direct3D mode under Wine, beside the native pictures,
# in the plugin's own font (Small Fonts 8) and in Tahoma 10: writes NAME.png and
# side-by-side-NAME.png (native | Direct3D | difference), side-by-side-tahoma-10-NAME.png into
# the output folder, and prints how many pixels differ at every moment. Needs the native and
# mingw builds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  cat <<'USAGE'
usage: scripts/d3d-pictures.sh [--out DIR | --into-docs]

Renders the demo's moments natively (build/native) and by the Windows build's Direct3D mode
under Wine (build/mingw, on a virtual display), in the plugin's own font and in Tahoma 10, then
writes NAME.png, side-by-side-NAME.png and side-by-side-tahoma-10-NAME.png (native | Direct3D |
difference) for 03-typing-he and 08-typing-a-word, and prints how many pixels differ at every
moment. Installs the packages it needs (scripts/deps.sh).
  --out DIR     where the pictures go (default build/d3d-pictures)
  --into-docs   replace the committed ones, docs/pictures/d3d/
Exit status 2 on bad arguments.
USAGE
}
out=$root/build/d3d-pictures
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --out) out="${2:?--out needs a folder}"; shift 2 ;;
    --into-docs) out=$root/docs/pictures/d3d; shift ;;
    *) echo "d3d-pictures.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
done

"$root/scripts/deps.sh" build pictures windows direct3d
work="$root/build/mingw/d3d-pictures"
export WINEPREFIX="$root/build/mingw/wine-d3d-prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"
[ -f "$WINEPREFIX/system.reg" ] || { mkdir -p "$WINEPREFIX"; wine wineboot --init >/dev/null 2>&1; }
# The game's Windows font folder holds the faces, as Windows' own does.
cp /usr/share/wine/fonts/{smalle.fon,tahoma.ttf,tahomabd.ttf} "$WINEPREFIX/drive_c/windows/Fonts/"
rm -rf "$work"
mkdir -p "$out"
# The plugin's own font, then Tahoma 10 from a quorvel.ini given to both hosts.
for tag in "" tahoma-10-; do
  mkdir -p "$work/$tag"native "$work/$tag"d3d "$work/$tag"pairs
  native_ini=() wine_ini=()
  if [ -n "$tag" ]; then
    printf '[overlay]\nfont = Tahoma\nfontSize = 10\n' >"$work/${tag}quorvel.ini"
    native_ini=(--ini "$work/${tag}quorvel.ini") wine_ini=(--ini "Z:$work/${tag}quorvel.ini")
  fi
  "$root/build/native/bin/quorvel-sim" "${native_ini[@]}" --shots "$work/${tag}native" >/dev/null
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    wine "$root/build/mingw/bin/quorvel-sim.exe" "${wine_ini[@]}" --d3d --shots "Z:$work/${tag}d3d" >/dev/null
  for picture in "$work/${tag}native"/*.png; do
    moment=$(basename "$picture" .png)
    python3 "$root/scripts/side_by_side.py" "$picture" "$work/${tag}d3d/$moment.png" \
      "$work/${tag}pairs/side-by-side-$tag$moment.png"
  done
  for moment in 03-typing-he 08-typing-a-word; do
    [ -n "$tag" ] || cp "$work/d3d/$moment.png" "$out/"
    cp "$work/${tag}pairs/side-by-side-$tag$moment.png" "$out/"
  done
done
