#!/usr/bin/env bash
# Installs, with apt-get, whatever is missing of what one of the project's
# commands needs. Quick when everything is already there: it only asks dpkg.
#
#   setup.sh build     building and running the program (scripts/run.sh)
#   setup.sh package   that, and making the Debian package
#   setup.sh [test]    everything: also the tests, the fuzz targets and the
#                      benchmarks (scripts/test.sh)
#   setup.sh windows   building for Windows, its tests under wine and its
#                      packages (scripts/windows.sh)
set -euo pipefail
need=${1:-test}

# Building and running. libxkbcommon-dev is what Qt's own CMake files look
# for (as XKB) whenever a project finds Qt6 Gui; Liberation Sans draws the
# labels set in Arial with Arial's metrics; dpkg-dev gives dpkg-buildflags,
# so that the program run from the sources is hardened as the package's is.
# GNU MPFR (on GMP) gives the correctly rounded power; qt6-translations-l10n
# holds Qt's Brazilian translation, which the program (for Linux and for
# Windows) is built with.
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  librsvg2-bin fonts-liberation2 dpkg-dev libmpfr-dev qt6-translations-l10n
)
# Making the Debian package: dpkg-shlibdeps (dpkg-dev, above), and file,
# with which CPack finds the executables.
package_tools=(file)
# The tests, the fuzz targets and the benchmarks; the benchmarks' map watcher
# is built with the xcb headers; openbox and weston are the window manager and
# the Wayland compositor under which the dialogs' owners are tested; xrandr
# (x11-xserver-utils) changes the screen under an open dialog, and xclip
# reads back what was typed in it.
test_tools=(
  libgtest-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth x11-utils x11-xkb-utils x11-xserver-utils xclip xdotool openbox weston qt6-wayland
  at-spi2-core python3-pyatspi dbus-daemon
  libxcb1-dev
  desktop-file-utils appstream lintian
  qt6-gtk-platformtheme
)
# The Windows build: the POSIX-threads mingw-w64 (std::thread), wine64 to run
# what it builds, NSIS for the installer, icoutils for the icon, dpkg-dev for
# apt-get source, GoogleTest's sources, Xvfb for the installer's end-to-end
# test; the host Qt's tools (moc, rcc, uic) serve the cross build too.
# Liberation and DejaVu are the faces the tests draw with under wine; m4 is
# what GMP's configure needs to build it for Windows. advancecomp's advzip
# deflates the zip harder; rsvg-convert (librsvg2-bin) and netpbm draw the
# installer's picture from the icon as a BMP; unzip reads the zip back.
windows_tools=(
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev m4
  wine wine64 nsis icoutils zip unzip advancecomp librsvg2-bin netpbm xz-utils googletest
  xvfb xauth xdotool x11-utils fonts-dejavu-core
)

case $need in
  build) ;;
  package) packages+=("${package_tools[@]}") ;;
  test) packages+=("${package_tools[@]}" "${test_tools[@]}") ;;
  windows) packages+=("${windows_tools[@]}") ;;
  *)
    echo "usage: setup.sh [build | package | test | windows]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "Run this as root (or install the packages above with apt-get)." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A comma locale, so that the tests can show that reading and writing numbers
# never follow the process locale.
[[ $need == test ]] || exit 0
if ! locale -a 2>/dev/null | grep -qix 'pt_BR.utf8'; then
  if [[ $(id -u) -eq 0 ]]; then
    dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q 'install ok installed' ||
      { apt-get update -qq; DEBIAN_FRONTEND=noninteractive apt-get install -y -qq locales; }
    localedef -i pt_BR -f UTF-8 pt_BR.UTF-8
  fi
fi
