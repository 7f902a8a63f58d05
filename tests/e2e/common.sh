# What every test of the real program shares, sourced at its top (it sources
# scripts/x11.sh in turn): the table of the program's windows, and the
# prologue, fail, the skip for a missing tool, the run's folder and the end
# of what the run started. Run as a command, it prints the table for the
# Python tests:
#
#   bash tests/e2e/common.sh windows
#
# one window a line, its fields parted by tabs: name, caption, menu key, item
# key, toolbar button ("-" where it has none).

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11.sh"

# --- The windows -------------------------------------------------------------
# Each window by a short name: its caption, the access keys of the menu and
# of the item that open it (Alt+menu, then item), and the toolbar button
# that opens it, by the name a screen reader reads; the test waits for its
# caption to map. The prompt and the fault box open from a dialog's flow.
declare -A window_caption=() window_menu_key=() window_item_key=() window_button=()
windows=()
window_row() { # <name> <caption> <menu key> <item key> <toolbar button>
  windows+=("$1")
  window_caption[$1]=$2 window_menu_key[$1]=$3 window_item_key[$1]=$4 window_button[$1]=$5
}
window_row main "Calcule o lucro" - - -
window_row materia "Custos de matéria-prima" c m "Matéria-prima"
window_row impostos "Impostos" c i "Impostos"
window_row despesas "Despesas" c d "Despesas"
window_row lucro "Cálculo do lucro" o l "Preço"
window_row preco "Calcule o preço" o p "Lucro"
window_row prazo "Parcelamento" p z "Preço a prazo"
window_row sobre "Sobre" a s "Sobre"
window_row prompt "Custo de matéria-prima" - - -
window_row fault "Erro de cálculo" - - -
# The dialogs the main window's commands open, in their menus' order.
dialogs=(materia impostos despesas lucro preco prazo sobre)
# A dialog's OK, by its access key (Alt+O).
ok_key=o

# open_by_keys <name>: opens the window from the main window's menu by its
# access keys, with the pause a menu takes to open between them.
open_by_keys() {
  xdotool key --delay 300 "alt+${window_menu_key[$1]}" "${window_item_key[$1]}"
}

# --- Windows on the display -------------------------------------------------

# geometry_of <window id>: its x, y, width and height on the screen.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# frame_of <window id>: the window manager's frame around it, its ancestor
# just below the root; the window itself while it has no frame.
frame_of() {
  local window=$1 root parent
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  for _ in $(seq 10); do
    parent=$(xwininfo -children -id "$window" | awk '/Parent window id:/ { print $4 }')
    [[ $parent == "$root" ]] && break
    window=$parent
  done
  echo "$window"
}

# --- The prologue ------------------------------------------------------------

# fail <message>: says why, with the program's output when there is one, and
# ends the run with status 1.
fail() {
  echo "FAIL: $*" >&2
  [[ -s ${work:-}/program.log ]] && { echo "--- the program's output:" >&2; cat "$work/program.log" >&2; }
  exit 1
}

# need <tool>...: skips the run (77, CTest's skip) unless every tool is
# installed.
need() {
  local tool
  for tool; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"
      exit 77
    fi
  done
}

# begin_run: makes the run's folder $work; at the end the processes named by
# program_pid, wm_pid and xvfb_pid (each set by the script, or empty) are
# ended, in that order, and the folder removed.
begin_run() {
  work=$(mktemp -d)
  program_pid='' wm_pid='' xvfb_pid=''
  trap end_run EXIT
}
end_run() { x11_finish "$work" $program_pid $wm_pid $xvfb_pid; }

# start_display [Xvfb option...]: a display of the run's own, from
# scripts/x11.sh's range.
start_display() {
  x11_start "$work" "$@" || fail "Xvfb did not start"
  xvfb_pid=$x11_pid
}

# start_wm: Openbox on that display, once it has taken the screen (it names
# itself on the root window).
start_wm() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  x11_until 10 wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_program [VARIABLE=value...]: the program on that display, on Qt's
# xcb platform with a runtime folder of the run's own and these variables
# besides; its output goes to $work/program.log, which fail shows.
start_program() {
  mkdir -p -m 700 "$work/runtime"
  env XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$@" "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
}

# Run as a command: print the table (see the top).
if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -euo pipefail
  if [[ ${1:-} != windows ]]; then
    echo "usage: bash tests/e2e/common.sh windows" >&2
    exit 2
  fi
  for name in "${windows[@]}"; do
    printf '%s\t%s\t%s\t%s\t%s\n' "$name" "${window_caption[$name]}" "${window_menu_key[$name]}" \
      "${window_item_key[$name]}" "${window_button[$name]}"
  done
fi
