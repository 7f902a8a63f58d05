#!/usr/bin/env bash
# Builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build

build=${ZORVAN_BUILD:-build/run}
cmake -S . -B "$build" -G Ninja -DZORVAN_TESTS=OFF -DZORVAN_BENCH=OFF >/dev/null
cmake --build "$build" --target zorvan
exec "$build/app/zorvan" "$@"
