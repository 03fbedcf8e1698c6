#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need, when missing,
# and the browser checks' node modules (tests/web, versions pinned by its package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(build-essential cmake ninja-build pkg-config
          libsqlite3-dev nlohmann-json3-dev libfmt-dev libcli11-dev libbullet-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang-format glslang-tools
          libsdl2-dev libepoxy-dev libx11-dev fonts-dejavu-core libstb-dev
          xvfb xauth libgl1-mesa-dri libglx-mesa0
          # the page's build and its checks in a real browser (scripts/web.sh, tests/web)
          emscripten node-acorn chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm from Debian unless a node of another source is there already (its npm with it).
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi
if [ ! -d tests/web/node_modules/puppeteer-core ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  npm ci --prefix tests/web --no-audit --no-fund
fi
