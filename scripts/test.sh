#!/usr/bin/env bash
# Builds everything and runs every test. ZORVAN_BUILD names the build folder
# (default build/test); ZORVAN_SANITIZE=1 builds with ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=${ZORVAN_BUILD:-build/test}
sanitize=${ZORVAN_SANITIZE:-0}
[[ $sanitize == 1 ]] && sanitize=ON || sanitize=OFF

cmake -S . -B "$build" -G Ninja -DZORVAN_SANITIZE="$sanitize" >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
