#!/usr/bin/env bash
# Builds everything and runs every test. ZORVAN_BUILD names the build folder
# (default build/test); ZORVAN_SANITIZE=1 builds with ASan and UBSan;
# ZORVAN_CXX names another C++ compiler (clang++, say); ZORVAN_WERROR=ON makes
# the strict warnings errors. The fuzz targets follow in a clang++ build folder
# of their own, "$ZORVAN_BUILD-fuzz", with a fixed number of runs each (only
# in the plain g++ pass: they are built with clang++ and the sanitizers anyway).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test

build=${ZORVAN_BUILD:-build/test}
sanitize=${ZORVAN_SANITIZE:-0}
[[ $sanitize == 1 ]] && sanitize=ON || sanitize=OFF
compiler=${ZORVAN_CXX:-}
werror=${ZORVAN_WERROR:-OFF}

cmake -S . -B "$build" -G Ninja -DZORVAN_SANITIZE="$sanitize" -DZORVAN_WERROR="$werror" \
  ${compiler:+-DCMAKE_CXX_COMPILER="$compiler"} >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

if [[ $sanitize == OFF && -z $compiler ]]; then
  cmake -S . -B "$build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZORVAN_FUZZ=ON \
    -DZORVAN_WERROR="$werror" -DZORVAN_TESTS=OFF -DZORVAN_BENCH=OFF -DZORVAN_FORMS=OFF >/dev/null
  cmake --build "$build-fuzz"
  ctest --test-dir "$build-fuzz" -L fuzz --output-on-failure -j "$(nproc)"
fi
