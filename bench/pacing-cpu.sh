#!/usr/bin/env bash
# pacing-cpu.sh [DISPLAY [SECONDS]]: processor use of the real game in the main menu and in story
# stage 1, with the wait for the display requested (the default) and turned off
# (SDL_RENDER_VSYNC=0), each with SDL's OpenGL and software renderers. Runs the build's game under
# its own Xvfb on DISPLAY (default :92) in a fresh player folder with a 640 x 480 window (DOUBLE=1:
# "Double.plg", the 1280 x 960 window), walks there with xdotool (new player, Story, the opening pictures, the help pages) and
# reads the game's and the X server's CPU time from /proc over SECONDS (default 15).
#
# Prints percent of one core (and, as root with perf, frames per second and the game's processor time
# per frame: on a busy machine the game cannot take a whole core, so the frame rate shows whether it
# spins or is paced). The figures swing with the machine's other load; compare the rows of
# one run. GAME=path runs another build of the program; KEEP=1 keeps the player folders (with a
# screenshot of the stage) and names them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
display=${1:-:92}
seconds=${2:-15}
game=${GAME:-$root/build/tobble}
work=$(mktemp -d /tmp/tobble-pacing-XXXXXX)
xvfb="" pid=""
cleanup() {
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
  [ -n "$probe" ] && perf probe -q -d "$probe" 2>/dev/null
  if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.5
# Never measure on somebody else's X server.
kill -0 "$xvfb" 2>/dev/null || { xvfb=""; echo "Xvfb could not start on $display (in use?)" >&2; exit 1; }

# Frames are counted at SDL_RenderPresent with a perf uprobe when perf can place one (root).
sdl=$(ldd "$game" | awk '/libSDL2-2.0.so/ {print $3}')
probe=""
if command -v perf >/dev/null && perf probe -q -x "$sdl" SDL_RenderPresent 2>/dev/null; then
  probe=probe_libSDL2:SDL_RenderPresent
fi

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# cpu PID XPID: over the next $seconds seconds, percent of a core used by the game and the X
# server, frames per second, and the game's processor time per frame.
cpu() {
  local g0 x0 g1 x1 start end frames=0
  g0=$(ticks "$1"); x0=$(ticks "$2"); start=$(date +%s.%N)
  if [ -n "$probe" ]; then
    frames=$(perf stat -x, -e "$probe" -p "$1" sleep "$seconds" 2>&1 >/dev/null | awk -F, '/SDL_RenderPresent/ {print $1}')
  else
    sleep "$seconds"
  fi
  g1=$(ticks "$1"); x1=$(ticks "$2"); end=$(date +%s.%N)
  python3 - "$g0" "$g1" "$x0" "$x1" "$start" "$end" "${frames:-0}" "$(getconf CLK_TCK)" <<'PY'
import sys
g0, g1, x0, x1, start, end, frames, hz = map(float, sys.argv[1:])
span = end - start
game = (g1 - g0) / hz
line = '%5.1f%% %4.1f%%' % (100 * game / span, 100 * (x1 - x0) / hz / span)
if frames:
    line += ' %5.1f fps %5.2f ms/frame' % (frames / span, 1000 * game / frames)
print(line, end='')
PY
}
scale=1
[ -n "${DOUBLE:-}" ] && scale=2
# click X Y: a left click at a point of the 640 x 480 picture.
click() { xdotool mousemove --window "$window" $(($1 * scale)) $(($2 * scale)) click 1; }

measure() { # measure LABEL ENV...
  local label=$1; shift
  local player=$work/player-$RANDOM
  mkdir -p "$player"
  if [ "$scale" = 2 ]; then touch "$player/Double.plg"
  else printf 'fullscreen=0\nwidth=640\nheight=480\n' >"$player/window.cfg"; fi
  env TOBBLE_PLAYER_DIR="$player" SDL_AUDIODRIVER=dummy "$@" "$game" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 300); do [ -p "$player/tobble.fifo" ] && break; sleep 0.1; done
  # The name prompt comes after loading: type until the player's folder is made. SDL may make its
  # window again while it sets up the renderer, so the window is looked up each time.
  for _ in $(seq 60); do
    window=$(xdotool search --pid "$pid" --name '^Tobble$' 2>/dev/null | tail -1) || true
    [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null || { sleep 1; continue; }
    xdotool type --delay 60 "Pacer"; xdotool key Return; sleep 1
    [ -d "$player/profile/Pacer" ] && break
    xdotool key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  done
  sleep 1
  click 250 338; sleep 3                                    # Play: the main menu
  printf '%-30s menu: ' "$label"; cpu "$pid" "$xvfb"
  click 150 140; sleep 4                                    # Story
  for _ in 1 2 3 4 5 6; do click 320 250; sleep 1.5; done   # the opening pictures
  for _ in 1 2 3 4 5 6 7 8; do click 440 437; sleep 1; done # the help pages
  click 320 437; sleep 4                                    # Back: stage 1
  xdotool mousemove --window "$window" $((320 * scale)) $((150 * scale))
  printf '   play: '; cpu "$pid" "$xvfb"; echo
  xdotool key F12; sleep 1                                  # a picture of where it measured
  kill -TERM "$pid"; wait "$pid" || true
  pid=""
}

echo "percent of one core used by the game and by the X server${probe:+; frames per second, CPU time of the game per frame}"
measure "OpenGL, vsync requested"
measure "OpenGL, SDL_RENDER_VSYNC=0" SDL_RENDER_VSYNC=0
measure "software, vsync requested" SDL_RENDER_DRIVER=software
measure "software, SDL_RENDER_VSYNC=0" SDL_RENDER_DRIVER=software SDL_RENDER_VSYNC=0
