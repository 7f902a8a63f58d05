#!/usr/bin/env bash
# Under a Wayland compositor (weston, headless): each dialog that a command of
# the main window opens is a child of the main window's surface, so that the
# compositor keeps it above its window and never raises the window over it.
# The main window's tests, run on Qt's Wayland platform, open every dialog
# from its picture and its menu item; what the program asks of the compositor
# (WAYLAND_DEBUG) must set the main window as the parent of each.
#
#   dialogs_owned_wayland.sh <path of frmZorvan_tests>
#
# Exits 77, CTest's skip, where weston or Qt's Wayland platform is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
tests=${1:?usage: dialogs_owned_wayland.sh <frmZorvan_tests>}
main_caption=${window_caption[main]}

need weston
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
compgen -G "$plugins/platforms/libqwayland*.so" >/dev/null ||
  { echo "SKIPPED: Qt's Wayland platform is not installed (qt6-wayland)"; exit 77; }
[[ -x $tests ]] || fail "no executable $tests"

begin_run
chmod 700 "$work"

# The compositor's socket lies in a runtime folder of this run's own.
export XDG_RUNTIME_DIR=$work
socket=zorvan-dialogs
# The compositor is this run's window manager.
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  [[ -S $work/$socket ]] && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -S $work/$socket ]] || { cat "$work/weston.log" >&2; fail "weston did not start"; }

status=0
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client timeout 60 \
  "$tests" eachCommandOpensItsDialogModally >"$work/tests.log" 2>&1 || status=$?
((status == 0)) || { tail -n 40 "$work/tests.log" >&2; fail "the main window's tests failed on Wayland (status $status)"; }

# Every toplevel surface as it got its title, with the title that its parent
# had then ("-" for none). Object ids are reused, so the log is read in order.
awk '
  match($0, /xdg_toplevel@[0-9]+\.set_parent\(xdg_toplevel@[0-9]+\)/) {
    split(substr($0, RSTART, RLENGTH), ids, /[@.()]/)
    parent[ids[2]] = title[ids[5]]
  }
  match($0, /xdg_toplevel@[0-9]+\.set_title\(".*"\)/) {
    call = substr($0, RSTART, RLENGTH)
    id = call; sub(/^xdg_toplevel@/, "", id); sub(/\..*/, "", id)
    shown = call; sub(/^[^"]*"/, "", shown); sub(/"\)$/, "", shown)
    title[id] = shown
    print shown "\t" ((id in parent) ? parent[id] : "-")
    delete parent[id]
  }
' "$work/tests.log" >"$work/owners"

for name in "${dialogs[@]}"; do
  dialog=${window_caption[$name]}
  grep -qFx "$dialog	$main_caption" "$work/owners" ||
    fail "\"$dialog\" was never a child of \"$main_caption\": $(grep -F "$dialog" "$work/owners" | tr '\t\n' '>;')"
  if grep -F "$dialog	" "$work/owners" | grep -qvFx "$dialog	$main_caption"; then
    fail "\"$dialog\" opened once without \"$main_caption\" as its parent"
  fi
  echo "\"$dialog\" is a child of \"$main_caption\""
done
