#!/usr/bin/env bash
# The browser version's benchmarks against the built page and the local content server
# (tests/web/serve.sh): load, frames a second and transfer (page.bench.mjs), and a frame of each screen
# in wasm, drawn in software and through WebGL, against the native build's (frames.bench.mjs, built here
# into the web build folder).
#   bench/web/run.sh [web-build-folder] [native-benchmark-build-folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-web}
native=$(cd "${2:-$here/../../build-bench}" && pwd)
export NODE_PATH=/usr/share/nodejs # emscripten's node tools need it
cmake --build "$build" -j "${LEXIVIEW_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target lexiview_bench_frames
"$here/../../tests/web/serve.sh" "$build" node "$here/page.bench.mjs"
LEXIVIEW_BENCH_PAGE=$(cd "$build" && pwd)/bench-frames LEXIVIEW_NATIVE_BENCH=$native \
    "$here/../../tests/web/serve.sh" "$build" node "$here/frames.bench.mjs"
