#!/usr/bin/env bash
# Installs what the browser build and its test need on a Debian 12 machine: Emscripten, Chromium,
# Node.js with npm, and access to Debian's source packages (our own deb-src sources file).
# Idempotent: prints nothing and touches nothing when all is already there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "web setup: need root or sudo" >&2; exit 1; }
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

need_update=0
sources=/etc/apt/sources.list.d/idlebarrage-src.sources
if ! cmp -s "$here/debian-src.sources" "$sources"; then
  echo "web setup: adding $sources"
  $SUDO install -m 644 "$here/debian-src.sources" "$sources"
  need_update=1
fi

PACKAGES=(emscripten chromium dpkg-dev python3 ca-certificates)
# Node.js may come from elsewhere than Debian; any node with npm will do.
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || PACKAGES+=(nodejs npm)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The source index is there once apt-cache knows a source package.
apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' || need_update=1

if [ $need_update -eq 1 ] || [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
