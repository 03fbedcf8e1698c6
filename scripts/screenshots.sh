#!/usr/bin/env bash
# Makes the README's screenshots again: the game's own --screenshot and scenario `screenshot`
# lines, in a 1280x720 window on a private X server with Mesa's software OpenGL.
#   bash scripts/screenshots.sh [OUT_DIR]     (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots}")
mkdir -p "$out"
[ -x build/skyhaul ] || bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

shoot() {  # shoot NAME SCRIPT_TEXT [game options...]
  local name=$1 text=$2
  shift 2
  printf '%s\nscreenshot "%s/%s.png"\n' "$text" "$out" "$name" > "$work/$name.txt"
  xvfb-run -a -s "-screen 0 1280x720x24" build/skyhaul --window --size 1280x720 \
    --script "$work/$name.txt" "$@" > "$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
  echo "$out/$name.png"
}

shoot boot "frames 20"
shoot menu "wait 4"
shoot showroom "wait 4
click play
wait 2"
shoot carousel "wait 4
click play
wait 2
click playButtonTruck
wait 2"
shoot level_03_start "wait 4
expect scene 2
wait 30" --level 3
shoot level_03 "wait 4
expect scene 2
key Return down
frames 1
key Return up
key Up down
wait 3
key Right down
wait 0.4" --level 3
shoot level_03_buttons "pref Controlset int 1
pref TruckControl int 1
wait 4
expect scene 2
key Return down
frames 1
key Return up
pointer down GasPedal
wait 6" --level 5
shoot level_01 "wait 4
expect scene 2
key Return down
frames 1
key Return up
key \"Left Shift\" down
wait 1.5
key \"Left Shift\" up
key Down down
wait 2.5
key Down up
wait 5" --level 1
