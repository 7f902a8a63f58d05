#!/usr/bin/env bash
# Builds the application as the package does, Release with the distribution's
# hardening flags, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build

build=${ZORVAN_BUILD:-build/run}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVAN_TESTS=OFF -DZORVAN_BENCH=OFF \
  -DZORVAN_HARDENING=ON >/dev/null
cmake --build "$build" --target zorvan
exec "$build/app/zorvan" "$@"
