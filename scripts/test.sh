#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite twice: a normal build, then one under
# AddressSanitizer and UBSan; then builds the game's page (build-web/) and runs the browser
# checks in headless Chromium (tests/web). SKYHAUL_WEB_TESTS=0 leaves the page out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYHAUL_WERROR=ON
ctest --test-dir build --output-on-failure --parallel "$jobs"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DSKYHAUL_SANITIZE=ON -DSKYHAUL_BENCH=OFF -DSKYHAUL_WERROR=ON
# Leaks inside the system's display and sound libraries are suppressed (tests/lsan.supp).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

# The page: built with emscripten, checked in a real browser against the native program.
if [ "${SKYHAUL_WEB_TESTS:-1}" != 0 ]; then
  bash scripts/web.sh
  node tests/web/run_browser_tests.mjs --build build-web --native build/skyhaul
fi
