#!/usr/bin/env bash
# The tests under sanitizers: the whole suite with AddressSanitizer and UBSan (build-asan; the
# benchmarks are left out, they are no tests), then the threaded tests with ThreadSanitizer
# (build-tsan, which builds only their executable). Any report fails the run. The end-to-end tests,
# whose games run in forked children, are checked for leaks by scripts/leak-check.sh instead: GCC's
# leak checker crashes now and then while it stops a child's threads on a loaded machine.
#
#     scripts/sanitizers.sh [extra cmake arguments for both builds...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-asan -G Ninja -DLEXIVIEW_SANITIZE=address,undefined -DLEXIVIEW_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build build-asan -j "$jobs"
export LSAN_OPTIONS=suppressions="$PWD/tests/sanitizers/lsan.supp":print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1
echo "== the tests with AddressSanitizer and UBSan"
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE e2e
echo "== the end-to-end tests with AddressSanitizer and UBSan"
ASAN_OPTIONS=detect_leaks=0:strict_string_checks=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -L e2e

cmake -S . -B build-tsan -G Ninja -DLEXIVIEW_SANITIZE=thread -DLEXIVIEW_BUILD_BENCH=OFF \
    -DLEXIVIEW_BUILD_HOST=OFF "$@" >/dev/null
cmake --build build-tsan -j "$jobs" --target thread_tests
echo "== the threaded tests with ThreadSanitizer"
TSAN_OPTIONS=halt_on_error=1:suppressions="$PWD/tests/sanitizers/tsan.supp" build-tsan/thread_tests
