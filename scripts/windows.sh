#!/usr/bin/env bash
# The Windows leg, as root on Debian 12: installs the cross tools, builds a
# small Qt for 64-bit Windows from Debian's own qt6-base source (once: it is
# kept in a cache folder outside the clone), builds the program and its
# portable tests with mingw-w64, runs the tests under wine, and makes the zip
# and the installer in build/windows/dist.
#
#   windows.sh        all of it
#   windows.sh qt     only the Qt for Windows; prints its folder
#   windows.sh mpfr   only that and GMP and MPFR for Windows; prints their folder
#
# ZORVAN_WINDOWS_CACHE names the folder that holds the Qt builds and those of
# GMP and MPFR (default /var/cache/zorvan); each build sits in a folder of its
# own, named by the versions and a hash of how it was configured, so that a
# change to either makes a new one and an old one is never half-overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
step=${1:-all}
jobs=$(nproc)

# What the stages after the build run: a missing one is a rename this script
# did not follow, and must stop it here rather than leave its stage out.
if [[ $step != qt ]]; then
  for input in packaging/windows/package.sh tests/windows/installer_e2e.sh; do
    [[ -f $input ]] || { echo "windows.sh: $input is missing; its stage cannot run" >&2; exit 1; }
  done
fi

# --- The tools ---------------------------------------------------------------
bash scripts/setup.sh windows

# --- Qt for Windows ----------------------------------------------------------
# The same Qt as the Linux build's, from the same Debian source package, with
# only what the program and its tests use. The host Qt (Debian's, in /usr)
# lends its moc, rcc and uic. The Debian tarball lacks wintab, which the
# windows plugin includes when tablet events are on; Debian's patches build
# androiddeployqt even when cross-compiling. Debian has no mingw builds of
# png, freetype, harfbuzz or pcre2, so Qt's bundled copies are used (and zlib
# too, to keep one source for all of them); the offscreen plugin draws with
# freetype. The MIME database Qt can build into Core is left out, as Debian's
# own Qt leaves it: nothing in the program asks for a MIME type, and it would
# be a third of a megabyte of the zip that no deflate makes smaller.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_upstream=${qt_version%%+*}
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
  -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_mimetype_database=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libmd4c=OFF
  -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_png=ON
  -DFEATURE_style_windowsvista=ON
)

