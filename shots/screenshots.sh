#!/usr/bin/env bash
# Takes the README's pictures of the real program on a private Xvfb display and
# writes them to docs/: main-window.png, the main window as the program starts,
# and profit-dialog.png, the profit dialog with the worked example typed in
# through the program's own windows (shots/DialogShots.cpp); and
# profit-dialog-11pt.png, the same under the GTK platform theme with an
# 11-point desktop font at 130 logical dots an inch.
# ZORVAN_BUILD names the build folder (default build/shots).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/x11.sh
bash scripts/setup.sh

build=${ZORVAN_BUILD:-build/shots}
cmake -S . -B "$build" -G Ninja -DZORVAN_TESTS=OFF -DZORVAN_BENCH=OFF >/dev/null
cmake --build "$build" --target zorvan window_shot dialog_shots

work=$(mktemp -d)
program_pid=
finish() { x11_finish "$work" $program_pid ${x11_pid:-}; }
trap finish EXIT

# A screen on which every window keeps the size its font gives it; on a
# smaller one a window is drawn smaller, to fit.
x11_start "$work" -screen 0 1920x1080x24
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -p docs

# The main window, as the program starts.
"$build/app/zorvan" &
program_pid=$!
window=$(x11_wait_window "Calcule o lucro" "$program_pid") || { echo "no main window" >&2; exit 1; }
sleep 1 # lets the first paint finish
"$build/shots/window_shot" "$window" docs/main-window.png
echo "wrote docs/main-window.png"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

# The profit dialog with the worked example.
"$build/shots/dialog_shots" docs

# Again at a larger desktop font, as a GTK desktop sets it.
mkdir -p "$work/config/gtk-3.0"
printf '[Settings]\ngtk-font-name=DejaVu Sans 11\n' >"$work/config/gtk-3.0/settings.ini"
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORMTHEME=gtk3 QT_FONT_DPI=130 \
  "$build/shots/dialog_shots" docs profit-dialog-11pt.png
