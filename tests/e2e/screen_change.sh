#!/usr/bin/env bash
# The real program under a window manager (Openbox) on a private Xvfb
# display whose screen changes under it, as a laptop's does when it is
# undocked or its resolution lowered, at a 15-point desktop font (an
# 11-point one at 130 dots an inch, drawn at 96):
# - the price dialog opens with its client area at its place, 2580 and 2880
#   twips from the screen's top left at its scale, within a pixel;
# - the profit dialog, open with a price typed in, fits the screen again
#   when xrandr lowers it from 1920x1080 to 1024x600: its frame, and so its
#   OK, inside the screen, and the price still in its box;
# - closed by its OK and opened again on the large screen it takes its full
#   size again; opened again after the screen shrank, it fits it.
#
#   screen_change.sh <path of the zorvan executable>
#
# Exits 77, CTest's skip, when Xvfb, openbox, xrandr, xclip, xwininfo or
# xdotool is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=${1:?usage: screen_change.sh <zorvan executable>}

need Xvfb openbox xrandr xclip xwininfo xdotool
[[ -x $program ]] || fail "no executable $program"
begin_run

# Xvfb's screen can only shrink below the size it starts at, and keeps a
# mode only while a client is connected (Openbox is, from here on).
start_display -screen 0 1920x1080x24
start_wm
xrandr --newmode 1024x600 49.00 1024 1072 1168 1312 600 603 613 624
xrandr --addmode screen 1024x600

mkdir -p "$work/config/gtk-3.0"
printf '[Settings]\ngtk-font-name=DejaVu Sans 15\n' >"$work/config/gtk-3.0/settings.ini"
start_program XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORMTHEME=gtk3

# The screen's size, as xrandr set it.
screen_size() {
  xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'
}
resize_to() { # <width>x<height>
  xrandr --output screen --mode "$1"
  local w h
  read -r w h < <(screen_size)
  [[ ${w}x$h == "$1" ]] || fail "xrandr left the screen ${w}x$h, not $1"
}
# Succeeds when the frame around the window lies inside the screen.
frame_inside() { # <window id>
  local frame x y w h sw sh
  frame=$(frame_of "$1")
  [[ $frame != "$1" ]] || return 1
  read -r x y w h < <(geometry_of "$frame")
  read -r sw sh < <(screen_size)
  ((x >= 0 && y >= 0 && x + w <= sw && y + h <= sh))
}
# Waits for the window to be framed and inside the screen; prints its id.
framed_inside() { # <caption>
  local caption=$1 window
  window=$(x11_wait_window "$caption" "$program_pid" 20) || fail "no window \"$caption\" mapped"
  x11_until 10 frame_inside "$window" ||
    fail "the frame of \"$caption\" ($(geometry_of "$(frame_of "$window")")) is not inside the $(screen_size | tr ' ' x) screen"
  echo "$window"
}
# What the focused box holds, copied as a user would.
focused_text() {
  xclip -selection clipboard -i /dev/null
  xdotool key ctrl+a ctrl+c
  x11_until 5 bash -c '[[ -n $(xclip -selection clipboard -o 2>/dev/null) ]]' || true
  xclip -selection clipboard -o 2>/dev/null
}
# Presses the dialog's OK by its access key; waits for it to be gone.
ok_hides() { # <window id>
  xdotool key "alt+$ok_key"
  x11_until 10 bash -c "! xwininfo -id $1 | grep -q IsViewable" || fail "OK left the dialog open"
}

framed_inside "${window_caption[main]}" >/dev/null
# The raw-material dialog, confirmed with figures so that the objective
# commands open their dialogs.
open_by_keys materia
framed_inside "${window_caption[materia]}" >/dev/null
for figure in 2.50 1.2 3 0.30; do
  xdotool type --delay 20 "$figure"
  xdotool key Tab
done
xdotool key "alt+$ok_key"
sleep 0.5

# The price dialog's place, from its size: the client area is 4680 twips
# wide at the scale it is drawn at.
open_by_keys preco
window=$(framed_inside "${window_caption[preco]}")
sleep 0.3 # the placement settles with the frame
read -r x y w h < <(geometry_of "$window")
want_x=$(((2580 * w * 2 + 4680) / (4680 * 2))) want_y=$(((2880 * w * 2 + 4680) / (4680 * 2)))
echo "\"${window_caption[preco]}\": client area at $x,$y, ${w}x$h; its place $want_x,$want_y"
((x - want_x <= 1 && want_x - x <= 1 && y - want_y <= 1 && want_y - y <= 1)) ||
  fail "the price dialog's client area is at $x,$y, not at its place $want_x,$want_y"
xdotool key alt+F4
sleep 0.3

# The profit dialog, a price typed in, then the screen lowered under it.
open_by_keys lucro
window=$(framed_inside "${window_caption[lucro]}")
read -r _ _ full_w full_h < <(geometry_of "$window")
echo "\"${window_caption[lucro]}\" on 1920x1080: ${full_w}x$full_h"
xdotool type --delay 20 "10"
resize_to 1024x600
framed_inside "${window_caption[lucro]}" >/dev/null
read -r _ _ w h < <(geometry_of "$window")
echo "\"${window_caption[lucro]}\" left open as the screen went 1024x600: ${w}x$h"
((h < full_h)) || fail "the profit dialog kept its ${w}x$h on the 1024x600 screen"
[[ $(focused_text) == 10 ]] || fail "the price typed in was lost"
ok_hides "$window"

# reopen_on <width>x<height>: the screen set to that size, the profit dialog
# opened again on it, framed inside it and with its price kept; its size in
# w and h, its id in window.
reopen_on() {
  resize_to "$1"
  sleep 0.5
  open_by_keys lucro
  window=$(framed_inside "${window_caption[lucro]}")
  read -r _ _ w h < <(geometry_of "$window")
  echo "\"${window_caption[lucro]}\" reopened on $1: ${w}x$h"
  [[ $(focused_text) == 10 ]] || fail "the price typed in was lost"
}

reopen_on 1920x1080
((w == full_w && h == full_h)) || fail "the profit dialog came back ${w}x$h, not ${full_w}x$full_h"
ok_hides "$window"

reopen_on 1024x600
((h < full_h)) || fail "the profit dialog reopened ${w}x$h on the 1024x600 screen"
ok_hides "$window"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "the price dialog stands at its place, and the profit dialog fits each screen"
