#!/usr/bin/env bash
# Builds the web page (the plugin and the simulated game in WebAssembly) and serves it on a local
# port. Installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/web.sh [--build-only] [--port N]
Build the page into build/web/site: the module (preset web), the fonts as the glyph tables the
native build writes of them, the example scenarios and quorvel.ini. Then serve it on
http://127.0.0.1:N/ (default: a free port) until interrupted, printing the address.
  --build-only  build the page, serve nothing
  --port N      serve on port N"

serve=1
port=0
while [ $# -gt 0 ]; do
  case "$1" in
    --help|-h) echo "$usage"; exit 0 ;;
    --build-only) serve=0 ;;
    --port)
      [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; echo "$usage" >&2; exit 2; }
      port=$2
      shift ;;
    *) echo "web.sh: unknown argument '$1'" >&2; echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in
  ''|*[!0-9]*) echo "web.sh: --port: '$port' is not a port number" >&2; echo "$usage" >&2; exit 2 ;;
esac

scripts/deps.sh build pictures web
export NODE_PATH=/usr/share/nodejs  # Emscripten's optimiser's modules
cmake --preset native >/dev/null
cmake --build --preset native --target quorvel-font-table quorvel-sim
cmake --preset web >/dev/null
cmake --build --preset web

site=build/web/site
rm -rf "$site"
mkdir -p "$site/fonts/game" "$site/examples"
cp web/index.html web/page.css web/page.js build/web/bin/quorvel-web.js \
   build/web/bin/quorvel-web.wasm "$site/"
cp examples/*.json "$site/examples/"
# The faces the settings' font and fontSize can ask for in the page: the plugin's own (Small Fonts)
# and Tahoma, from 6 to 14 points; the chat window's the tool adds. Another face or size falls
# back to the default font, with a note.
faces=()
for points in 6 7 8 9 10 11 12 14; do
  faces+=("Small Fonts:$points" "Tahoma:$points")
done
build/native/bin/quorvel-font-table "$site/fonts" "${faces[@]}"
# What the page loads into the module's file system before it starts.
(cd "$site" && find fonts -name '*.qft' | sort |
   python3 -c 'import json, sys; print(json.dumps([l.strip() for l in sys.stdin]))') \
  >"$site/fonts/index.json"
website=$(sed -n 's/^QUORVEL_WEBSITE:STRING=//p' build/native/CMakeCache.txt)
sed "s/@QUORVEL_WEBSITE@/${website}/" packaging/quorvel.ini >"$site/quorvel.ini"
bytes() { wc -c <"$1"; }
gzipped() { gzip -9c "$1" | wc -c; }
echo "web.sh: built $site: quorvel-web.wasm $(bytes "$site/quorvel-web.wasm") bytes" \
     "($(gzipped "$site/quorvel-web.wasm") gzipped), quorvel-web.js $(bytes "$site/quorvel-web.js")" \
     "bytes ($(gzipped "$site/quorvel-web.js") gzipped)"
[ "$serve" -eq 1 ] || exit 0

if [ "$port" -eq 0 ]; then
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
fi
echo "web.sh: serving the page on http://127.0.0.1:${port}/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
