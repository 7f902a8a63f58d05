#!/usr/bin/env bash
# Makes the Debian package from a build folder into a throw-away folder, unpacks
# it there (nothing is installed on the machine), checks what it holds, what it
# depends on and how its program was built, runs lintian on it (any error or
# warning fails), then starts the unpacked program on a private Xvfb display
# and waits for its main window to map.
#
#   package_test.sh <build folder> <version> [sanitize ON/OFF] [compiler id]
#
# Exits 77, CTest's skip, for a sanitizer build, for a build by another
# compiler than the distribution's own (GNU), or when a tool is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11.sh"
build=$1 version=$2 sanitize=${3:-OFF} compiler=${4:-GNU}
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
if [[ $compiler != GNU ]]; then
  # The package's hardening checks (fortified calls among them) hold for
  # what Debian's g++ makes of the tree.
  echo "SKIPPED: the package is built by the distribution's compiler, g++, not $compiler"
  exit 77
fi
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog apt-get file readelf lintian Xvfb xwininfo \
  appstreamcli; do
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

# Depends is what dpkg-shlibdeps read from the program: the Qt 6 libraries and
# MPFR it links, each with a lowest version; and the face with Arial's metrics.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libmpfr6 libc6 libstdc++6; do
  [[ ", $depends" == *", $library (>= "* ]] || fail "Depends does not name $library"
done
[[ ", $depends," == *", fonts-liberation2,"* ]] || fail "Depends does not name fonts-liberation2"
# Qt's Wayland platform, with which a Wayland desktop runs it natively.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ ", $recommends," == *", qt6-wayland,"* ]] || fail "Recommends does not name qt6-wayland: $recommends"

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
grep -qx "StartupWMClass=$app_id" "$entry" ||
  fail "the desktop entry does not name the window class $app_id"
# Shown as what it does, found by its name too: the name the Windows
# shortcuts and the Debian package carry.
grep -qE '^Keywords=(.*;)?Zorvan;' "$entry" || fail "the desktop entry's keywords lack Zorvan"
[[ -f $root/usr/share/metainfo/$app_id.metainfo.xml ]] || fail "no metainfo $app_id.metainfo.xml"

doc=$root/usr/share/doc/zorvan
head -n1 "$doc/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "usr/share/doc/zorvan/copyright is not in the machine-readable format"
grep -qx 'License: MIT' "$doc/copyright" || fail "the copyright names no MIT licence"
grep -q '^ Permission is hereby granted' "$doc/copyright" || fail "the copyright lacks the licence text"
# The program carries Qt's Brazilian translation, under its own licence.
grep -qx 'Files: qtbase_pt_BR.qm' "$doc/copyright" || fail "the copyright names no Qt translation"
grep -qx 'License: GPL-3 with Qt-1.0 exception' "$doc/copyright" ||
  fail "the copyright lacks the Qt translation's licence"
[[ -f $doc/changelog.gz ]] || fail "no usr/share/doc/zorvan/changelog.gz"
changelog_version=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version) ||
  fail "changelog.gz is not a Debian changelog"
[[ $changelog_version == "$version" ]] ||
  fail "the changelog's latest entry is $changelog_version, the package $version"
zcat "$root/usr/share/man/man1/zorvan.1.gz" | grep -q '^\.SH NOME' ||
  fail "no Portuguese manual page usr/share/man/man1/zorvan.1.gz"
[[ -s $doc/guia.md ]] || fail "no users' guide usr/share/doc/zorvan/guia.md"

# Every fixed size the theme is given, and every folder it holds, is a PNG of
# the size its folder names.
icons=$root/usr/share/icons/hicolor
for size in 16 24 32 48 64 128 256; do
  [[ -f $icons/${size}x$size/apps/$app_id.png ]] || fail "no ${size}x$size icon"
