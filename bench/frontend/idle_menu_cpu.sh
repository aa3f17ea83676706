#!/usr/bin/env bash
# What the menus cost while nobody touches them: the program shown in a 1280x720
# window of a virtual X server (Xvfb) with the renderer on Vulkan (lavapipe), left
# alone on the launcher and on the settings' mods page (its first row focused,
# pulsing) with N mods, and the processor time the whole process takes over
# SECONDS seconds once it has settled (the present thread and lavapipe's threads
# included), as a share of one core.
#
#   bench/frontend/idle_menu_cpu.sh PROGRAM [SECONDS] [MODS]
#
# PROGRAM is the built program (build/cv, or build-tests/cv_fixture); SECONDS 10 by
# default; MODS 30 by default (empty mod packages are made for them).
set -euo pipefail
program=$(readlink -f "${1:?the program to run}")
seconds=${2:-10}
mods=${3:-30}
work=$(mktemp -d)
trap 'kill "${pid:-}" "${xvfb:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

display_number=$(( 200 + RANDOM % 500 ))
Xvfb ":$display_number" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One run: the program started with the given extra environment, settled for 5 s,
# then measured.
measure() {
  local name=$1
  shift
  local dir="$work/$name"
  mkdir -p "$dir/appdata" "$dir/data" "$dir/no-programs"
  if [[ "$name" == mods_page ]]; then
    local folder="$dir/appdata/corvanthellis-vuderu/mods"
    mkdir -p "$folder"
    python3 "$(dirname "${BASH_SOURCE[0]}")/make_mods.py" "$folder" "$mods" idle_mod
  fi
  env -i HOME="$dir" LOCALAPPDATA="$dir/appdata" XDG_DATA_HOME="$dir/data" PATH="$dir/no-programs" \
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=":$display_number" CV_TEST_VULKAN=1 \
    CV_WINDOW_SIZE=1280x720 "$@" "$program" >"$dir/out.txt" 2>"$dir/err.txt" &
  pid=$!
  sleep 5
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$name: the program ended early" >&2
    tail -5 "$dir/err.txt" >&2
    return 1
  fi
  local before after
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  awk -v n="$name" -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" \
    'BEGIN { printf "%s: %.2f s of processor time in %d s: %.1f %% of a core\n", n, t / hz, s, 100 * t / hz / s }'
}

measure launcher
measure mods_page CV_TEST_OPEN_SETTINGS=mods@0
