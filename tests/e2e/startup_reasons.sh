#!/usr/bin/env bash
# The real program where its window cannot open: it must say why and end with
# a failure status, within a few seconds. With a platform plugin that does not
# exist, Qt's own reason, which names the plugin, follows the program's line;
# only with no display at all (no DISPLAY, no WAYLAND_DISPLAY, no platform
# chosen) does it say there is no display.
#
#   startup_reasons.sh <path of the zorvan executable>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program=${1:?usage: startup_reasons.sh <zorvan executable>}
[[ -x $program ]] || fail "no executable $program"
failures=0

# start <environment assignment>...: runs the program under `env -i` with
# these and the PATH, at most 10 s; sets $said and $status.
start() {
  status=0
  said=$(timeout 10 env -i PATH="$PATH" HOME="${HOME:-/}" "$@" "$program" 2>&1) || status=$?
}
expect() { # <case> <what the message must hold> <what it must not hold>
  local case=$1 holds=$2 lacks=$3
  if ((status == 0 || status == 124)); then
    echo "FAIL: $case: status $status" >&2
    failures=$((failures + 1))
  elif [[ $said != *"$holds"* ]]; then
    echo "FAIL: $case: the message does not say \"$holds\":" >&2
    echo "$said" >&2
    failures=$((failures + 1))
  elif [[ -n $lacks && $said == *"$lacks"* ]]; then
    echo "FAIL: $case: the message says \"$lacks\":" >&2
    echo "$said" >&2
    failures=$((failures + 1))
  else
    echo "ok: $case (status $status)"
  fi
}

no_display="there is no display"
start QT_QPA_PLATFORM=none-such DISPLAY=:0
expect "a platform that does not exist" '"none-such"' "$no_display"
[[ $said == *"the window could not be opened"* ]] ||
  { echo "FAIL: the program's own line is missing: $said" >&2; failures=$((failures + 1)); }
# A platform named and no display: Qt's reason, not the program's guess.
start QT_QPA_PLATFORM=xcb
expect "a platform named, no display" '"xcb"' "$no_display"
# A Wayland session whose plugin is missing: Qt tries it, then falls back
# to xcb, and the display named has no server.
start QT_QPA_PLATFORM="wayland;xcb" WAYLAND_DISPLAY=zorvan-none DISPLAY=:99999
expect "a display named but not there" ':99999' "$no_display"
start
expect "no display at all" "$no_display" ''

echo "$((4 - failures)) passed, $failures failed"
((failures == 0))
