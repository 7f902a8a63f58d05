#!/usr/bin/env bash
# Start-up benchmark of the program against its floor, a bare Qt Widgets
# window with the same menu bar, picture strip and two labels
# (bench_floor_window). On a private Xvfb display each pair starts the program
# and the floor, one after the other, the order swapped from pair to pair; for
# each start bench_mapped measures, from the X server's MapNotify, the time
# from the start to the main window being mapped, and reads RSS and PSS from
# /proc/<pid>/smaps_rollup a second later, with the CPU time the program had
# used by the map. One unmeasured pair warms the caches first. It prints
# median, minimum and maximum of each figure, and of the ratio program / floor
# taken pair by pair. PSS shares the libraries' pages among every process
# that maps them, so it falls while other Qt programs run beside.
#
#   bench/startup.sh [--pairs N] [--settle MS] [--cpus LIST] [--each] <build folder>
#
#   --pairs N      measured pairs (default 30)
#   --settle MS    wait between the map and the memory reading (default 1000)
#   --cpus LIST    run Xvfb and every start on these CPUs (taskset -c LIST)
#   --each         also print every start's figures
#
# The programs are taken from the build folder (app/zorvan,
# bench/bench_floor_window, bench/bench_mapped); --program, --floor and
# --watch name them one by one instead. Take figures from a Release build.
# Exits 77 (skip) when Xvfb or the watcher is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/common.sh"

pairs=30 settle=1000 cpus='' each=0 build='' program='' floor='' watch=''
while (($#)); do
  case $1 in
    --pairs) pairs=$2 && shift 2 ;;
    --settle) settle=$2 && shift 2 ;;
    --cpus) cpus=$2 && shift 2 ;;
    --each) each=1 && shift ;;
    --program) program=$2 && shift 2 ;;
    --floor) floor=$2 && shift 2 ;;
    --watch) watch=$2 && shift 2 ;;
    -h | --help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' && exit 0 ;;
    -*) echo "startup.sh: unknown option $1" >&2 && exit 2 ;;
    *) build=$1 && shift ;;
  esac
done
[[ $pairs =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: --pairs wants a count" >&2; exit 2; }
if [[ -z $build && -z $program$floor$watch ]]; then
  echo "usage: startup.sh [--pairs N] [--settle MS] [--cpus LIST] [--each] <build folder>" >&2
  exit 2
fi
program=${program:-$build/app/zorvan}
floor=${floor:-$build/bench/bench_floor_window}
watch=${watch:-$build/bench/bench_mapped}
program_caption=${window_caption[main]} floor_caption="Zorvan floor"

need Xvfb
if [[ ! -x $watch ]]; then
  echo "SKIPPED: no watcher $watch (it needs the xcb headers)"
  exit 77
fi
for file in "$program" "$floor"; do
  [[ -x $file ]] || { echo "startup.sh: no executable $file" >&2; exit 1; }
done
# Pinned, the script passes its CPUs on to Xvfb and to every start.
if [[ -n $cpus ]]; then taskset -cp "$cpus" $$ >/dev/null; fi

work=$(mktemp -d)
x11_pid=''
finish() {
  # Ends only the display this script started, by its id.
  if [[ -n $x11_pid ]]; then
    kill "$x11_pid" 2>/dev/null || true
    wait "$x11_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

x11_start "$work" || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

# start <caption> <executable>: one measured start; prints "us cpu rss pss".
start() {
  local line
  line=$("$watch" "$1" "$settle" "$2" 2>"$work/watch.log") || {
    echo "startup.sh: the start of $2 failed:" >&2
    cat "$work/watch.log" >&2
    exit 1
  }
  sed 's/mapped_us=\([0-9]*\) cpu_us=\([0-9]*\) rss_kb=\([0-9]*\) pss_kb=\([0-9]*\)/\1 \2 \3 \4/' <<<"$line"
  sleep 0.2  # let the server finish with the ended client
}

start "$program_caption" "$program" >/dev/null
start "$floor_caption" "$floor" >/dev/null

: >"$work/pairs"
for ((i = 1; i <= pairs; i++)); do
  if ((i % 2)); then
    p=$(start "$program_caption" "$program")
    f=$(start "$floor_caption" "$floor")
  else
    f=$(start "$floor_caption" "$floor")
    p=$(start "$program_caption" "$program")
  fi
  echo "$p $f" >>"$work/pairs"
  if ((each)); then echo "pair $i: program $p, floor $f (map us, CPU us, RSS kB, PSS kB)"; fi
done

# stats <column expression>: median, minimum and maximum of one figure over
# the pairs, given as an awk expression over the pair's eight fields.
stats() {
  awk "{ printf \"%.6f\\n\", $1 }" "$work/pairs" | sort -g | awk '
    { v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%s %s %s\n", m, v[1], v[NR] }'
}
row() { # <label> <format> <column expression>
  local median min max
  read -r median min max < <(stats "$3")
  printf "%-26s $2 $2 $2\n" "$1" "$median" "$min" "$max"
}

echo "Start-up, $pairs pairs (program: $program, floor: $floor)"
echo "time from the start to the main window mapped; memory $settle ms later"
printf "%-26s %10s %10s %10s\n" "" median min max
row "program, time to map ms" "%10.1f" '$1 / 1000'
row "floor, time to map ms" "%10.1f" '$5 / 1000'
row "ratio time to map" "%10.3f" '$1 / $5'
row "program, CPU to map ms" "%10.1f" '$2 / 1000'
row "floor, CPU to map ms" "%10.1f" '$6 / 1000'
row "ratio CPU to map" "%10.3f" '$2 / $6'
row "program, RSS kB" "%10.0f" '$3'
row "floor, RSS kB" "%10.0f" '$7'
row "ratio RSS" "%10.3f" '$3 / $7'
row "program, PSS kB" "%10.0f" '$4'
row "floor, PSS kB" "%10.0f" '$8'
row "ratio PSS" "%10.3f" '$4 / $8'
