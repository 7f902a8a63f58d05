# Shell functions for running the program on a private X display; sourced by
# the end-to-end tests, the package test, the start-up benchmark and
# shots/screenshots.sh. Run as a command, it serves the Python tests too:
#
#   bash scripts/x11.sh serve <folder> [Xvfb option...]
#
# starts the display as x11_start does, prints its number on a line of its
# own and keeps it until it is ended (by its process group, or its parent's
# end).
#
# Every one of them takes a display of its own from one range, ZORVAN_X11_DISPLAYS
# ("first-last", by default 150-199), never one a desktop or another user's
# server holds: a number is tried only when it has no socket in /tmp/.X11-unix
# and no lock file /tmp/.X<n>-lock, and Xvfb itself takes the lock, so that of
# two runs trying the same number one fails to start and moves on to the next.

# x11_start <folder> [Xvfb option...]: starts Xvfb on a free display of the
# range, exports DISPLAY and sets x11_pid. Xvfb's messages go to
# <folder>/xvfb.log. The screen is 1024x768 unless an option says
# "-screen 0 WxHxD" (a laptop's 1280x720x24, say).
x11_start() {
  local folder=$1 range=${ZORVAN_X11_DISPLAYS:-150-199} first last count start n offset
  shift
  if [[ ! $range =~ ^([0-9]+)-([0-9]+)$ ]] || ((BASH_REMATCH[1] > BASH_REMATCH[2])); then
    echo "x11_start: ZORVAN_X11_DISPLAYS=$range is no range first-last" >&2
    return 1
  fi
  first=${BASH_REMATCH[1]} last=${BASH_REMATCH[2]}
  count=$((last - first + 1))
  # From a random place in the range, so that runs side by side seldom try
  # the same number first.
  start=$((RANDOM % count))
  : >"$folder/xvfb.log"
  for ((offset = 0; offset < count; offset++)); do
    n=$((first + (start + offset) % count))
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    x11_try "$folder" "$n" "$@" && return 0
  done
  echo "x11_start: no display of $range could be started" >&2
  cat "$folder/xvfb.log" >&2
  return 1
}

# x11_try <folder> <n> [Xvfb option...]: starts Xvfb on display n; succeeds
# once it accepts clients (it says so through -displayfd), fails when it ends
# first, as it does when another server took the number meanwhile.
x11_try() {
  local folder=$1 n=$2 fd _
  shift 2
  : >"$folder/display"
  exec {fd}>"$folder/display"
  local screen=(-screen 0 1024x768x24)
  [[ " $* " == *" -screen "* ]] && screen=()
  Xvfb ":$n" -displayfd "$fd" "${screen[@]}" -nolisten tcp "$@" >>"$folder/xvfb.log" 2>&1 &
  x11_pid=$!
  exec {fd}>&-
  for _ in $(seq 100); do
    if [[ -s $folder/display ]]; then
      export DISPLAY=:$n
      return 0
    fi
    kill -0 "$x11_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$x11_pid" 2>/dev/null || true
  wait "$x11_pid" 2>/dev/null || true
  x11_pid=''
  return 1
}

# x11_until <seconds> <command>...: runs the command every tenth of a second
# until it succeeds (0) or the time is up (1); for waiting on what a window
# manager or a program does to the display, which no event announces here.
x11_until() {
  local tenths=$(($1 * 10)) _
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# x11_wait_window <caption> <pid> [seconds, default 30]: prints the id of a
# viewable window with exactly that caption once one appears. Fails when the
# time runs out or the process <pid> ends first.
x11_wait_window() {
  local caption=$1 pid=$2 tenths=$((${3:-30} * 10)) id _
  for _ in $(seq "$tenths"); do
    kill -0 "$pid" 2>/dev/null || return 1
    for id in $(xwininfo -root -tree | grep -F "\"$caption\":" | awk '{ print $1 }'); do
      if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# x11_finish <folder> <pid>...: ends the processes the caller started, by
# their id, and removes its folder; for an EXIT trap.
x11_finish() {
  local folder=$1 pid
  shift
  for pid in "$@"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$folder"
}

# Run as a command: serve a display (see the top).
if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -euo pipefail
  if [[ ${1:-} != serve || -z ${2:-} ]]; then
    echo "usage: bash scripts/x11.sh serve <folder> [Xvfb option...]" >&2
    exit 2
  fi
  shift
  x11_start "$@"
  trap 'kill "$x11_pid" 2>/dev/null || true' EXIT TERM INT
  echo "${DISPLAY#:}"
  wait "$x11_pid"
fi
