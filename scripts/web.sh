#!/usr/bin/env bash
# Builds the game for the browser into build/web/ and serves it on http://127.0.0.1:8080/.
# Usage: scripts/web.sh [--build-only]
# Sets up the machine first (Emscripten, Debian's source packages); the libraries are built
# from those into build/web-deps/ once per version.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
for a in "$@"; do
  case "$a" in
    --build-only) serve=0 ;;
    *) echo "usage: scripts/web.sh [--build-only]" >&2; exit 2 ;;
  esac
done

./scripts/setup.sh
./scripts/web/setup.sh
mapfile -t prefixes < <(./scripts/web/deps.sh)
export EM_CACHE="$PWD/build/web-deps/em-cache"
# Emscripten's tools use Debian's node modules (node-acorn), which a Node.js from elsewhere does not search.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The header-only libraries, as Debian's packages have them, where em++ sees no other system header.
headers="build/web-deps/headers-$(dpkg-query -W -f='${Version}-' nlohmann-json3-dev libglm-dev libcli11-dev | tr -c 'A-Za-z0-9.+~-' _)"
if [ ! -d "$headers" ]; then
  rm -rf build/web-deps/headers-* && mkdir -p "$headers.tmp"
  cp -r /usr/include/nlohmann /usr/include/glm /usr/include/CLI "$headers.tmp"/
  mv "$headers.tmp" "$headers"
fi

list="$(IFS=';'; echo "${prefixes[*]}")"
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DIB_WERROR=ON \
  -DCMAKE_PREFIX_PATH="$list" -DCMAKE_FIND_ROOT_PATH="$list" -DIB_WEB_HEADERS="$PWD/$headers" \
  >build/web-configure.log 2>&1 || { cat build/web-configure.log >&2; exit 1; }
cmake --build build/web -j"${IB_WEB_JOBS:-6}"
du -ch build/web/index.{html,js,wasm,data} | tail -n 1 | sed 's/\ttotal/ to download/'

if [ $serve -eq 1 ]; then
  exec python3 scripts/web/serve.py build/web --port 8080
fi
