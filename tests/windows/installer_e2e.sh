#!/usr/bin/env bash
# The Windows installer as a user meets it, under wine on a private Xvfb
# display, in a wine prefix made for this run and removed after it, with an
# empty HOME that must stay empty (wine's menu builder is kept from writing
# launchers into it). Row by row, each on what the rows before left:
#   zip               the zip, unpacked into some folder, runs from there;
#   all_users         a silent install (/S) puts the zip's files under Program
#                     Files, the shortcut "Zorvan" in the all-users Start
#                     menu and the entry in HKLM; the uninstaller describes
#                     itself as one;
#   keyboard          the program, started from that shortcut, maps its main
#                     window; from the keyboard alone the raw-material dialog
#                     is filled in and the profit dialog opens; it stays open
#                     for the next rows;
#   running_image     wine, as Windows, refuses to delete the running image
#                     (else the next two rows would prove nothing);
#   install_running   installing over the running program is refused: exit
#                     status 2, not one file (nor its time) or registry value
#                     changed;
#   uninstall_running so is uninstalling it; then the program ends from its
#                     menu "&Arquivo" > "&Sair";
#   all_users_gone    the entry's silent uninstall leaves no file, shortcut
#                     or registry key;
#   current_user      /CurrentUser installs with no rights needed: under
#                     %LOCALAPPDATA%\Programs\Zorvan, the shortcut in the
#                     user's own Start menu, the entry in HKCU, nothing for
#                     all users;
#   current_user_gone the entry's silent uninstall leaves nothing;
#   desktop_shortcut  /CurrentUser /DesktopShortcut adds the shortcut on the
#                     user's desktop;
#   upgrade           a newer installer, silent and with no switches, keeps
#                     the mode, the folder and the desktop shortcut;
#   downgrade         this installer over that newer version is refused:
#                     exit status 2, nothing changed;
#   desktop_shortcut_gone  the entry's silent uninstall leaves nothing, the
#                     desktop shortcut included.
# The newer installer is built here from the same script, zorvan.nsi, with
# a higher VERSION and the program alone as its files.
#
#   installer_e2e.sh <Zorvan-<version>-setup.exe>
#
# Run by scripts/windows.sh after packaging. Every wait has a time limit; the
# script ends only what it started: its Xvfb, by id, and the wine processes of
# its own prefix, through that prefix's wineserver.
set -euo pipefail
setup=$(realpath "${1:?usage: installer_e2e.sh <setup.exe>}")
[[ $(basename "$setup") =~ ^Zorvan-(.+)-setup\.exe$ ]] || {
  echo "FAIL: installer_e2e: $setup is not named Zorvan-<version>-setup.exe" >&2
  exit 1
}
version=${BASH_REMATCH[1]}
newer_version=$version.1
here=$(cd "$(dirname "$0")" && pwd)
nsi=$here/../../packaging/windows/zorvan.nsi
# The windows' captions and access keys, from the table every test of the
# real program shares (it brings scripts/x11.sh along); this script keeps
# its own fail, which also lists the windows on the display.
source "$here/../e2e/common.sh"
main_caption=${window_caption[main]}
raw_caption=${window_caption[materia]}
profit_caption=${window_caption[lucro]}
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Zorvan'

