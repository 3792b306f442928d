#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (leak detection on)
# in build-sanitize and runs every test there. Any finding fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
root=$(pwd)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B build-sanitize -G Ninja -DNUV_SANITIZE=ON -DNUV_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize
cd build-sanitize
ctest --output-on-failure --timeout 600 -j "$(nproc)"
