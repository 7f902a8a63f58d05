#!/usr/bin/env bash
# The program for Windows users, from a mingw-w64 build of it:
#
#   package.sh <build-dir> <qt-prefix> <dist-dir>
#
# gathers zorvan.exe with the Qt and mingw-w64 DLLs it loads, the platform and
# style plugins, a qt.conf and the licence texts into one folder, and writes
# from that folder
#   <dist-dir>/Zorvan-<version>-win64.zip    unpacked anywhere, runs from there
#   <dist-dir>/Zorvan-<version>-setup.exe    the installer (zorvan.nsi)
# The version and publisher are CMake's, from <build-dir>/windows-package.env.
# Which DLLs go in is read from the files themselves (objdump's import table),
# following each DLL's own imports; a DLL that is neither Qt's nor the
# compiler's must be one of Windows' own, or packaging stops.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
usage="usage: package.sh <build-dir> <qt-prefix> <dist-dir>"
build=$(realpath "${1:?$usage}")
qt=$(realpath "${2:?$usage}")
dist=${3:?$usage}
mkdir -p "$dist"
dist=$(realpath "$dist")

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

[[ -f $build/windows-package.env ]] || fail "$build is no Windows build of the program (no windows-package.env)"
# shellcheck source=/dev/null
source "$build/windows-package.env"
exe=$build/app/zorvan.exe
[[ -f $exe ]] || fail "no $exe: build the program first"
[[ -f $qt/bin/Qt6Core.dll ]] || fail "no Qt for Windows in $qt (no bin/Qt6Core.dll)"

cxx=$ZORVAN_CXX objdump=$ZORVAN_OBJDUMP strip=$ZORVAN_STRIP
for tool in "$cxx" "$objdump" "$strip" zip advzip makensis rsvg-convert pngtopnm ppmtobmp; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# Windows' own DLLs, which no package carries: the ones wine provides in its
# place. A DLL found neither in Qt, nor with the compiler, nor there is
# missing from the package.
windows_dlls=$(compgen -G '/usr/lib/*/wine/x86_64-windows' | head -n1 || true)
[[ -n $windows_dlls ]] || fail "wine64 is not installed: it names Windows' own DLLs"

name=Zorvan-$ZORVAN_VERSION-win64
folder=$dist/$name
zip_file=$dist/$name.zip
setup=$dist/Zorvan-$ZORVAN_VERSION-setup.exe
# The time written into what is made: the last commit's, so that the same
# sources and tools make the same zip. strip stamps the PE headers with it.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$ZORVAN_SOURCE_DIR" log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$folder" "$zip_file" "$setup"
mkdir -p "$folder/platforms" "$folder/styles"

# --- The program, its plugins and the DLLs they load --------------------------
# The program and the plugins, stripped of their debugging information; every
# DLL they import, found and copied in turn, and its imports after it.
cp "$exe" "$folder/zorvan.exe"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
# Qt looks for its plugins in the program's folder only, never in the place it
# was built for.
printf '[Paths]\nPrefix = .\nPlugins = .\n' >"$folder/qt.conf"

