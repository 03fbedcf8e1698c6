#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan (in build-fuzz)
# and runs each for the given number of seconds (default 300 a target: a minute finds the
# shallow faults, not a file nested a thousand levels deep), starting from its corpus in
# fuzz/corpus/<target>/. New inputs the fuzzer finds go to build-fuzz/corpus/<target>/ (copy
# the useful ones into fuzz/corpus/ to keep them); a crash is saved in build-fuzz/crashes/
# and stops the script with a non-zero exit.
#   scripts/fuzz.sh [seconds] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
if (($#)); then
  targets=("$@")
else
  targets=()
  for f in fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
# Only the fuzz programs (and the libraries they stand on) are built.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYHAUL_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
mkdir -p build-fuzz/crashes
# Inputs up to 256 KiB: room for data nested thousands of levels deep (a level object with
# its children costs about 30 bytes a level).
max_len=262144
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "== $t: ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -artifact_prefix="build-fuzz/crashes/$t-" -print_final_stats=1 \
      "build-fuzz/corpus/$t" "fuzz/corpus/$t"
done
