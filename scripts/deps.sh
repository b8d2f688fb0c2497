#!/usr/bin/env bash
# Installs the Debian packages the project needs, when they are missing.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/deps.sh [GROUP...]

Installs, with apt-get (through sudo when not root), the Debian packages of each group that
are missing; does nothing when none is.
Groups: build (default), pictures, live, windows, bench, plot, valgrind, docs, release,
direct3d, web, fresh. Exit status 2 on an unknown group or option.
USAGE
}
for arg in "$@"; do
  case "$arg" in
    -h | --help) usage; exit 0 ;;
    -*) echo "deps.sh: unknown option '$arg'" >&2; usage >&2; exit 2 ;;
  esac
done

groups=("${@:-build}")
packages=()
for group in "${groups[@]}"; do
  case "$group" in
    build) packages+=(cmake ninja-build g++ clang clang-tidy clang-format libclang-rt-14-dev
                      nlohmann-json3-dev libgtest-dev libgmock-dev python3) ;;
    # The game's Windows fonts (fonts-wine: Small Fonts, Tahoma) and DejaVu Sans for the rest.
    pictures) packages+=(libpng-dev libfreetype-dev fonts-dejavu-core fonts-wine pkg-config
                         libgif-dev libsdl2-dev) ;;
    live) packages+=(xvfb xauth xdotool) ;;  # the live window's test in a virtual display
    windows) packages+=(g++-mingw-w64-i686 wine32:i386 wine) ;;
    bench) packages+=(libbenchmark-dev libimgui-dev pkg-config) ;;
    plot) packages+=(python3 python3-matplotlib) ;;
    valgrind) packages+=(valgrind) ;;
    # The scenario schema's and the docs' tests; Ajv, from npm, compiles the schema strictly.
    docs) packages+=(python3 python3-jsonschema jq nodejs)
          command -v npm >/dev/null || packages+=(npm) ;;
    # Checking the zip and its DLL; the changelog's parser comes from npm.
    release) packages+=(python3 python3-pefile unzip nodejs)
             command -v npm >/dev/null || packages+=(npm) ;;
    # Wine's Direct3D 9 on a virtual display: OpenGL through 32-bit Mesa, Wine's "Small Fonts".
    direct3d) packages+=(wine32:i386 wine libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386
                         fonts-wine xvfb xauth xdotool python3) ;;
    # The web page: Emscripten builds it; Chromium and Firefox ESR run its test through npm's
    # puppeteer-core.
    # A Node.js that bundles npm (NodeSource's) conflicts with Debian's npm package.
    web) packages+=(emscripten chromium firefox-esr nodejs python3)
         command -v npm >/dev/null || packages+=(npm) ;;
    fresh) packages+=(mmdebstrap) ;;  # scripts/fresh-machine.sh's new Debian root
    *) echo "deps.sh: unknown group '$group'" >&2
       usage >&2
       exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
   ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
echo "deps.sh: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
