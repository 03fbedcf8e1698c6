#!/usr/bin/env bash
# Builds the game for a web browser in build-web/ (skyhaul.html, skyhaul.js, skyhaul.wasm and
# skyhaul.data, the packed assets/ and tests/scenarios/), installing what is missing first:
# Debian's emscripten, Bullet's source package (built to WebAssembly with the game), the
# header-only libraries the game uses, and Chromium for the browser tests and benchmarks.
#   bash scripts/web.sh            # build
#   bash scripts/web.sh --serve    # build, then serve build-web/ on http://127.0.0.1:8642/
#   bash scripts/web.sh --serve --port 9000
# Run again with nothing changed, it only checks and returns.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=0
port=8642
while (($#)); do
  case $1 in
    --serve) serve=1 ;;
    --port)
      shift
      [[ ${1:-} =~ ^[0-9]+$ ]] && ((1 <= $1 && $1 <= 65535)) || {
        echo "web.sh: --port needs a number from 1 to 65535" >&2
        exit 2
      }
      port=$1
      ;;
    -h | --help)
      sed -n '2,9p' "$0"
      exit 0
      ;;
    *)
      echo "web.sh: unknown option $1 (--serve, --port N)" >&2
      exit 2
      ;;
  esac
  shift
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

packages=(emscripten node-acorn dpkg-dev cmake ninja-build python3 gzip
          nlohmann-json3-dev libfmt-dev libcli11-dev libstb-dev chromium)
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
updated=0
if ((${#missing[@]})); then
  "${sudo_cmd[@]}" apt-get update
  updated=1
  "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi

# Emscripten runs on the machine's node; one that is not Debian's does not see Debian's node
# modules (acorn, which emscripten's JavaScript optimiser needs) unless told where they are.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# Bullet's source, from Debian's source package of the version the native build links.
deps=$root/build-web/deps
bullet_dir=$(find "$deps" -maxdepth 1 -type d -name 'bullet-*' 2>/dev/null | sort | tail -n 1)
if [ -z "$bullet_dir" ] || [ ! -f "$bullet_dir/src/btBulletDynamicsCommon.h" ]; then
  src_list=/etc/apt/sources.list.d/skyhaul-deb-src.sources
  if [ ! -f "$src_list" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # The machine's own archive entries, for source packages too.
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo_cmd[@]}" tee "$src_list" >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
      grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/skyhaul-deb-src.list >/dev/null
    else
      echo "web.sh: no Debian archive entry to take a deb-src entry from" >&2
      exit 1
    fi
    updated=0
  fi
  ((updated)) || "${sudo_cmd[@]}" apt-get update
  mkdir -p "$deps"
  (cd "$deps" && apt-get source bullet)
  bullet_dir=$(find "$deps" -maxdepth 1 -type d -name 'bullet-*' | sort | tail -n 1)
fi

# The header-only libraries, each folder on its own: the whole of /usr/include would put the
# machine's C library headers in front of emscripten's.
headers=$deps/include
mkdir -p "$headers"
for h in nlohmann CLI fmt stb; do
  [ -e "$headers/$h" ] || ln -s "/usr/include/$h" "$headers/$h"
done

if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYHAUL_WERROR=ON \
    -DSKYHAUL_BULLET_SOURCE="$bullet_dir/src" -DSKYHAUL_WEB_HEADERS="$headers" \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
fi
ninja -C build-web -j "${SKYHAUL_JOBS:-4}" skyhaul

if ((serve)); then
  echo "Serving build-web/ at http://127.0.0.1:$port/skyhaul.html (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
fi
