#!/usr/bin/env bash
# Every window of the real program on a laptop's screen, under a window
# manager that draws frames: on a private 1280x720 Xvfb display with Openbox,
# and the GTK platform theme at an 11-point desktop font at 130 logical dots
# an inch, each window is opened from the keyboard as a user would, and the
# frame Openbox drew around it must lie inside the screen. (The offscreen
# layout test checks the same, and each window's OK, on three screens at
# three settings, but with the offscreen platform's stand-in frame.)
#
#   e2e_fit.sh <path of the zorvan executable>
#
# Exits 77, CTest's skip, when Xvfb, openbox, xwininfo or xdotool is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=${1:?usage: e2e_fit.sh <zorvan executable>}
screen_width=1280 screen_height=720

need Xvfb openbox xwininfo xprop xdotool
[[ -x $program ]] || fail "no executable $program"

begin_run
start_display -screen 0 "${screen_width}x${screen_height}x24"
start_wm

mkdir -p "$work/config/gtk-3.0"
printf '[Settings]\ngtk-font-name=DejaVu Sans 11\n' >"$work/config/gtk-3.0/settings.ini"
start_program XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORMTHEME=gtk3 QT_FONT_DPI=130

# Fails unless the frame around the window with this caption lies inside the
# screen; waits for Openbox to have framed and placed it.
check_inside() { # <caption>
  local caption=$1 window frame x y w h
  window=$(x11_wait_window "$caption" "$program_pid" 20) || fail "no window \"$caption\" mapped"
  for _ in $(seq 50); do
    frame=$(frame_of "$window")
    [[ $frame != "$window" ]] && break
    sleep 0.1
  done
  [[ $frame != "$window" ]] || fail "\"$caption\" got no frame from the window manager"
  sleep 0.3 # the placement settles with the frame
  read -r x y w h < <(geometry_of "$frame")
  echo "\"$caption\": frame at $x,$y, ${w}x$h"
  ((x >= 0 && y >= 0 && x + w <= screen_width && y + h <= screen_height)) ||
    fail "the frame of \"$caption\" at $x,$y, ${w}x$h reaches beyond the ${screen_width}x$screen_height screen"
}
# Opens a dialog by its menu's access key and the item's, checks it, and
# closes it by its close box (Alt+F4, Openbox's own key for it).
check_dialog() { # <window name>
  open_by_keys "$1"
  check_inside "${window_caption[$1]}"
  xdotool key alt+F4
  sleep 0.3
}

check_inside "${window_caption[main]}"
# The raw-material dialog, confirmed with figures so that the objective
# commands open their dialogs.
open_by_keys materia
check_inside "${window_caption[materia]}"
xdotool type --delay 20 "2.50"
xdotool key Tab
xdotool type --delay 20 "1.2"
xdotool key Tab
xdotool type --delay 20 "3"
xdotool key Tab
xdotool type --delay 20 "0.30"
xdotool key "alt+$ok_key"
sleep 0.5
for dialog in impostos despesas lucro preco prazo sobre; do check_dialog "$dialog"; done
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "every window's frame lies inside the ${screen_width}x$screen_height screen"