imports() { "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
# Where a DLL named in an import table comes from: Qt's bin folder, or the
# compiler's runtime and the mingw-w64 libraries (as the linker finds them).
dll_source() {
  local dll=$1 found
  if [[ -f $qt/bin/$dll ]]; then
    echo "$qt/bin/$dll"
    return
  fi
  found=$("$cxx" -print-file-name="$dll")
  [[ $found == /* && -f $found ]] && echo "$found"
}
# api-ms-win-* and ext-ms-win-* are API sets, names the loader maps to
# Windows' own DLLs; there are no such files.
windows_own() {
  [[ ${1,,} == api-ms-win-* || ${1,,} == ext-ms-win-* ]] ||
    find "$windows_dlls" -maxdepth 1 -iname "$1" | grep -q .
}

declare -A seen=()
queue=("$folder/zorvan.exe" "$folder/platforms/qwindows.dll" "$folder/styles/qwindowsvistastyle.dll")
bundled=() system=()
while ((${#queue[@]})); do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    key=${dll,,}
    [[ -n ${seen[$key]:-} ]] && continue
    seen[$key]=1
    if source_file=$(dll_source "$dll"); then
      cp "$source_file" "$folder/$dll"
      bundled+=("$dll")
      queue+=("$folder/$dll")
    elif windows_own "$dll"; then
      system+=("$dll")
    else
      fail "$(basename "$file") needs $dll, which is neither Qt's, the compiler's nor Windows' own"
    fi
  done < <(imports "$file")
done
find "$folder" -iname '*.exe' -o -iname '*.dll' | while read -r binary; do
  "$strip" --strip-unneeded "$binary"
done
echo "DLLs bundled: ${bundled[*]}"
echo "Windows' own: ${system[*]}"
has() { [[ " ${bundled[*],,} " == *" ${1,,} "* ]]; }
if ! { has qt6core.dll && has qt6gui.dll && has qt6widgets.dll; }; then
  fail "the program does not load Qt's Core, Gui and Widgets"
fi

# --- Licences ----------------------------------------------------------------
# Qt is Debian's qt6-base, built for Windows from its source package; its
# licences, and those of the libraries bundled in its source that this build
# compiles in, are in Debian's copyright file of that very version: the one
# the Linux Qt of the same version installs.
qt_version=$(sed -n 's/^#define QT_VERSION_STR "\(.*\)"$/\1/p' "$qt/include/QtCore/qconfig.h")
debian_version=$(dpkg-query -W -f='${source:Version}' libqt6core6 2>/dev/null || true)
[[ -n $qt_version && ${debian_version%%+*} == "$qt_version" ]] ||
  fail "the Qt for Windows is $qt_version, the installed libqt6core6 ${debian_version:-none}: their copyright would not match"
qt_copyright=/usr/share/doc/libqt6core6/copyright
licences=$folder/licencas
mkdir -p "$licences/qt" "$licences/mingw-w64"
cp "$ZORVAN_SOURCE_DIR/LICENSE" "$licences/zorvan.txt"
cp /usr/share/common-licenses/LGPL-3 "$licences/qt/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$licences/qt/GPL-3.txt"
cp /usr/share/common-licenses/GPL-2 "$licences/qt/GPL-2.txt"
cp "$qt_copyright" "$licences/qt/copyright-debian.txt"
# The program carries Qt's Brazilian translation, from qt6-translations-l10n.
cp /usr/share/doc/qt6-translations-l10n/copyright "$licences/qt/translations-copyright-debian.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/mingw-w64/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$licences/mingw-w64/mingw-w64-winpthreads.txt"
if has zlib1.dll; then
  cp /usr/share/doc/libz-mingw-w64/copyright "$licences/mingw-w64/zlib.txt"
fi
# GMP and MPFR, linked into zorvan.exe: their own licence texts and Debian's
# copyright files, from the source packages they were built from.
mpfr=$ZORVAN_MPFR_PREFIX
[[ -f $mpfr/sources.txt ]] ||
  fail "no GMP and MPFR for Windows in $mpfr (no sources.txt; scripts/windows.sh builds them)"
gmp_source=$(sed -n 's/^gmp=//p' "$mpfr/sources.txt")
mpfr_source=$(sed -n 's/^mpfr4=//p' "$mpfr/sources.txt")
[[ -n $gmp_source && -n $mpfr_source ]] || fail "$mpfr/sources.txt names no gmp and mpfr4 source"
for library in gmp mpfr; do
  mkdir -p "$licences/$library"
  cp "$mpfr/share/licences/$library"/*.txt "$licences/$library/"
done

# feature <name>: 1 when this Qt build has the feature, else -1.
feature() {
  local value
  value=$(grep -rhoE --include='qconfig.h' --include='qconfig_p.h' \
    --include='qt*-config.h' --include='qt*-config_p.h' \
    "^#define QT_FEATURE_$1 +-?1" "$qt/include" | awk '{ print $3 }' | sort -u)
  [[ $value == 1 || $value == -1 ]] || fail "the Qt for Windows does not say whether it has the feature $1"
  echo "$value"
}
on() {
  local value
  value=$(feature "$1") || exit 1
  [[ $value == 1 ]]
}
# bundled_copy <feature> <library>: the feature is on, with Qt's own copy of
# the library rather than the system's.
bundled_copy() { on "$1" && ! on "system_$2"; }
# library_licence <folder in src/3rdparty> <file>: the copyright stanzas of
# Debian's file for that folder, and the full text of each licence they name.
library_licence() {
  awk -v dir="src/3rdparty/$1/" '
    BEGIN { RS = ""; FS = "\n" }
    $1 ~ /^Files:/ {
      mine = 0
      for (i = 1; i <= NF && $i !~ /^(Copyright|License):/; i++) {
        line = $i; sub(/^Files:/, "", line); gsub(/^[ \t]+|[ \t]+$/, "", line)
        # Not the scripts that bring a new release of the library in.
        if (index(line, dir) == 1 && line !~ /\/import_from_[^\/]*\.sh$/) mine = 1
      }
      if (!mine) next
      print $0 "\n"
      for (i = 1; i <= NF; i++) if ($i ~ /^License:/) {
        names = $i; sub(/^License:[ \t]*/, "", names)
        n = split(names, parts, / (or|and) /)
        for (j = 1; j <= n; j++) wanted[parts[j]] = 1
      }
      next
    }
    $1 ~ /^License:/ { name = $1; sub(/^License:[ \t]*/, "", name); text[name] = $0 }
    END { for (name in wanted) if (name in text) print text[name] "\n" }
  ' "$qt_copyright" >"$licences/$2.txt"
  grep -q '^Files:' "$licences/$2.txt" || fail "Debian's copyright names no src/3rdparty/$1"
}
libraries=()
! on system_zlib && library_licence zlib zlib && libraries+=(zlib)
bundled_copy regularexpression pcre2 && library_licence pcre2 pcre2 && libraries+=(pcre2)
bundled_copy doubleconversion doubleconversion &&
  library_licence double-conversion double-conversion && libraries+=(double-conversion)