done
for png in "$icons"/*x*/apps/$app_id.png; do
  folder=${png#"$icons/"}
  folder=${folder%%/*}
  file -b "$png" | grep -q "^PNG image data, ${folder%x*} x ${folder#*x}," ||
    fail "$folder/apps/$app_id.png is not a $folder PNG: $(file -b "$png")"
done
grep -q '<svg' "$icons/scalable/apps/$app_id.svg" || fail "no scalable icon"

# The program as the distribution builds its own: stripped of symbols and of
# the compiler's notes, with fortified functions, the stack protector, a
# relocation table bound at start-up, and position-independent.
file -b "$program" | grep -q ', stripped' || fail "usr/bin/zorvan is not stripped"
! readelf -S "$program" | grep -q '\.comment' || fail "usr/bin/zorvan keeps its .comment section"
readelf -h "$program" | grep -q 'Type: *DYN' || fail "usr/bin/zorvan is not position-independent"
readelf -d "$program" | grep -q 'BIND_NOW' || fail "usr/bin/zorvan is not linked with -z now"
readelf -l "$program" | grep -q 'GNU_RELRO' || fail "usr/bin/zorvan is not linked with -z relro"
symbols=$(readelf --dyn-syms -W "$program")
[[ $symbols == *__stack_chk_fail* ]] || fail "usr/bin/zorvan is built without the stack protector"
grep -Eq '__[a-z]+_chk@' <<<"$symbols" || fail "usr/bin/zorvan calls no fortified function"

# What a distribution's reviewer runs first. Informational tags are shown too.
lintian_status=0
lintian --fail-on error,warning --info --display-info "$deb" >"$work/lintian.log" 2>&1 ||
  lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
((lintian_status == 0)) || fail "lintian reports errors or warnings"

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

# --- The software centre, in Portuguese ----------------------------------------
# What a software centre shows of the installed package under a Brazilian
# locale: AppStream reads the metainfo from /usr/share/metainfo only, and
# matches a translation's xml:lang to the locale as pt_BR (or pt), never as
# pt-BR. So appstreamcli runs in a mount namespace of its own, in which the
# package's metainfo folder stands at that place, with a cache of its own:
# the machine's own metadata and cache are left alone. Last, as it needs the
# right to make that namespace, which a container may withhold.
summary_pt="Preço de venda, lucro e margem de um produto a partir dos custos"
summary_en="Selling price, profit and margin of a product from its costs"
locale -a 2>/dev/null | grep -qix 'pt_BR.utf8' ||
  fail "no pt_BR.UTF-8 locale to read the metainfo under (scripts/setup.sh test makes it)"
as_installed() {
  local locale=$1
  # shellcheck disable=SC2016
  unshare "${namespace[@]}" bash -c \
    'mount --bind "$1/usr/share/metainfo" /usr/share/metainfo &&
     LC_ALL=$2 appstreamcli get --details --cachepath "$3" "$4"' \
    - "$root" "$locale" "$work/appstream-cache-$locale" "$app_id"
}
namespace=(--mount)
[[ $(id -u) -eq 0 ]] || namespace=(--user --map-root-user --mount)
if ! unshare "${namespace[@]}" true 2>/dev/null; then
  echo "SKIPPED: no mount namespace (unshare ${namespace[*]}) to read the metainfo as installed"
  exit 77
fi
shown=$(as_installed pt_BR.UTF-8) || { echo "$shown"; fail "appstreamcli get under pt_BR"; }
grep -qF "$summary_pt" <<<"$shown" ||
  { echo "$shown"; fail "the software centre's data shows no Portuguese summary under pt_BR"; }
grep -qF "Uma pequena calculadora para quem fabrica produtos líquidos" <<<"$shown" ||
  { echo "$shown"; fail "the software centre's data shows no Portuguese description under pt_BR"; }
shown=$(as_installed C.UTF-8) || { echo "$shown"; fail "appstreamcli get under C.UTF-8"; }
grep -qF "$summary_en" <<<"$shown" ||
  { echo "$shown"; fail "the software centre's data shows no English summary under C.UTF-8"; }
echo "under pt_BR the software centre's data reads: $summary_pt"
