#!/usr/bin/env bash
# Builds the browser version into build-web/ (or the folder given): the wasm libraries first (cached,
# see scripts/wasm-libraries.sh), then the engine, the game and the page with emscripten, three times:
# plain wasm for every browser; with wasm SIMD, in the page's simd/; and with SIMD and threads, for
# pages with cross-origin isolation, in its threads/ (their build trees are the folder's simd-build/
# and threads-build/). The page picks one as it opens (host/web/wasm-code.js).
#   scripts/web-build.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-web}
jobs=${LEXIVIEW_JOBS:-$(nproc 2>/dev/null || echo 2)}
export JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64} # for jni.h, which the engine's headers name
export NODE_PATH=/usr/share/nodejs                                # emscripten's node tools need it

prefix=$(scripts/wasm-libraries.sh "$jobs")

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
build_tree() { # folder, prefixes (searched in order, pkg-config files too), cmake arguments...
    # A tree configured against another build of the libraries starts afresh: CMake keeps what
    # pkg-config found, paths into that build included.
    grep -qs "^SDL2_INCLUDE_DIRS:INTERNAL=$prefix/" "$1/CMakeCache.txt" || rm -f "$1/CMakeCache.txt"
    emcmake cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$2" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DLEXIVIEW_BUILD_TESTS=OFF -DLEXIVIEW_BUILD_BENCH=OFF -DLEXIVIEW_BUILD_HOST=OFF "${@:3}" >/dev/null
    cmake --build "$1" -j "$jobs"
}
build_tree "$folder" "$prefix"
# The other builds find their own builds of the libraries first.
build_tree "$folder/simd-build" "$prefix/simd;$prefix" -DLEXIVIEW_WEB_SIMD=ON
build_tree "$folder/threads-build" "$prefix/threads;$prefix" -DLEXIVIEW_WEB_THREADS=ON

# Every build packs the same resources; the page loads them once, from its own folder.
for code in simd threads; do
    for page in page test-page; do
        built="$folder/$code-build/$page"
        if ! cmp -s "$folder/$page/lexiview.data" "$built/lexiview.data"; then
            echo "web build: the $code build packed other resources than the plain one into $page/" >&2
            exit 1
        fi
        mkdir -p "$folder/$page/$code"
        cp "$built/lexiview.js" "$built/lexiview.wasm" "$folder/$page/$code/"
        # The threads build's workers start from a script of their own.
        [ "$code" != threads ] || cp "$built/lexiview.worker.js" "$folder/$page/$code/"
    done
done
