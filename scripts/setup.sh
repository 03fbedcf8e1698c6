#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need, when missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
          libsqlite3-dev nlohmann-json3-dev libfmt-dev libcli11-dev libbullet-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang-format glslang-tools
          libsdl2-dev libepoxy-dev libx11-dev fonts-dejavu-core libstb-dev
          xvfb xauth libgl1-mesa-dri libglx-mesa0)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi
