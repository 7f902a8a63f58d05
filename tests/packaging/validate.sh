#!/usr/bin/env bash
# Checks the desktop entry or the AppStream metainfo with Debian's own validator.
#   validate.sh desktop <file.desktop>
#   validate.sh metainfo <file.metainfo.xml>
# Fails on every error and warning (hints included for the desktop entry, whose
# validator says nothing about a clean file), and on every pedantic note of the
# metainfo's validator but one: cid-contains-uppercase-letter, for the capital
# Z of io.github.zorvan.Zorvan. That note goes only by renaming the id, and the
# id is what the desktop entry, the icons, the window's class and every
# launcher a user has pinned are known by; a capital in the last part is the
# usual form of a desktop application's id. Exits 77, CTest's skip, when the
# validator is not installed.
set -euo pipefail
kind=$1 file=$2

case $kind in
  desktop) tool=desktop-file-validate command=(desktop-file-validate "$file") ;;
  metainfo)
    tool=appstreamcli
    command=(appstreamcli validate --no-net --strict --pedantic --explain "$file")
    ;;
  *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac

if ! command -v "$tool" >/dev/null; then
  echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"
  exit 77
fi

status=0
report=$("${command[@]}" 2>&1) || status=$?
[[ -n $report ]] && echo "$report"
((status == 0)) || exit 1
if [[ $kind == desktop && -n $report ]]; then
  echo "desktop-file-validate reported the messages above" >&2
  exit 1
fi
if [[ $kind == metainfo ]]; then
  notes=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v ': cid-contains-uppercase-letter ' || true)
  if [[ -n $notes ]]; then
    echo "appstreamcli noted, besides the one accepted above:" >&2
    echo "$notes" >&2
    exit 1
  fi
fi