# Fetches the Debian source package $2 (name=version) and unpacks it into $3,
# through a sources list, package lists and cache of its own in $1: the
# machine's apt set-up is left untouched. The deb-src entries are the
# machine's deb ones.
fetch_debian_source() {
  local dir=$1 package=$2 into=$3 apt=$1/apt
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  : >"$apt/sources.list"
  awk 'BEGIN { RS = ""; FS = "\n" }
       /(^|\n)Types:[^\n]*deb/ {
         for (i = 1; i <= NF; i++) {
           if ($i ~ /^#/) continue
           if ($i ~ /^Types:/) $i = "Types: deb-src"
           print $i
         }
         print ""
       }' /etc/apt/sources.list.d/*.sources >"$apt/parts/deb-src.sources"
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
  fi
  local opts=(
    -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
    -o APT::Sandbox::User=root
  )
  [[ -f $apt/updated ]] || { apt-get "${opts[@]}" update -qq && : >"$apt/updated"; }
  mkdir -p "$dir/download"
  (cd "$dir/download" && apt-get "${opts[@]}" source -qq --download-only "$package")
  local version=${package#*=}
  dpkg-source -x "$dir/download/${package%%=*}_${version#*:}.dsc" "$into" >/dev/null
}

# Debian's qt6-base source of exactly the Linux build's version, into $1/qtbase.
fetch_qt_source() { fetch_debian_source "$1" "qt6-base=$qt_version" "$1/qtbase"; }

# Configures, builds and installs Qt in a scratch folder beside the cache,
# then moves it into place in one rename: a build that is stopped half-way
# leaves only scratch, never a cache folder that looks whole.
build_qt() {
  local prefix=$1
  scratch=$(mktemp -d "$(dirname "$prefix")/.build-XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  echo "Building Qt $qt_version for Windows into $prefix (${jobs} jobs)"
  fetch_qt_source "$scratch"
  cmake -S "$scratch/qtbase" -B "$scratch/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${qt_options[@]}" >"$scratch/configure.log" ||
    { tail -50 "$scratch/configure.log" >&2; exit 1; }
  cmake --build "$scratch/build" -j "$jobs"
  DESTDIR="$scratch/stage" cmake --install "$scratch/build" >/dev/null
  cp "$scratch/configure.log" "$scratch/stage$prefix/configure.log"
  date -u +%FT%TZ >"$scratch/stage$prefix/.zorvan-built"
  rm -rf "$prefix"
  mv "$scratch/stage$prefix" "$prefix"
  rm -rf "$scratch"
  trap - EXIT
}

# The cache key: the Qt version, this Qt-building part of the script and the
# toolchain file it builds with.
qt_key=$(
  {
    printf '%s\n' "$qt_version" "${qt_options[@]}"
    declare -f fetch_debian_source fetch_qt_source build_qt
    cat packaging/windows/mingw-w64.cmake
  } | sha256sum | cut -c1-10
)
cache=${ZORVAN_WINDOWS_CACHE:-/var/cache/zorvan}
qt_prefix=$cache/qt-$qt_upstream-win64-$qt_key
mkdir -p "$cache"
[[ -f $qt_prefix/.zorvan-built ]] || build_qt "$qt_prefix"
echo "Qt for Windows: $qt_prefix"
[[ $step == qt ]] && exit 0

# --- GMP and MPFR for Windows ------------------------------------------------
# The correctly rounded power (numbers/DoubleSteps.cpp) is GNU MPFR's, on GMP:
# the versions of the Linux build's libmpfr-dev and libgmp-dev, built from
# their Debian source packages as static libraries (libtool makes no usable
# mingw-w64 DLL of them) with the same compiler as the program, for any
# x86-64 processor. Kept in a cache folder of their own, beside the Qt.
gmp_source=$(dpkg-query -W -f='${source:Package}=${source:Version}' libgmp-dev)
mpfr_source=$(dpkg-query -W -f='${source:Package}=${source:Version}' libmpfr-dev)
mpfr_options=(--host=x86_64-w64-mingw32 --disable-shared --enable-static)
mpfr_compilers=(CC=x86_64-w64-mingw32-gcc-posix CC_FOR_BUILD=gcc)

# Builds GMP, then MPFR on it, in scratch and moves the installed pair into
# place in one rename, as build_qt does. Beside the libraries: their licences
# and Debian's copyright files, and the source packages they came from, for
# the Windows package's licence folder and LEIA-ME.txt.
build_mpfr() {
  local prefix=$1
  scratch=$(mktemp -d "$(dirname "$prefix")/.build-XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  echo "Building $gmp_source and $mpfr_source for Windows into $prefix (${jobs} jobs)"
  local stage=$scratch/install
  fetch_debian_source "$scratch" "$gmp_source" "$scratch/gmp"
  fetch_debian_source "$scratch" "$mpfr_source" "$scratch/mpfr"
  # Debian's gmp source leaves the manual (doc/) out; configure still lists
  # its Makefile.
  mkdir -p "$scratch/gmp/doc"
  printf '%s:\n' all install install-strip check clean distclean >"$scratch/gmp/doc/Makefile.in"
  local name
  for name in gmp mpfr; do
    local options=("${mpfr_options[@]}")
    [[ $name == mpfr ]] && options+=(--with-gmp="$stage")
    (cd "$scratch/$name" && ./configure --prefix="$stage" "${options[@]}" "${mpfr_compilers[@]}" \
      >"$scratch/$name-configure.log" 2>&1) || { tail -50 "$scratch/$name-configure.log" >&2; exit 1; }
    make -C "$scratch/$name" -j "$jobs" >"$scratch/$name-build.log" 2>&1 ||
      { tail -50 "$scratch/$name-build.log" >&2; exit 1; }
    make -C "$scratch/$name" install >>"$scratch/$name-build.log" 2>&1 ||
      { tail -50 "$scratch/$name-build.log" >&2; exit 1; }
  done
  rm -rf "$stage/share/info" "$stage/lib"/*.la "$stage/lib/pkgconfig"
  mkdir -p "$stage/share/licences/gmp" "$stage/share/licences/mpfr"
  cp "$scratch/gmp/COPYING.LESSERv3" "$stage/share/licences/gmp/LGPL-3.txt"
  cp "$scratch/gmp/COPYINGv3" "$stage/share/licences/gmp/GPL-3.txt"
  cp "$scratch/gmp/COPYINGv2" "$stage/share/licences/gmp/GPL-2.txt"
  cp "$scratch/gmp/debian/copyright" "$stage/share/licences/gmp/copyright-debian.txt"
  cp "$scratch/mpfr/COPYING.LESSER" "$stage/share/licences/mpfr/LGPL-3.txt"
  cp "$scratch/mpfr/COPYING" "$stage/share/licences/mpfr/GPL-3.txt"
  cp "$scratch/mpfr/debian/copyright" "$stage/share/licences/mpfr/copyright-debian.txt"
  printf '%s\n' "$gmp_source" "$mpfr_source" >"$stage/sources.txt"
  date -u +%FT%TZ >"$stage/.zorvan-built"
  rm -rf "$prefix"
  mv "$stage" "$prefix"
  rm -rf "$scratch"
  trap - EXIT
}

# The cache key: the two source packages and this part of the script.
mpfr_key=$(
  {
    printf '%s\n' "$gmp_source" "$mpfr_source" "${mpfr_options[@]}" "${mpfr_compilers[@]}"
    declare -f fetch_debian_source build_mpfr
  } | sha256sum | cut -c1-10
)
gmp_upstream=${gmp_source#*=}
gmp_upstream=${gmp_upstream#*:}
mpfr_upstream=${mpfr_source#*=}
mpfr_prefix=$cache/mpfr-${mpfr_upstream%%-*}-gmp-${gmp_upstream%%+*}-win64-$mpfr_key
[[ -f $mpfr_prefix/.zorvan-built ]] || build_mpfr "$mpfr_prefix"
echo "GMP and MPFR for Windows: $mpfr_prefix"
[[ $step == mpfr ]] && exit 0

# --- The program and its tests -----------------------------------------------
# Built with the same toolchain file against that Qt and that MPFR, in
# Release as the Linux package is: the tests run what ships. The benchmarks
# and the fuzz targets stay Linux's.
build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64.cmake" \
  -DCMAKE_PREFIX_PATH="$qt_prefix;$mpfr_prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DZORVAN_BENCH=OFF -DZORVAN_FUZZ=OFF -DZORVAN_WERROR="${ZORVAN_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs"

# Under wine, each test program through build/windows/wine_run.sh, in the
# build's own wine prefix: made here first, rather than by the first tests
# side by side; its server is stopped when the tests are done.
# The tests run with an empty HOME of their own, which they must leave as
# they found it: wine's menu builder, left on, would write launchers there.
stop_wine() { WINEPREFIX=$root/$build/wine wineserver -k 2>/dev/null || true; }
test_home=$(mktemp -d)
trap 'stop_wine; rm -rf "$test_home"' EXIT
"$build/wine_run.sh" cmd /c ver >/dev/null
HOME=$test_home ctest --test-dir "$build" --output-on-failure -j "$jobs"
stop_wine
if [[ -n $(find "$test_home" -mindepth 1 -print -quit) ]]; then
  echo "windows.sh: the Windows tests wrote into their HOME:" >&2
  find "$test_home" -mindepth 1 | head -n 20 >&2
  exit 1
fi

# --- The zip and the installer -----------------------------------------------
bash packaging/windows/package.sh "$build" "$qt_prefix" "$build/dist"
# The installer just made (the newest, should an older version's lie beside it).
setup=$(ls -t "$build"/dist/Zorvan-*-setup.exe 2>/dev/null | head -n1 || true)
[[ -n $setup ]] || { echo "windows.sh: packaging/windows/package.sh made no installer in $build/dist" >&2; exit 1; }
# What the zip holds, against packaging/windows/files.txt, and both programs'
# manifests; then the installer as a user meets it.
bash tests/windows/package_files.sh "${setup%-setup.exe}-win64.zip" "$setup"
bash tests/windows/installer_e2e.sh "$setup"
