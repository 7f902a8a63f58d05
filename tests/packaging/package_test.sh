#!/usr/bin/env bash
# Makes the Debian package from a build folder into a throw-away folder, unpacks
# it there (nothing is installed on the machine), checks what it holds and what
# it depends on, then starts the unpacked program on a private Xvfb display and
# waits for its main window to map.
#
#   package_test.sh <build folder> <version> [sanitize ON/OFF]
#
# Exits 77, CTest's skip, for a sanitizer build or when a tool is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11.sh"
build=$1 version=$2 sanitize=${3:-OFF}
app_id=io.github.zorvan.Zorvan
caption="Calcule o lucro"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if [[ $sanitize == ON ]]; then
  echo "SKIPPED: a sanitizer build is not packaged"
  exit 77
fi
for tool in cpack dpkg-deb dpkg-shlibdeps apt-get file Xvfb xwininfo appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid= program_pid=
finish() { x11_finish "$work" $program_pid $xvfb_pid; }
trap finish EXIT

# --- The package ------------------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack did not make the package"; }
deb=$work/out/zorvan_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { cat "$work/cpack.log"; fail "no $(basename "$deb")"; }
echo "made $(basename "$deb")"

[[ $(dpkg-deb -f "$deb" Package) == zorvan ]] || fail "the package is not named zorvan"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
for field in Maintainer Description Section; do
  [[ -n $(dpkg-deb -f "$deb" "$field") ]] || fail "the package has no $field"
done

# Depends is what dpkg-shlibdeps read from the program: the Qt 6 libraries it
# links, each with a lowest version; and the face with Arial's metrics.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
  [[ ", $depends" == *", $library (>= "* ]] || fail "Depends does not name $library"
done
[[ ", $depends," == *", fonts-liberation2,"* ]] || fail "Depends does not name fonts-liberation2"

# apt would install it here: every dependency is known and satisfiable.
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get cannot install the package"; }

# --- What it installs -------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/zorvan
[[ -x $program ]] || fail "no executable usr/bin/zorvan"
entry=$root/usr/share/applications/$app_id.desktop
[[ -f $entry ]] || fail "no desktop entry $app_id.desktop"
grep -qx 'Exec=zorvan' "$entry" || fail "the desktop entry does not start zorvan"
grep -qx "Icon=$app_id" "$entry" || fail "the desktop entry does not name the icon $app_id"
[[ -f $root/usr/share/metainfo/$app_id.metainfo.xml ]] || fail "no metainfo $app_id.metainfo.xml"
grep -q '^MIT License' "$root/usr/share/doc/zorvan/copyright" || fail "no usr/share/doc/zorvan/copyright"

icons=$root/usr/share/icons/hicolor
for size in 32 64 128 256; do
  png=$icons/${size}x$size/apps/$app_id.png
  [[ -f $png ]] || fail "no ${size}x$size icon"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is not a $size px PNG"
done
grep -q '<svg' "$icons/scalable/apps/$app_id.svg" || fail "no scalable icon"

# The metainfo, its launchable desktop entry and its icon, as they lie installed.
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"

# --- It starts --------------------------------------------------------------
x11_start "$work" || fail "Xvfb did not start"
xvfb_pid=$x11_pid
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(x11_wait_window "$caption" "$program_pid" 30) ||
  { cat "$work/program.log"; fail "no window \"$caption\" mapped within 30 s"; }
echo "main window \"$caption\" mapped as $window"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after showing its window"

kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
