#!/usr/bin/env bash
# The real program under a window manager (openbox) on a private Xvfb display:
# every dialog, the input prompt and the fault box belong to the window that
# opened them. Each is transient for its owner (WM_TRANSIENT_FOR), of the
# dialog window type, with a title bar and a close box but no minimise button
# of its own; activating the main window while it is open (as a task switcher
# does) leaves it on top and with the keyboard; minimising the main window
# takes it along, and restoring brings both back.
#
#   dialogs_owned.sh <path of the zorvan executable>
#
# The display is a free one of scripts/x11.sh's range, never :0. Exits 77, CTest's skip, when a tool is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=${1:?usage: dialogs_owned.sh <zorvan executable>}
main_caption=${window_caption[main]}

need Xvfb openbox xwininfo xprop xdotool
[[ -x $program ]] || fail "no executable $program"

begin_run
start_display -screen 0 1280x800x24
echo "display $DISPLAY"
start_wm
start_program

# The id of the viewable client window with exactly this caption, if one is.
window_named() {
  local id
  for id in $(xwininfo -root -tree | grep -F "\"$1\":" | awk '{ print $1 }'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      printf '%d\n' "$id"
      return 0
    fi
  done
  return 1
}
wait_window() { # <caption> [seconds]: prints its id
  local _
  for _ in $(seq $((${2:-10} * 10))); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
    window_named "$1" && return 0
    sleep 0.1
  done
  return 1
}
gone() { ! window_named "$1" >/dev/null; }
focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
# Whether the window is stacked above the other: later in the window
# manager's list, bottom to top.
above() {
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local order=() id
  for id in $stacking; do order+=($((id))); done
  local i upper=-1 lower=-1
  for i in "${!order[@]}"; do
    [[ ${order[i]} == "$1" ]] && upper=$i
    [[ ${order[i]} == "$2" ]] && lower=$i
  done
  ((upper > lower && lower >= 0))
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
unmapped() { ! viewable "$1"; }

main=$(wait_window "$main_caption" 20) || fail "no window \"$main_caption\" mapped within 20 s"
echo "main window mapped as $main"
x11_until 5 focused "$main" || fail "the main window did not get the keyboard"

# _MOTIF_WM_HINTS: flags, functions, decorations. Functions: close 0x20,
# minimise 0x08; decorations: title 0x08, minimise 0x20.
frame_as_designed() { # <window> <what>
  local hints functions decorations
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS)
  [[ $hints =~ =\ (0x[0-9a-f]+),\ (0x[0-9a-f]+),\ (0x[0-9a-f]+) ]] || fail "$2: no frame hints: $hints"
  functions=$((BASH_REMATCH[2])) decorations=$((BASH_REMATCH[3]))
  ((functions & 0x20)) || fail "$2 has no close box: $hints"
  ((decorations & 0x08)) || fail "$2 has no title bar: $hints"
  ((!(functions & 0x08) && !(decorations & 0x20))) || fail "$2 can be minimised alone: $hints"
}

# owned <caption> <owner> <owner's caption>: the window is transient for its
# owner and a dialog; activating the main window leaves it on top with the
# keyboard. Prints its id.
owned() {
  local caption=$1 owner=$2 owner_caption=$3 box transient type
  box=$(wait_window "$caption") || fail "\"$caption\" did not open"
  transient=$(xprop -id "$box" WM_TRANSIENT_FOR)
  [[ $transient =~ window\ id\ #\ (0x[0-9a-f]+) ]] ||
    fail "\"$caption\" is transient for no window: $transient"
  (($((BASH_REMATCH[1])) == owner)) ||
    fail "\"$caption\" is transient for ${BASH_REMATCH[1]}, not for \"$owner_caption\" ($(printf 0x%x "$owner"))"
  type=$(xprop -id "$box" _NET_WM_WINDOW_TYPE)
  [[ $type == *"= _NET_WM_WINDOW_TYPE_DIALOG"* ]] || fail "\"$caption\" is not a dialog: $type"
  frame_as_designed "$box" "\"$caption\""
  x11_until 5 focused "$box" || fail "\"$caption\" did not get the keyboard"
  xdotool windowactivate "$main" 2>/dev/null || true
  sleep 0.5
  x11_until 5 focused "$box" || fail "activating the main window took the keyboard from \"$caption\""
  x11_until 5 above "$box" "$main" || fail "activating the main window raised it over \"$caption\""
  x11_until 5 above "$box" "$owner" || fail "\"$caption\" is not above \"$owner_caption\""
  echo "\"$caption\" belongs to \"$owner_caption\", stays on top and keeps the keyboard" >&2
  echo "$box"
}

# The dialogs' OK by its access key.
ok() {
  xdotool key "alt+$ok_key"
  x11_until 10 gone "$1" || fail "OK did not close \"$1\""
  x11_until 5 focused "$main" || fail "the main window did not get the keyboard back from \"$1\""
}

# The raw-material dialog, its OK without a cost: the prompt belongs to the
# dialog, not to the main window. Its answer lets OK finish, which makes the
# objective dialogs available.
open_by_keys materia
materia=$(owned "${window_caption[materia]}" "$main" "$main_caption")
xdotool key "alt+$ok_key"
prompt=$(owned "${window_caption[prompt]}" "$materia" "${window_caption[materia]}")
xdotool type --delay 50 "2.5"
xdotool key Return
x11_until 10 gone "${window_caption[materia]}" || fail "the raw-material dialog stayed open after its prompt"
gone "${window_caption[prompt]}" || fail "the prompt stayed open"
x11_until 5 focused "$main" || fail "the main window did not get the keyboard back"

# Minimising the main window takes its dialog along; restoring brings both.
open_by_keys impostos
impostos=$(owned "${window_caption[impostos]}" "$main" "$main_caption")
xdotool windowminimize "$main"
x11_until 5 unmapped "$impostos" || fail "minimising the main window left \"Impostos\" on the screen"
xdotool windowactivate "$main" 2>/dev/null || true
x11_until 5 viewable "$main" || fail "the main window did not come back"
x11_until 5 viewable "$impostos" || fail "restoring the main window did not bring \"Impostos\" back"
x11_until 5 focused "$impostos" || fail "restored, \"Impostos\" did not get the keyboard back"
ok "${window_caption[impostos]}"

for dialog in despesas lucro preco sobre; do
  open_by_keys "$dialog"
  owned "${window_caption[$dialog]}" "$main" "$main_caption" >/dev/null
  ok "${window_caption[$dialog]}"
done

# The instalment dialog, with a price whose instalment price leaves the
# single range: the fault box belongs to the dialog.
open_by_keys prazo
prazo=$(owned "${window_caption[prazo]}" "$main" "$main_caption")
xdotool type --delay 50 "900000000000000"
xdotool key Tab
xdotool type --delay 50 "3000"
xdotool key Tab
xdotool type --delay 200 "100"
owned "${window_caption[fault]}" "$prazo" "${window_caption[prazo]}" >/dev/null
xdotool key Return
x11_until 10 gone "${window_caption[fault]}" || fail "the fault box stayed open"
x11_until 5 focused "$prazo" || fail "\"Parcelamento\" did not get the keyboard back"
ok "${window_caption[prazo]}"

echo "every dialog, the prompt and the fault box belong to the window that opened them"
