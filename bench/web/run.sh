#!/usr/bin/env bash
# The browser version's benchmarks against the built page and the local content server
# (tests/web/serve.sh): load, frames a second and transfer (page.bench.mjs), and a frame of each screen
# in wasm, drawn in software by every build of the page's code and through WebGL, against the native
# build's (frames.bench.mjs, built here into every tree of the web build folder).
#   bench/web/run.sh [web-build-folder] [native-benchmark-build-folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-web}
native=$(cd "${2:-$here/../../build-bench}" && pwd)
export NODE_PATH=/usr/share/nodejs # emscripten's node tools need it
for tree in "$build" "$build/simd-build" "$build/threads-build"; do
    cmake --build "$tree" -j "${LEXIVIEW_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target lexiview_bench_frames
done
"$here/../../tests/web/serve.sh" "$build" node "$here/page.bench.mjs"
build=$(cd "$build" && pwd)
LEXIVIEW_BENCH_PAGE=$build/bench-frames LEXIVIEW_BENCH_SIMD_PAGE=$build/simd-build/bench-frames \
    LEXIVIEW_BENCH_THREADS_PAGE=$build/threads-build/bench-frames LEXIVIEW_NATIVE_BENCH=$native \
    "$here/../../tests/web/serve.sh" "$build" node "$here/frames.bench.mjs"
