#!/usr/bin/env bash
# What one Down costs the menus' thread in the real program: the settings' mods page
# with MODS mods in a 1280x720 window of a virtual X server (Xvfb, lavapipe), its
# first row focused; 20 Downs pressed through the X server half a second apart, and
# the processor time of the thread that runs the menus (the present thread, "VE64
# Present") over them, less what that thread takes over as long left alone, per Down.
#
#   bench/frontend/mods_page_down_cpu.sh PROGRAM [MODS]
set -euo pipefail
program=$(readlink -f "${1:?the program to run}")
mods=${2:-3000}
work=$(mktemp -d)
trap 'kill "${pid:-}" "${xvfb:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
display_number=$(( 200 + RANDOM % 500 ))
Xvfb ":$display_number" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
folder="$work/appdata/corvanthellis-vuderu/mods"
mkdir -p "$folder" "$work/data" "$work/no-programs"
python3 "$(dirname "${BASH_SOURCE[0]}")/make_mods.py" "$folder" "$mods" down_mod
env -i HOME="$work" LOCALAPPDATA="$work/appdata" XDG_DATA_HOME="$work/data" PATH="$work/no-programs" \
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=":$display_number" CV_TEST_VULKAN=1 CV_WINDOW_SIZE=1280x720 \
  CV_TEST_OPEN_SETTINGS=mods@0 "$program" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
for _ in $(seq 120); do grep -q "mod list of cv" "$work/err.txt" 2>/dev/null && break; sleep 0.5; done
sleep 5
tid=$(grep -l "VE64 Present" /proc/$pid/task/*/comm | head -1 | cut -d/ -f5)
thread_ticks() { awk '{print $14 + $15}' "/proc/$pid/task/$tid/stat"; }
keys() {  # presses and releases Down N times, SPACING seconds apart, through the X server
  DISPLAY=":$display_number" python3 - "$1" "$2" <<'PY'
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6"); xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = x11.XOpenDisplay(None)
code = x11.XKeysymToKeycode(ctypes.c_void_p(d), ctypes.c_ulong(0xff54))  # Down
for _ in range(int(sys.argv[1])):
    xtst.XTestFakeKeyEvent(ctypes.c_void_p(d), code, 1, 0); x11.XFlush(ctypes.c_void_p(d))
    time.sleep(0.05)
    xtst.XTestFakeKeyEvent(ctypes.c_void_p(d), code, 0, 0); x11.XFlush(ctypes.c_void_p(d))
    time.sleep(float(sys.argv[2]) - 0.05)
PY
}
keys 1 1  # the first key focuses the first row
a=$(thread_ticks); sleep 10; b=$(thread_ticks)
keys 20 0.5
c=$(thread_ticks)
hz=$(getconf CLK_TCK)
awk -v idle=$((b - a)) -v downs=$((c - b)) -v hz="$hz" -v m="$mods" 'BEGIN {
  printf "%d mods: menus thread %.0f ms a second idle; 20 Downs in 10 s: %.0f ms, %.1f ms a Down above idle\n",
         m, 1000 * idle / hz / 10, 1000 * downs / hz, (1000 * downs / hz - 1000 * idle / hz) / 20 }'