work=$(mktemp -d)
xvfb_pid=''
row=''
say() { echo "installer_e2e: ${row:+$row: }$*"; }
fail() {
  echo "FAIL: installer_e2e: ${row:+$row: }$*" >&2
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

for tool in wine wineserver Xvfb xdotool timeout makensis wrestool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# --- A display of its own ------------------------------------------------------
# From the range every test of the real program takes them from (scripts/x11.sh).
x11_start "$work" || fail "no free X display could be started"
xvfb_pid=$x11_pid
say "display $DISPLAY"

# --- A fresh wine prefix, an empty HOME -----------------------------------------
# Only what a Windows machine has: the program must find everything it needs
# in its own folder, so no search path into the build and no Qt settings
# passed through from this shell (wine hands WINEQT_* on as QT_*).
unset WINEPATH WINELOADER WINESERVER
while read -r variable; do unset "$variable"; done < <(compgen -e | grep -E '^(WINEQT_|QT_|XDG_)' || true)
export HOME=$work/home
mkdir "$HOME"
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No prompts to install wine's .NET and HTML engines, and no menu builder,
# which would copy every shortcut and icon into HOME's ~/.local/share.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
timeout 180 wineboot --init >"$work/wineboot.log" 2>&1 || fail "wine did not set up its prefix"
drive_c=$WINEPREFIX/drive_c
user_dir=$(find "$drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n1)
[[ -n $user_dir ]] || fail "wine made no user folder"
all_users_dir=$drive_c/Program\ Files/Zorvan
all_users_menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Zorvan.lnk
all_users_desktop=$drive_c/users/Public/Desktop/Zorvan.lnk
current_user_dir=$user_dir/AppData/Local/Programs/Zorvan
current_user_menu=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Zorvan.lnk
current_user_desktop=$user_dir/Desktop/Zorvan.lnk
everything=("$all_users_dir" "$all_users_menu" "$all_users_desktop"
  "$current_user_dir" "$current_user_menu" "$current_user_desktop")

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

# registry <hive> <value name>: that value of the program's entry in HKLM or HKCU.
registry() {
  timeout 60 wine reg query "$1\\$key" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
has_entry() { timeout 60 wine reg query "$1\\$key" >/dev/null 2>&1; }
windows_path() { # <path under drive_c>
  local path=${1#"$drive_c"}
  echo "C:${path//\//\\}"
}
# state: every file of both modes' folders and shortcuts with its checksum,
# and both entries; two states alike mean nothing was changed.
state() {
  # The time of a file's last change as well: a file written again with the
  # same bytes was still written.
  { find "${everything[@]}" -printf '%C@ %s %p\n' 2>/dev/null || true; } | LC_ALL=C sort -k3
  { find "${everything[@]}" -type f -print0 2>/dev/null || true; } | LC_ALL=C sort -z | xargs -0r md5sum
  timeout 60 wine reg query "HKLM\\$key" 2>/dev/null | tr -d '\r' || true
  timeout 60 wine reg query "HKCU\\$key" 2>/dev/null | tr -d '\r' || true
}
# run_installer <setup.exe> <switch>...: runs it silently, prints its exit status.
run_installer() {
  local installer=$1 status=0
  shift
  timeout 180 wine "$installer" /S "$@" >>"$work/setup.log" 2>&1 || status=$?
  echo "$status"
}
# uninstall <hive>: as the installed-programs list runs it, the entry's
# QuietUninstallString. The uninstaller goes on from a copy of itself in the
# temporary folder, so its end is awaited, as the program's is.
uninstall() {
  local quiet arguments uninstaller
  quiet=$(registry "$1" QuietUninstallString)
  [[ $quiet =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "cannot read the QuietUninstallString [$quiet] in $1"
  say "uninstalling silently: $quiet"
  uninstaller=${BASH_REMATCH[1]}
  read -ra arguments <<<"${BASH_REMATCH[2]}"
  timeout 120 wine "$uninstaller" "${arguments[@]}" >>"$work/uninstall.log" 2>&1 ||
    fail "the silent uninstall failed"
  timeout 120 wineserver --wait || fail "the uninstaller did not end within 120 s"
}
nothing_left() {
  local left
  left=$(find "${everything[@]}" 2>/dev/null | head -n 20 || true)
  for hive in HKLM HKCU; do
    has_entry "$hive" && left+=" the registry key $hive\\$key"
  done
  [[ -z $left ]] || fail "left behind: $left"
}
list_files() { (cd "$1" && find . -type f | LC_ALL=C sort); }
# same_files <folder>: the folder holds the zip's files, with the uninstaller beside.
same_files() {
  list_files "$1" | grep -vx './uninstall.exe' >"$work/installed-files" || true
  diff "$work/zip-files" "$work/installed-files" >"$work/files.diff" ||
    fail "the installed files differ from the zip's: $(tr '\n' ' ' <"$work/files.diff")"
}
# entry_is <hive> <folder> <version>: the entry names that folder and version.
entry_is() {
  local where
  where=$(windows_path "$2")
  declare -A expected=(
    [DisplayName]=Zorvan
    [Comments]="Calcule o lucro"
    [DisplayVersion]=$3
    [InstallLocation]=$where
    [DisplayIcon]="$where\\zorvan.exe,0"
    [UninstallString]="\"$where\\uninstall.exe\""
    [QuietUninstallString]="\"$where\\uninstall.exe\" /S"
  )
  for value in "${!expected[@]}"; do
    [[ $(registry "$1" "$value") == "${expected[$value]}" ]] ||
      fail "$1's entry: $value is [$(registry "$1" "$value")], not [${expected[$value]}]"
  done
}

# The newer installer: this one's script with a higher version, the program as
# its only file. Its uninstaller is written as package.sh writes it, by a
# build of the script that does only that, run in this prefix.
make_installer() { # <version> <installer to write>
  local v=$1 out=$2 v4 dir=$work/nsis-$1
  v4=$(echo "$v.0.0.0" | cut -d. -f1-4)
  mkdir -p "$dir"
  # shellcheck disable=SC2016 # $INSTDIR is the installer's
  printf 'File "/oname=zorvan.exe" "%s"\n' "$work/zorvan.exe" >"$dir/files.nsh"
  # shellcheck disable=SC2016
  printf 'Delete "$INSTDIR\\zorvan.exe"\n' >"$dir/removals.nsh"
  local defines=("-DVERSION=$v" "-DVERSION4=$v4" -DPUBLISHER=Zorvan -DCOPYRIGHT=Zorvan
    "-DDESCRIPTION=Calcule o lucro" -DURL=https://example.invalid
    "-DFILES=$dir/files.nsh" "-DREMOVALS=$dir/removals.nsh")
  makensis -V1 -INPUTCHARSET UTF8 "${defines[@]}" "-DWRITE_UNINSTALLER=Z:${dir//\//\\}\\uninstall.exe" \
    "-DOUTFILE=$dir/writer.exe" "$nsi" >"$dir/makensis.log" 2>&1 || fail "makensis: $(cat "$dir/makensis.log")"
  timeout 120 wine "$dir/writer.exe" >/dev/null 2>&1 || fail "the uninstaller of $v could not be written"
  makensis -V1 -INPUTCHARSET UTF8 "${defines[@]}" "-DUNINSTALLER=$dir/uninstall.exe" \
    "-DOUTFILE=$out" "$nsi" >"$dir/makensis.log" 2>&1 || fail "makensis: $(cat "$dir/makensis.log")"
}

# --- The rows ---------------------------------------------------------------------
zip_file=${setup%-setup.exe}-win64.zip
row_zip() {
  # The zip that package.sh writes beside the installer, unpacked into a
  # folder of no particular name before anything is installed.
  [[ -f $zip_file ]] || fail "no $(basename "$zip_file") beside the installer"
  local anywhere="$drive_c/Pasta qualquer" portable main
  mkdir -p "$anywhere"
  (cd "$anywhere" && cmake -E tar xf "$zip_file") || fail "cannot unpack $(basename "$zip_file")"
  portable=$(find "$anywhere" -maxdepth 2 -name zorvan.exe | head -n1)
  [[ -n $portable ]] || fail "no zorvan.exe in $(basename "$zip_file")"
  timeout 60 wine start /unix "$portable" >"$work/program.log" 2>&1 || fail "the unpacked zorvan.exe did not start"
  main=$(wait_window "$main_caption" 90)
  quit_from_menu "$main"
  say "the zip's zorvan.exe ran from ${portable#"$drive_c/"}"
  list_files "$(dirname "$portable")" >"$work/zip-files"
  cp "$portable" "$work/zorvan.exe"
  rm -rf "$anywhere"
}

row_all_users() {
  local status size_kb
  status=$(run_installer "$setup")
  [[ $status == 0 ]] || fail "the silent install ended with status $status"
  same_files "$all_users_dir"
  [[ -f $all_users_menu ]] || fail "no shortcut \"Zorvan\" in the all-users Start menu"
  [[ ! -e $all_users_desktop ]] || fail "a desktop shortcut was made unasked"
  entry_is HKLM "$all_users_dir" "$version"
  ! has_entry HKCU || fail "an all-users install wrote an entry in HKCU"
  [[ -n $(registry HKLM Publisher) ]] || fail "the entry names no Publisher"
  size_kb=$(($(registry HKLM EstimatedSize)))
  ((size_kb > 1000)) || fail "the entry's EstimatedSize is only $size_kb KB"
  # The version resources say which is which.
  wrestool -x --raw -t 16 "$all_users_dir/uninstall.exe" | tr -d '\0' | grep -q 'Desinstala' ||
    fail "the uninstaller does not describe itself as an uninstaller"
  wrestool -x --raw -t 16 "$setup" | tr -d '\0' | grep -q 'Instala' ||
    fail "the installer does not describe itself as an installer"
  say "installed under Program Files, its shortcut, its entry in HKLM ($size_kb KB)"
}

row_keyboard() {
  # start follows the shortcut as Explorer does and returns; the program runs
  # on in this prefix.
  timeout 60 wine start /unix "$all_users_menu" >"$work/program.log" 2>&1 ||
    fail "the shortcut did not start the program"
  main=$(wait_window "$main_caption" 90)
  # Custos > Matéria-Prima; the four figures of the worked example, each box
  # entered by Tab with its text selected; OK by the space bar.
  keys "$main" "alt+${window_menu_key[materia]}" "${window_item_key[materia]}"
  local raw profit
  raw=$(wait_window "$raw_caption" 20)
  focus "$raw"
  for figure in 2.50 1.2 3 0.30; do
    type_text "$figure"
    xdotool key Tab
    sleep 0.2
  done
  xdotool key space
  x11_until 10 gone "$raw_caption" || fail "the raw-material dialog did not close on its OK"
  # Objetivo > Lucro, greyed until that OK; its OK, after the price and the
  # volume boxes, hides it again.
  keys "$main" "alt+${window_menu_key[lucro]}" "${window_item_key[lucro]}"
  profit=$(wait_window "$profit_caption" 20)
  focus "$profit"
  xdotool key Tab Tab space
  x11_until 10 gone "$profit_caption" || fail "the profit dialog did not close on its OK"
  say "from its shortcut, by the keyboard: raw material confirmed, the profit dialog opened"
}

row_running_image() {
  timeout 60 wine cmd /c del "$(windows_path "$all_users_dir")\\zorvan.exe" >/dev/null 2>&1 || true
  [[ -f $all_users_dir/zorvan.exe ]] ||
    fail "wine deleted the running zorvan.exe: it cannot show that a running program is left alone"
  say "wine refuses to delete the running image, as Windows does"
}

# refused <status wanted> <what> <command>...: the command ends with that
# status and changes nothing.
refused() {
  local wanted=$1 what=$2 status
  shift 2
  state >"$work/before"
  status=$("$@")
  state >"$work/after"
  [[ $status == "$wanted" ]] || fail "$what ended with status $status, not $wanted"
  diff "$work/before" "$work/after" >"$work/state.diff" ||
    fail "$what changed: $(head -c 2000 "$work/state.diff")"
  say "$what: refused with status $status, nothing changed"
}
# in_place_uninstall <folder>: the uninstaller run in its folder (_?=), as an
# upgrade runs it, so that its own status is seen; prints it.
in_place_uninstall() {
  local status=0
  # _?= takes the rest of the command line, unquoted: the folder goes as
  # words, which wine joins with single spaces.
  local folder
  read -ra folder <<<"_?=$(windows_path "$1")"
  timeout 120 wine "$1/uninstall.exe" /S "${folder[@]}" >>"$work/uninstall.log" 2>&1 || status=$?
  echo "$status"
}

row_install_running() { refused 2 "installing over the running program" run_installer "$setup"; }
row_uninstall_running() {
  refused 2 "uninstalling the running program" in_place_uninstall "$all_users_dir"
  quit_from_menu "$main"
  say "the program ended from its menu"
}

row_all_users_gone() {
  uninstall HKLM
  nothing_left
  say "uninstalled: no file, shortcut or registry key left"
}

# for_all_users_nothing: a current user's install wrote nothing for all users.
for_all_users_nothing() {
  local for_all
  for_all=$(find "$all_users_dir" "$all_users_menu" "$all_users_desktop" 2>/dev/null || true)
  [[ -z $for_all ]] || fail "the current user's install wrote for all users: $for_all"
  ! has_entry HKLM || fail "the current user's install wrote an entry in HKLM"
}
row_current_user() {
  local status
  status=$(run_installer "$setup" /CurrentUser)
  [[ $status == 0 ]] || fail "the silent install for the current user ended with status $status"
  same_files "$current_user_dir"
  [[ -f $current_user_menu ]] || fail "no shortcut \"Zorvan\" in the user's Start menu"
  [[ ! -e $current_user_desktop ]] || fail "a desktop shortcut was made unasked"
  entry_is HKCU "$current_user_dir" "$version"
  for_all_users_nothing
  say "installed under $(windows_path "$current_user_dir"), its shortcut, its entry in HKCU"
}

row_current_user_gone() {
  uninstall HKCU
  nothing_left
  say "uninstalled: no file, shortcut or registry key left"
}

row_desktop_shortcut() {
  local status
  status=$(run_installer "$setup" /CurrentUser /DesktopShortcut)
  [[ $status == 0 ]] || fail "the silent install with /DesktopShortcut ended with status $status"
  [[ -f $current_user_desktop ]] || fail "no shortcut \"Zorvan\" on the user's desktop"
  [[ -f $current_user_menu ]] || fail "no shortcut \"Zorvan\" in the user's Start menu"
  entry_is HKCU "$current_user_dir" "$version"
  for_all_users_nothing
  say "for the current user again, with the desktop shortcut"
}

row_upgrade() {
  local status newer=$work/Zorvan-$newer_version-setup.exe
  make_installer "$newer_version" "$newer"
  status=$(run_installer "$newer")
  [[ $status == 0 ]] || fail "the newer installer ended with status $status"
  [[ -f $current_user_dir/zorvan.exe && -f $current_user_menu ]] || fail "the upgrade left the current user's folder"
  [[ -f $current_user_desktop ]] || fail "the upgrade dropped the desktop shortcut"
  [[ ! -e $current_user_dir/qt.conf ]] || fail "the earlier version's files were not removed by its uninstaller"
  entry_is HKCU "$current_user_dir" "$newer_version"
  ! has_entry HKLM || fail "the upgrade changed the mode to all users"
  say "$newer_version over $version: the mode, the folder and the desktop shortcut kept"
}

row_downgrade() { refused 2 "installing $version over $newer_version" run_installer "$setup"; }

row_desktop_shortcut_gone() {
  uninstall HKCU
  nothing_left
  say "uninstalled: no file, shortcut (the desktop's neither) or registry key left"
}

rows=(zip all_users keyboard running_image install_running uninstall_running all_users_gone
  current_user current_user_gone desktop_shortcut upgrade downgrade desktop_shortcut_gone)
for row in "${rows[@]}"; do
  "row_$row"
done
row=''

left=$(find "$HOME" -mindepth 1 | head -n 20)
[[ -z $left ]] || fail "HOME was written to: $left"
echo "PASS: installer_e2e: ${#rows[@]} rows (${rows[*]}); HOME left empty"
