#!/usr/bin/env bash
# Installs, with apt-get, whatever of the build and test tools is missing.
# Quick when everything is already there: it only asks dpkg.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth x11-utils xdotool
  libxcb1-dev
  desktop-file-utils appstream dpkg-dev file
)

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
if ! locale -a 2>/dev/null | grep -qix 'pt_BR.utf8'; then
  if [[ $(id -u) -eq 0 ]]; then
    dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q 'install ok installed' ||
      { apt-get update -qq; DEBIAN_FRONTEND=noninteractive apt-get install -y -qq locales; }
    localedef -i pt_BR -f UTF-8 pt_BR.UTF-8
  fi
fi