bundled_copy png png && library_licence libpng libpng && libraries+=(libpng)
bundled_copy freetype freetype && library_licence freetype freetype && libraries+=(freetype)
bundled_copy harfbuzz harfbuzz && library_licence harfbuzz-ng harfbuzz && libraries+=(harfbuzz)
bundled_copy textmarkdownreader textmarkdownreader && library_licence md4c md4c && libraries+=(md4c)
{ on cborstreamreader || on cborstreamwriter; } &&
  library_licence tinycbor tinycbor && libraries+=(tinycbor)
on easingcurve && library_licence easing easing && libraries+=(easing)
# QCryptographicHash's, always in QtCore.
for library in sha3 rfc6234 md4 md5; do
  library_licence "$library" "$library"
  libraries+=("$library")
done
echo "Bundled libraries' licences: ${libraries[*]}"

# LEIA-ME.txt: what the folder holds, its licences and where the sources of
# Qt, GMP and MPFR are;
# in UTF-8 with a byte-order mark and CRLF, as Windows' Notepad reads it best.
runtime=()
for dll in "${bundled[@]}"; do [[ $dll == Qt6* ]] || runtime+=("$dll"); done
runtime_list=$(printf '%s, ' "${runtime[@]}")
RUNTIME_DLLS=${runtime_list%, } \
  LIBRARIES=$(printf '  licencas\\%s.txt\n' "${libraries[@]}") \
  VERSION=$ZORVAN_VERSION QT_VERSION=$qt_version DEBIAN_VERSION=$debian_version \
  GMP_SOURCE=$gmp_source MPFR_SOURCE=$mpfr_source \
  GMP_VERSION=$(sed 's/^[0-9]*://; s/[+-].*//' <<<"$gmp_source") MPFR_VERSION=${mpfr_source%%-*} \
  URL=$ZORVAN_DOWNLOADS_URL awk '
    BEGIN { printf "\357\273\277" }
    $0 == "@LIBRARIES@" { print ENVIRON["LIBRARIES"]; next }
    {
      n = split("RUNTIME_DLLS VERSION QT_VERSION DEBIAN_VERSION GMP_SOURCE MPFR_SOURCE GMP_VERSION MPFR_VERSION URL", names, " ")
      for (i = 1; i <= n; i++) gsub("@" names[i] "@", ENVIRON[names[i]])
      print
    }' "$here/LEIA-ME.txt.in" | sed 's/$/\r/' >"$folder/LEIA-ME.txt"
# The licences with CRLF too.
find "$licences" -name '*.txt' -exec sed -i 's/\r*$/\r/' {} +

