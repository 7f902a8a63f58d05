# Shell functions for running the program on a private X display; sourced by
# the package test and by shots/screenshots.sh. Xvfb picks a free display
# number itself (-displayfd), so runs side by side never collide; where the
# lowest free numbers belong to someone else (a desktop's :0 not yet
# started), ZORVAN_X11_DISPLAY names the number to use instead (e.g. 130).

# x11_start <folder>: starts Xvfb, exports DISPLAY and sets x11_pid. Xvfb's
# messages go to <folder>/xvfb.log.
x11_start() {
  local folder=$1 fd _
  exec {fd}>"$folder/display"
  Xvfb ${ZORVAN_X11_DISPLAY:+":$ZORVAN_X11_DISPLAY"} -displayfd "$fd" -screen 0 1024x768x24 \
    -nolisten tcp >"$folder/xvfb.log" 2>&1 &
  x11_pid=$!
  exec {fd}>&-
  for _ in $(seq 100); do
    if [[ -s $folder/display ]]; then
      export DISPLAY=:$(head -n1 "$folder/display")
      return 0
    fi
    kill -0 "$x11_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$folder/xvfb.log" >&2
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
