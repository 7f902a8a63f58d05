#!/usr/bin/env bash
# icon.sh <out.ico> <png>...: one Windows icon holding every rendered size.
# Sizes up to 128 px go in as bitmaps, which every Windows reads; larger ones
# as PNG, as Windows keeps its 256 px icons, a tenth of a bitmap's size.
set -euo pipefail
out=$1
shift
args=()
for png in "$@"; do
  # The width: the first 4 bytes of the header chunk, after the 8-byte
  # signature and the chunk's length and type.
  read -r b1 b2 b3 b4 < <(od -An -tu1 -j16 -N4 "$png")
  width=$(((b1 << 24) | (b2 << 16) | (b3 << 8) | b4))
  if ((width > 128)); then args+=("--raw=$png"); else args+=("$png"); fi
done
"${ICOTOOL:-icotool}" --create --output="$out" "${args[@]}"
