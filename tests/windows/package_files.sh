#!/usr/bin/env bash
# What the Windows packages hold, read back from the files package.sh wrote:
#   - the zip's entries, below its one folder, are exactly those listed in
#     packaging/windows/files.txt: none missing, none more;
#   - zorvan.exe (the zip's) carries its application manifest: Windows 10/11
#     in supportedOS, per-monitor DPI awareness V2, the asInvoker level;
#   - the installer's manifest declares DPI awareness and asks for the
#     highest rights the user has, never more (a user without administrator
#     rights installs for himself, unasked).
#
#   package_files.sh <Zorvan-<version>-win64.zip> <Zorvan-<version>-setup.exe>
#
# Run by scripts/windows.sh after packaging.
set -euo pipefail
usage="usage: package_files.sh <zip> <setup.exe>"
zip_file=$(realpath "${1:?$usage}")
setup=$(realpath "${2:?$usage}")
list=$(dirname "$0")/../../packaging/windows/files.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: package_files: $*" >&2
  exit 1
}
for tool in unzip wrestool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

grep -v '^#' "$list" | LC_ALL=C sort >"$work/expected"
unzip -Z1 "$zip_file" | sed 's|^[^/]*/||' | grep -v '^$' | LC_ALL=C sort >"$work/actual"
if ! diff "$work/expected" "$work/actual" >"$work/diff"; then
  sed -n 's/^< /  missing: /p; s/^> /  not listed: /p' "$work/diff" >&2
  fail "$(basename "$zip_file") does not hold what packaging/windows/files.txt lists"
fi
echo "package_files: the zip holds the $(wc -l <"$work/expected") entries listed, no more"

# manifest <file> <what must be in it>...
manifest() {
  local file=$1 text
  shift
  text=$(wrestool -x --raw -t 24 "$file" 2>/dev/null | tr -d '\r\n' | tr -s ' \t' ' ')
  [[ -n $text ]] || fail "$(basename "$file") has no manifest"
  for wanted in "$@"; do
    [[ $text == *"$wanted"* ]] || fail "$(basename "$file")'s manifest lacks $wanted"
  done
}
unzip -p "$zip_file" '*/zorvan.exe' >"$work/zorvan.exe"
manifest "$work/zorvan.exe" '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
  '>PerMonitorV2</dpiAwareness>' '<requestedExecutionLevel level="asInvoker"'
manifest "$setup" '>true</dpiAware>' '<requestedExecutionLevel level="highestAvailable"' \
  '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'
echo "package_files: zorvan.exe's manifest (Windows 10/11, PerMonitorV2, asInvoker) and the installer's (DPI aware, highest available) read back"
echo "PASS: package_files"
