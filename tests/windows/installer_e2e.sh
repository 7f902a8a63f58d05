#!/usr/bin/env bash
# The Windows installer as a user meets it, under wine on a private Xvfb
# display, in a wine prefix made for this run and removed after it:
#   - the zip, unpacked into some folder, runs from there;
#   - a silent install (/S) puts the zip's files under Program Files, a shortcut in
#     the Start menu and the program's entry in the installed-programs list;
#   - the program, started from that shortcut, maps its main window "Calcule o
#     lucro"; from the keyboard alone the raw-material dialog is filled in and
#     confirmed and the profit dialog "Cálculo do lucro" opens; the program
#     ends from its menu "&Arquivo" > "&Sair";
#   - the entry's silent uninstall leaves no file, shortcut or registry key.
#
#   installer_e2e.sh <Zorvan-<version>-setup.exe>
#
# Run by scripts/windows.sh after packaging. Every wait has a time limit; the
# script ends only what it started: its Xvfb, by id, and the wine processes of
# its own prefix, through that prefix's wineserver.
set -euo pipefail
setup=$(realpath "${1:?usage: installer_e2e.sh <setup.exe>}")
[[ $(basename "$setup") =~ ^Zorvan-(.+)-setup\.exe$ ]] || {
  echo "FAIL: $setup is not named Zorvan-<version>-setup.exe" >&2
  exit 1
}
version=${BASH_REMATCH[1]}
main_caption="Calcule o lucro"
raw_caption="Custos de matéria-prima"
profit_caption="Cálculo do lucro"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zorvan'

