#!/usr/bin/env bash
# The end-to-end tests under LeakSanitizer (clang's runtime, from libclang-rt-14-dev), five levels of
# play and every server fault among them: each game's process, from launch to shutdown, must end with
# nothing of ours leaked. Builds only what that
# run needs, in build-lsan.
#
#     scripts/leak-check.sh [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-lsan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DLEXIVIEW_SANITIZE=leak -DLEXIVIEW_BUILD_BENCH=OFF -DLEXIVIEW_BUILD_HOST=OFF "$@" >/dev/null
cmake --build build-lsan -j "$jobs" --target lexiview_e2e_tests
echo "== the end-to-end tests with LeakSanitizer"
LSAN_OPTIONS=exitcode=23:print_suppressions=0 build-lsan/lexiview_e2e_tests
