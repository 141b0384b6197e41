#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the layering, then
# builds and runs every test headless twice: in the release build with
# warnings as errors, and in a Debug build with asserts, AddressSanitizer and
# UndefinedBehaviorSanitizer, where a memory error, a leak or undefined
# behaviour fails the test. Last, the threaded tests (the batch's worker,
# read-ahead and writer, and the batch import) run once more under
# ThreadSanitizer, where a data race fails them; only their libraries and
# their test program are built for it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/check-layers.sh
export QT_QPA_PLATFORM=offscreen

bash scripts/build.sh -DVARNO_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"

VARNO_BUILD_DIR=build-debug bash scripts/build.sh -DCMAKE_BUILD_TYPE=Debug -DVARNO_SANITIZE=ON \
  -DVARNO_WERROR=ON -DVARNO_BENCHMARKS=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
ctest --test-dir build-debug --output-on-failure -j"$(nproc)" --timeout 600

unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNO_SANITIZE_THREAD=ON -DVARNO_WERROR=ON \
  -DVARNO_BENCHMARKS=OFF >/dev/null
cmake --build build-tsan --target varno_threaded_tests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
ctest --test-dir build-tsan -L threaded --no-tests=error --output-on-failure -j"$(nproc)" --timeout 600
