#!/usr/bin/env bash
# Builds the browser version into build-web/ (or the folder given): the wasm libraries first (cached,
# see scripts/wasm-libraries.sh), then the engine, the game and the page with emscripten.
#   scripts/web-build.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-web}
jobs=${LEXIVIEW_JOBS:-$(nproc 2>/dev/null || echo 2)}
export JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64} # for jni.h, which the engine's headers name
export NODE_PATH=/usr/share/nodejs                                # emscripten's node tools need it

prefix=$(scripts/wasm-libraries.sh "$jobs")
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
emcmake cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DLEXIVIEW_BUILD_TESTS=OFF -DLEXIVIEW_BUILD_BENCH=OFF -DLEXIVIEW_BUILD_HOST=OFF >/dev/null
cmake --build "$folder" -j "$jobs"
