#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's source packages with emcmake, each into
# build/web-deps/<package>-<version>/. A folder that holds a finished build is used as it is, so
# only a new version is built again. Prints the prefixes, one a line, for the game's build.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$root/build/web-deps"
jobs="${IB_WEB_JOBS:-6}"
mkdir -p "$deps/src"

# Emscripten's own cache is frozen in /usr/share; it works from a writable copy.
export EM_CACHE="$deps/em-cache"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if [ ! -f "$EM_CACHE/.copied" ]; then
  rm -rf "$EM_CACHE"
  cp -a /usr/share/emscripten/cache "$EM_CACHE"
  touch "$EM_CACHE/.copied"
fi

version_of() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -n 1
}

# fetch PACKAGE VERSION: unpacks Debian's source (patches applied) and prints its folder.
fetch() {
  local pkg=$1 ver=$2 dir="$deps/src/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$pkg=$ver" >/dev/null 2>"$dir/apt.log") \
      || { cat "$dir/apt.log" >&2; exit 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

prefixes=()
# build PACKAGE CMAKE-ARGS...: configures, builds and installs one library once per version.
build() {
  local pkg=$1; shift
  local ver; ver="$(version_of "$pkg")"
  [ -n "$ver" ] || { echo "web deps: no source package $pkg (run scripts/web/setup.sh)" >&2; exit 1; }
  local prefix="$deps/$pkg-$ver"
  if [ ! -f "$prefix/.built" ]; then
    local src; src="$(fetch "$pkg" "$ver")"
    echo "web deps: building $pkg $ver" >&2
    rm -rf "$prefix" "$deps/build/$pkg"
    local list; list="$(IFS=';'; echo "${prefixes[*]:-}")"
    emcmake cmake -S "$src" -B "$deps/build/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$list" -DCMAKE_FIND_ROOT_PATH="$list" \
      -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$pkg.log" 2>&1 \
      && cmake --build "$deps/build/$pkg" -j"$jobs" >>"$deps/build-$pkg.log" 2>&1 \
      && cmake --install "$deps/build/$pkg" >>"$deps/build-$pkg.log" 2>&1 \
      || { tail -n 40 "$deps/build-$pkg.log" >&2; echo "web deps: $pkg failed, see $deps/build-$pkg.log" >&2; exit 1; }
    rm -rf "$deps/build/$pkg"
    touch "$prefix/.built"
  fi
  prefixes+=("$prefix")
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_OGG=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF

printf '%s\n' "${prefixes[@]}"