work=$(mktemp -d)
xvfb_pid=''
say() { echo "installer_e2e: $*"; }
fail() {
  echo "FAIL: installer_e2e: $*" >&2
  if [[ -n ${DISPLAY:-} ]]; then
    echo "--- windows on the display:" >&2
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      xdotool getwindowname "$id" >&2 || true
    done
  fi
  [[ -s $work/program.log ]] && { echo "--- the program's output:" >&2; cat "$work/program.log" >&2; }
  exit 1
}
finish() {
  if [[ -d ${WINEPREFIX:-} ]]; then
    timeout 20 wineserver -k 2>/dev/null || true
  fi
  [[ -n $xvfb_pid ]] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap finish EXIT

for tool in wine wineserver Xvfb xdotool timeout; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# --- A display of its own ------------------------------------------------------
# From the range every test of the real program takes them from (scripts/x11.sh).
source "$(dirname "$0")/../../scripts/x11.sh"
x11_start "$work" || fail "no free X display could be started"
xvfb_pid=$x11_pid
say "display $DISPLAY"

# --- A fresh wine prefix -------------------------------------------------------
# Only what a Windows machine has: the program must find everything it needs
# in its own folder, so no search path into the build and no Qt settings
# passed through from this shell (wine hands WINEQT_* on as QT_*).
unset WINEPATH WINELOADER WINESERVER
while read -r variable; do unset "$variable"; done < <(compgen -e | grep -E '^(WINEQT_|QT_)' || true)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No prompts to install wine's .NET and HTML engines.
export WINEDLLOVERRIDES='mscoree,mshtml='
timeout 180 wineboot --init >"$work/wineboot.log" 2>&1 || fail "wine did not set up its prefix"
drive_c=$WINEPREFIX/drive_c
installed=$drive_c/Program\ Files/Zorvan
shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Calcule\ o\ lucro.lnk

# wait_window <caption> <seconds>: prints the id of a visible window with
# exactly that caption once it maps.
visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 | grep .; }
wait_window() {
  local id _
  for _ in $(seq $(($2 * 10))); do
    if id=$(visible_window "$1"); then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  fail "no window \"$1\" mapped within $2 s"
}
gone() { ! visible_window "$1" >/dev/null; }
# focus <window>: gives it the keyboard, waiting a few seconds at most for
# the server to confirm.
focus() { timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
# keys <window> <key>...: each key to <window>, after giving it the focus.
keys() {
  local window=$1 key
  shift
  focus "$window"
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.3
  done
}
type_text() { xdotool type --delay 50 "$1"; }
# quit_from_menu <main window>: Arquivo > Sair (Arquivo, the last menu, is
# left of the first one, Custos), then the program's end is awaited: the
# prefix's server ends once no program of it runs any more.
quit_from_menu() {
  keys "$1" alt+c Left s
  timeout 30 wineserver --wait || fail "the program did not end from Arquivo > Sair"
  gone "$main_caption" || fail "the main window is still there after Sair"
}

registry() { # <value name>: that value of the program's uninstall entry
  timeout 60 wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# --- The zip, unpacked anywhere -------------------------------------------------
# The zip that package.sh writes beside the installer, unpacked into a folder
# of no particular name before anything is installed: its zorvan.exe starts
# from there and ends from its menu.
zip_file=${setup%-setup.exe}-win64.zip
[[ -f $zip_file ]] || fail "no $(basename "$zip_file") beside the installer"
anywhere="$drive_c/Pasta qualquer"
mkdir -p "$anywhere"
(cd "$anywhere" && cmake -E tar xf "$zip_file") || fail "cannot unpack $(basename "$zip_file")"
portable=$(find "$anywhere" -maxdepth 2 -name zorvan.exe | head -n1)
[[ -n $portable ]] || fail "no zorvan.exe in $(basename "$zip_file")"
timeout 60 wine start /unix "$portable" >"$work/program.log" 2>&1 || fail "the unpacked zorvan.exe did not start"
main=$(wait_window "$main_caption" 90)
quit_from_menu "$main"
say "the zip's zorvan.exe ran from ${portable#"$drive_c/"}"
list_files() { (cd "$1" && find . -type f | LC_ALL=C sort); }
list_files "$(dirname "$portable")" >"$work/zip-files"
rm -rf "$anywhere"

# --- Silent install --------------------------------------------------------------
say "installing $(basename "$setup") silently"
timeout 180 wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the silent install failed"
[[ -f $installed/zorvan.exe ]] || fail "no zorvan.exe under Program Files\\Zorvan"
[[ -f $installed/licencas/qt/LGPL-3.txt && -f $installed/licencas/zorvan.txt &&
  -f $installed/licencas/mpfr/LGPL-3.txt && -f $installed/licencas/gmp/LGPL-3.txt ]] ||
  fail "the licence texts were not installed"
# The installed folder is the zip's, with the uninstaller beside.
list_files "$installed" | grep -vx './uninstall.exe' >"$work/installed-files" || true
diff "$work/zip-files" "$work/installed-files" >"$work/files.diff" ||
  fail "the installed files differ from the zip's: $(tr '\n' ' ' <"$work/files.diff")"
[[ -f $shortcut ]] || fail "no Start-menu shortcut \"Calcule o lucro\""
declare -A expected=(
  [DisplayVersion]=$version
  [DisplayIcon]='C:\Program Files\Zorvan\zorvan.exe,0'
  [UninstallString]='"C:\Program Files\Zorvan\uninstall.exe"'
  [QuietUninstallString]='"C:\Program Files\Zorvan\uninstall.exe" /S'
)
for value in "${!expected[@]}"; do
  [[ $(registry "$value") == "${expected[$value]}" ]] ||
    fail "the uninstall entry's $value is [$(registry "$value")], not [${expected[$value]}]"
done
[[ $(registry DisplayName) == Zorvan* ]] || fail "the uninstall entry's DisplayName is [$(registry DisplayName)]"
[[ -n $(registry Publisher) ]] || fail "the uninstall entry names no Publisher"
[[ $(registry EstimatedSize) == 0x* ]] || fail "the uninstall entry's EstimatedSize is no number"
size_kb=$(($(registry EstimatedSize)))
((size_kb > 1000)) || fail "the uninstall entry's EstimatedSize is only $size_kb KB"
say "installed, with its shortcut and its entry ($(registry DisplayName), $size_kb KB)"

# --- The program, from its shortcut, by the keyboard -----------------------------
# start follows the shortcut as Explorer does and returns; the program runs on
# in this prefix.
timeout 60 wine start /unix "$shortcut" >"$work/program.log" 2>&1 ||
  fail "the shortcut did not start the program"

main=$(wait_window "$main_caption" 90)
say "main window \"$main_caption\" mapped"

# Custos > Matéria-Prima; the four figures of the worked example, each box
# entered by Tab with its text selected; OK by the space bar.
keys "$main" alt+c m
raw=$(wait_window "$raw_caption" 20)
focus "$raw"
for figure in 2.50 1.2 3 0.30; do
  type_text "$figure"
  xdotool key Tab
  sleep 0.2
done
xdotool key space
x11_until 10 gone "$raw_caption" || fail "the raw-material dialog did not close on its OK"
say "raw-material dialog filled in and confirmed"

# Objetivo > Lucro, greyed until that OK.
keys "$main" alt+o l
profit=$(wait_window "$profit_caption" 20)
say "profit dialog \"$profit_caption\" mapped"
# Its OK, after the price and the volume boxes, hides it again.
focus "$profit"
xdotool key Tab Tab space
x11_until 10 gone "$profit_caption" || fail "the profit dialog did not close on its OK"

quit_from_menu "$main"
say "the program ended from its menu"

# --- Silent uninstall ------------------------------------------------------------
# As the installed-programs list runs it: the entry's QuietUninstallString. The
# uninstaller goes on from a copy of itself in the temporary folder, so its
# end is awaited, as the program's was.
quiet=$(registry QuietUninstallString)
[[ $quiet =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "cannot read the QuietUninstallString $quiet"
say "uninstalling silently: $quiet"
uninstaller=${BASH_REMATCH[1]}
read -ra arguments <<<"${BASH_REMATCH[2]}"
timeout 120 wine "$uninstaller" "${arguments[@]}" >"$work/uninstall.log" 2>&1 ||
  fail "the silent uninstall failed"
timeout 120 wineserver --wait || fail "the uninstaller did not end within 120 s"
left=$(find "$installed" "$shortcut" 2>/dev/null | head -n 20 || true)
if timeout 60 wine reg query "$uninstall_key" >/dev/null 2>&1; then
  left+=" the registry key $uninstall_key"
fi
[[ -z $left ]] || fail "the uninstall left: $left"
say "uninstalled: no file, shortcut or registry key left"
echo "PASS: installer_e2e: the zip runs where it is unpacked; $(basename "$setup") installs silently, runs from its shortcut, opens the profit dialog, exits from its menu and uninstalls silently"
