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
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11.sh"
program=${1:?usage: e2e_fit.sh <zorvan executable>}
screen_width=1280 screen_height=720

fail() {
  echo "FAIL: $*" >&2
  [[ -s ${work:-}/program.log ]] && { echo "--- the program's output:" >&2; cat "$work/program.log" >&2; }
  exit 1
}

for tool in Xvfb openbox xwininfo xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done
[[ -x $program ]] || fail "no executable $program"

work=$(mktemp -d)
xvfb_pid='' wm_pid='' program_pid=''
finish() { x11_finish "$work" $program_pid $wm_pid $xvfb_pid; }
trap finish EXIT

x11_start "$work" -screen 0 "${screen_width}x${screen_height}x24" || fail "Xvfb did not start"
xvfb_pid=$x11_pid
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do # Openbox has taken the screen once it names itself on the root
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

mkdir -m 700 "$work/runtime"
mkdir -p "$work/config/gtk-3.0"
printf '[Settings]\ngtk-font-name=DejaVu Sans 11\n' >"$work/config/gtk-3.0/settings.ini"
XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb \
  QT_QPA_PLATFORMTHEME=gtk3 QT_FONT_DPI=130 "$program" >"$work/program.log" 2>&1 &
program_pid=$!

# The window manager's frame around a window: its ancestor just below the root.
frame_of() { # <window id>
  local window=$1 parent
  for _ in $(seq 10); do
    parent=$(xwininfo -children -id "$window" | awk '/Parent window id:/ { print $4 }')
    [[ $parent == "$root" ]] && break
    window=$parent
  done
  echo "$window"
}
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
  read -r x y w h < <(xwininfo -id "$frame" | awk '/Absolute upper-left X/ { x = $4 }
    /Absolute upper-left Y/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print x, y, w, h }')
  echo "\"$caption\": frame at $x,$y, ${w}x$h"
  ((x >= 0 && y >= 0 && x + w <= screen_width && y + h <= screen_height)) ||
    fail "the frame of \"$caption\" at $x,$y, ${w}x$h reaches beyond the ${screen_width}x$screen_height screen"
}
# Opens a dialog by its menu's access key and the item's, checks it, and
# closes it by its close box (Alt+F4, Openbox's own key for it).
check_dialog() { # <menu key> <item key> <caption>
  xdotool key "alt+$1"
  sleep 0.3
  xdotool key "$2"
  check_inside "$3"
  xdotool key alt+F4
  sleep 0.3
}

check_inside "Calcule o lucro"
# The raw-material dialog, confirmed with figures so that the objective
# commands open their dialogs.
xdotool key alt+c
sleep 0.3
xdotool key m
check_inside "Custos de matéria-prima"
xdotool type --delay 20 "2.50"
xdotool key Tab
xdotool type --delay 20 "1.2"
xdotool key Tab
xdotool type --delay 20 "3"
xdotool key Tab
xdotool type --delay 20 "0.30"
xdotool key alt+o
sleep 0.5
check_dialog c i "Impostos"
check_dialog c d "Despesas"
check_dialog o l "Cálculo do lucro"
check_dialog o p "Calcule o preço"
check_dialog p z "Parcelamento"
check_dialog a s "Sobre"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "every window's frame lies inside the ${screen_width}x$screen_height screen"
