#!/usr/bin/env bash
# The real program, as a user meets it: started on a private Xvfb display, its
# main window "Calcule o lucro" maps, with an icon of its own and the window
# class of its launcher's desktop entry; the About box is opened from its picture
# and closed with Enter on its focused OK; then the exit picture is clicked and
# the program must end by itself, with status 0, within a few seconds.
#
#   e2e_zorvan.sh <path of the zorvan executable> <its desktop entry>
#
# Exits 77, CTest's skip, when Xvfb, xprop or xdotool is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=${1:?usage: e2e_zorvan.sh <zorvan executable> <desktop entry>}
entry=${2:?usage: e2e_zorvan.sh <zorvan executable> <desktop entry>}
main_caption=${window_caption[main]}
start_seconds=20 end_seconds=10

need Xvfb xwininfo xprop xdotool
[[ -x $program ]] || fail "no executable $program"
[[ -f $entry ]] || fail "no desktop entry $entry"

begin_run
start_display
start_program

window=$(x11_wait_window "$main_caption" "$program_pid" "$start_seconds") ||
  fail "no window \"$main_caption\" mapped within $start_seconds s"
echo "main window \"$main_caption\" mapped as $window"

# What a title bar, a task switcher or a dock reads from the window: its icon,
# at the sizes a title bar and a task switcher ask for, and the class half of
# WM_CLASS, by which a desktop on X11 finds the launcher (and with it the
# launcher's icon at any size): the entry's StartupWMClass, and the entry's
# own name.
icon=$(xprop -id "$window" _NET_WM_ICON)
for size in 16 24 32 48 64; do
  [[ $icon == *"Icon ($size x $size)"* ]] || fail "the window has no $size x $size icon: ${icon:0:200}"
done
class=$(xprop -id "$window" -notype WM_CLASS)
[[ $class =~ ^WM_CLASS\ =\ \"[^\"]*\",\ \"([^\"]*)\"$ ]] || fail "the window has no class: $class"
class=${BASH_REMATCH[1]}
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ $class == "$wm_class" ]] || fail "the window's class is \"$class\", the entry's StartupWMClass \"$wm_class\""
[[ $class.desktop == "$(basename "$entry")" ]] ||
  fail "the window's class \"$class\" does not name the desktop entry $(basename "$entry")"
echo "the window has its icon and the class $class of its launcher"

# Where a picture of the strip lies in the window: the strip sits under the
# menu bar, whose height is what the window has above its client area of
# 5220 x 3480 twips; the pictures lie inside the strip's 2-pixel border.
# 15 twips a pixel, times the screen's scale.
eval "$(xdotool getwindowgeometry --shell "$window")"
picture_centre() { # <left in twips> -> "x y" in window pixels
  awk -v left="$1" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    scale = w / (5220 / 15); menu = h - scale * 3480 / 15
    printf "%d %d\n", scale * (left / 15 + 2 + 16), menu + scale * (2 + 12) }'
}
viewable() { # <window id>
  local state
  state=$(xwininfo -id "$1" 2>/dev/null) || return 1
  [[ $state == *"Map State: IsViewable"* ]]
}
click_picture() { # <left in twips>
  local x y
  read -r x y < <(picture_centre "$1")
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

# The About box: picture 7, then Enter on its OK, which has the focus.
click_picture 3720
about=$(x11_wait_window "${window_caption[sobre]}" "$program_pid" 10) || fail "the About box did not open from picture 7"
echo "About box mapped as $about"
# Keys go where the input focus is; the program gives it to the box it opens.
for _ in $(seq 50); do
  [[ $(xdotool getwindowfocus 2>/dev/null) == $((about)) ]] && break
  sleep 0.1
done
[[ $(xdotool getwindowfocus 2>/dev/null) == $((about)) ]] || fail "the About box did not get the keyboard"
xdotool key Return
for _ in $(seq 50); do
  viewable "$about" || break
  sleep 0.1
done
if viewable "$about"; then
  fail "Enter on the About box's OK did not close it"
fi

# The exit picture: the program ends by itself.
click_picture 4440
for _ in $(seq $((end_seconds * 10))); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  fail "the program was still running $end_seconds s after its exit picture was clicked"
fi
status=0
wait "$program_pid" || status=$?
program_pid=
[[ $status == 0 ]] || fail "the program ended with status $status"
echo "the exit picture ended the program with status 0"
