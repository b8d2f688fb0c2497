#!/usr/bin/env bash
# Builds the web page (the plugin and the simulated game in WebAssembly) and serves it on a local
# port. Installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/web.sh [--build-only | --serve-only] [--port N] [--host ADDRESS]
Build the page into build/web/site: the module (preset web), the fonts as the glyph tables the
native build writes of them, the example scenarios and quorvel.ini, each file also compressed
(.gz, .br). Then serve it on http://127.0.0.1:N/ (default: a free port) until interrupted,
printing the address.
  --build-only    build the page, serve nothing
  --serve-only    serve the page built before, build nothing
  --port N        serve on port N (1 to 65535)
  --host ADDRESS  listen on ADDRESS instead of the loopback (127.0.0.1): the page is then open
                  to every machine that reaches ADDRESS"

build=1
serve=1
port=
host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --help|-h) echo "$usage"; exit 0 ;;
    --build-only) serve=0 ;;
    --serve-only) build=0 ;;
    --port|--host)
      [ $# -ge 2 ] || { echo "web.sh: $1 needs a value" >&2; echo "$usage" >&2; exit 2; }
      if [ "$1" = --port ]; then port=$2; else host=$2; fi
      shift ;;
    *) echo "web.sh: unknown argument '$1'" >&2; echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
[ "$build$serve" != 00 ] || { echo "web.sh: --build-only and --serve-only: nothing to do" >&2; exit 2; }
case "$port" in
  '') ;;  # a free one
  *[!0-9]*) echo "web.sh: --port: '$port' is not a port number" >&2; echo "$usage" >&2; exit 2 ;;
esac
# As a number only past the digits check; more than five digits is out of range whatever it is.
if [ -n "$port" ] && { [ ${#port} -gt 5 ] || [ "$((10#$port))" -lt 1 ] || [ "$((10#$port))" -gt 65535 ]; }; then
  echo "web.sh: --port: $port is outside 1 to 65535" >&2; exit 2
fi
[ -z "$port" ] || port=$((10#$port))
site=build/web/site
server=web/server
serve_site() {
  if [ ! -d "$server/node_modules" ]; then
    npm ci --prefix "$server" --no-audit --no-fund --loglevel=error
  fi
  [ -f "$site/index.html" ] || { echo "web.sh: no page in $site: run scripts/web.sh --build-only" >&2; exit 1; }
  echo "web.sh: serving the page (Ctrl+C stops)"
  exec node "$server/serve.mjs" "$site" "${port:-0}" "$host"
}
[ "$build" -eq 1 ] || serve_site

scripts/deps.sh build pictures web
export NODE_PATH=/usr/share/nodejs  # Emscripten's optimiser's modules
cmake --preset native >/dev/null
cmake --build --preset native --target quorvel-font-table quorvel-sim
cmake --preset web >/dev/null
cmake --build --preset web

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
# The tables the page may fetch, each with its face, size and strike: sizes whose tables are the
# same bytes are one drawn size (Small Fonts is a bitmap face with one).
(cd "$site" && find fonts/game -name '*.qft' | sort | python3 -c '
import hashlib, json, sys
faces = dict((f.split(":")[0].lower().replace(" ", "-"), f.split(":")[0]) for f in sys.argv[1:])
tables = []
for line in sys.stdin:
    name = line.strip()
    stem, points = name.rsplit("/", 1)[1][:-len(".qft")].rsplit("-", 1)
    strike = hashlib.sha256(open(name, "rb").read()).hexdigest()[:12]
    tables.append({"file": name, "face": faces.get(stem, stem), "points": int(points), "strike": strike})
print(json.dumps(tables, indent=1))' "${faces[@]}") >"$site/fonts/index.json"
website=$(sed -n 's/^QUORVEL_WEBSITE:STRING=//p' build/native/CMakeCache.txt)
sed "s/@QUORVEL_WEBSITE@/${website}/" packaging/quorvel.ini >"$site/quorvel.ini"
# Every file also as .gz and .br, which the server sends to a browser that asks for them.
node -e '
const fs = require("fs"), path = require("path"), zlib = require("zlib");
const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
  e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]);
for (const file of walk(process.argv[1])) {
  const bytes = fs.readFileSync(file);
  fs.writeFileSync(file + ".gz", zlib.gzipSync(bytes, { level: 9 }));
  fs.writeFileSync(file + ".br", zlib.brotliCompressSync(bytes, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }));
}' "$site"
bytes() { wc -c <"$1"; }
echo "web.sh: built $site: quorvel-web.wasm $(bytes "$site/quorvel-web.wasm") bytes" \
     "($(bytes "$site/quorvel-web.wasm.br") with Brotli), quorvel-web.js $(bytes "$site/quorvel-web.js")" \
     "bytes ($(bytes "$site/quorvel-web.js.br") with Brotli)"
[ "$serve" -eq 1 ] || exit 0
serve_site