# --- The zip -----------------------------------------------------------------
# One folder, as it installs; the files' times are the last commit's.
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$dist" && find "$name" -print | LC_ALL=C sort | zip -q -X -9 "$zip_file" -@)
# Deflated again as hard as deflate goes (zopfli, advzip's -4): the same zip,
# a few hundred KB smaller; the entries, their order and times are kept, so
# it stays the same bytes from the same sources.
advzip -q -z -4 "$zip_file"
unzip -tq "$zip_file" >/dev/null || fail "advzip left $zip_file damaged"

# --- The installer -----------------------------------------------------------
# File lines for every file of the folder, and the Delete and RMDir lines that
# undo exactly them, subfolders before the folders that hold them. Paths as
# Windows writes them, under the installer's $INSTDIR.
windows_path() {
  local path=${1#./}
  echo "${path//\//\\}"
}
folders() { (cd "$folder" && find . -mindepth 1 -type d | LC_ALL=C sort "$@"); }
files() { (cd "$folder" && find . -type f | LC_ALL=C sort); }
# shellcheck disable=SC2016 # $INSTDIR is the installer's, written as it is
{
  folders | while read -r dir; do printf 'CreateDirectory "$INSTDIR\\%s"\n' "$(windows_path "$dir")"; done
  files | while read -r file; do
    printf 'File "/oname=%s" "%s"\n' "$(windows_path "$file")" "$folder/${file#./}"
  done
} >"$work/files.nsh"
# shellcheck disable=SC2016
{
  files | while read -r file; do printf 'Delete "$INSTDIR\\%s"\n' "$(windows_path "$file")"; done
  folders -r | while read -r dir; do printf 'RMDir "$INSTDIR\\%s"\n' "$(windows_path "$dir")"; done
} >"$work/removals.nsh"
# The welcome and finish pages' picture, 164x314 as NSIS's Modern UI draws
# it at 100 %, from the icon's art on the glass's light blue; 24-bit BMP,
# the one format the pages take.
rsvg-convert -w 128 -h 128 --page-width 164 --page-height 314 --left 18 --top 72 \
  -b '#d8ecf7' "$ZORVAN_SOURCE_DIR/packaging/io.github.zorvan.Zorvan.svg" |
  pngtopnm -quiet | ppmtobmp -quiet -bpp 24 >"$work/wizard.bmp"
# The installer keeps the time of each file it unpacks, the picture's too:
# the last commit's, as every other's.
touch -d "@$SOURCE_DATE_EPOCH" "$work/wizard.bmp"
nsis_defines=(
  "-DVERSION=$ZORVAN_VERSION" "-DVERSION4=${ZORVAN_RC_VERSION//,/.}"
  "-DPUBLISHER=$ZORVAN_PUBLISHER" "-DCOPYRIGHT=$ZORVAN_COPYRIGHT"
  "-DDESCRIPTION=$ZORVAN_DESCRIPTION" "-DURL=$ZORVAN_DOWNLOADS_URL"
  "-DICON=$build/app/zorvan.ico" "-DWIZARD_BITMAP=$work/wizard.bmp"
  "-DFILES=$work/files.nsh" "-DREMOVALS=$work/removals.nsh"
)
# The uninstaller first: NSIS writes it only at install time, with the
# version resource of the program that writes it; a build of its own,
# whose only work is that, run once under wine in the build's prefix, gives
# it the description of an uninstaller.
makensis -V2 -INPUTCHARSET UTF8 "${nsis_defines[@]}" \
  "-DWRITE_UNINSTALLER=Z:${work//\//\\}\\uninstall.exe" "-DOUTFILE=$work/write-uninstaller.exe" \
  "$here/zorvan.nsi"
"$build/wine_run.sh" "$work/write-uninstaller.exe" </dev/null >/dev/null 2>&1 ||
  fail "the uninstaller could not be written under wine"
[[ -s $work/uninstall.exe ]] || fail "no uninstaller was written"
# The uninstaller's time too.
touch -d "@$SOURCE_DATE_EPOCH" "$work/uninstall.exe"
makensis -V2 -INPUTCHARSET UTF8 "${nsis_defines[@]}" \
  "-DUNINSTALLER=$work/uninstall.exe" "-DOUTFILE=$setup" "$here/zorvan.nsi"

size() { du -sh --apparent-size "$1" | cut -f1; }
echo "Wrote $zip_file ($(size "$zip_file"), $(size "$folder") unpacked)"
echo "Wrote $setup ($(size "$setup"))"
