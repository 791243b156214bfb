#!/usr/bin/env bash
# Builds the libraries the browser version links (SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer,
# pugixml, pixman, and the header-only nlohmann-json) as static WebAssembly libraries with Debian's
# emscripten, from Debian's own source packages, and prints the folder they are installed in. The SIMD
# build of the game has its own builds of pixman and pugixml in that folder's simd/; the threads build
# (wasm threads and SIMD, for pages with cross-origin isolation) has its own build of each library in
# its threads/.
#
# emscripten's ports would download these from the internet, and its sysroot's SDL2 files only lead to
# those ports, so we build them ourselves. The result is cached outside the clone, keyed by the
# compiler's and the packages' versions and by this script, so a second run (and CI on the same machine)
# skips the build. Progress goes to stderr; stdout holds only the folder.
#
# Usage: scripts/wasm-libraries.sh [jobs]     (LEXIVIEW_WASM_CACHE overrides the cache folder)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
jobs=${1:-$(nproc 2>/dev/null || echo 2)}
cache=${LEXIVIEW_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lexiview/wasm}

# Debian source package, and a binary package built from it whose version names the source we take.
sources=(
    "libsdl2 libsdl2-dev"
    "libsdl2-image libsdl2-image-dev"
    "freetype libfreetype-dev"
    "libsdl2-ttf libsdl2-ttf-dev"
    "libsdl2-mixer libsdl2-mixer-dev"
    "pugixml libpugixml-dev"
    "pixman libpixman-1-dev"
    "nlohmann-json3 nlohmann-json3-dev"
)

log() { echo "wasm libraries: $*" >&2; }

"$here/install-deps.sh" emscripten dpkg-dev >&2
# emscripten's own node tools find their modules only there.
export NODE_PATH=/usr/share/nodejs

version_of() { # binary package → its version in the archive
    apt-cache policy "$1" | awk '/Candidate:/ { print $2 }'
}

key_text="$(emcc --version | head -1)"$'\n'"$(sha256sum "$0" | cut -d' ' -f1)"
for entry in "${sources[@]}"; do
    read -r source binary <<<"$entry"
    key_text+=$'\n'"$source=$(version_of "$binary")"
done
key=$(sha256sum <<<"$key_text" | cut -c1-16)
prefix="$cache/$key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9 # one build at a time; a second caller waits and then finds the first one's result
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
started=$(date +%s)

# apt-get source needs deb-src lines; mirror the machine's own deb sources once.
ensure_source_lines() {
    if apt-get source --print-uris pugixml >/dev/null 2>&1; then
        return
    fi
    local sudo="" listed=/etc/apt/sources.list.d
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    log "adding deb-src entries beside the machine's deb entries"
    if ls "$listed"/*.sources >/dev/null 2>&1; then
        for file in "$listed"/*.sources; do
            case $file in *lexiview-deb-src*) continue ;; esac
            sed -n 's/^Types: deb$/Types: deb-src/; p' "$file"
        done | $sudo tee "$listed/lexiview-deb-src.sources" >/dev/null
    fi
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "$listed/lexiview-deb-src.list" >/dev/null
    fi
    $sudo apt-get update -qq
}

# Fetches one source package into $work/src/<source> with Debian's patches applied. A package whose
# Debian part is missing from the archive is unpacked from its upstream tarball, checked against the
# checksum its .dsc names.
fetch_source() { # source version
    local source=$1 version=$2 into="$work/src/$1"
    mkdir -p "$work/download/$source"
    (cd "$work/download/$source" && apt-get source -qq --download-only "$source=$version" >/dev/null 2>&1) || true
    local dsc
    dsc=$(ls "$work/download/$source"/*.dsc 2>/dev/null | head -1)
    [ -n "$dsc" ] || { log "$source $version: no .dsc could be fetched"; exit 1; }
    if dpkg-source --no-check -x "$dsc" "$into" >/dev/null 2>&1; then
        return
    fi
    local orig sum
    orig=$(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && $3 ~ /orig\.tar/ { print $3; exit }' "$dsc")
    sum=$(awk -v f="$orig" '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && $3 == f { print $1; exit }' "$dsc")
    [ -n "$orig" ] && [ -f "$work/download/$source/$orig" ] || { log "$source: neither the package nor its upstream tarball could be fetched"; exit 1; }
    echo "$sum  $work/download/$source/$orig" | sha256sum --check --quiet >&2 || { log "$source: $orig does not match its .dsc"; exit 1; }
    log "$source: Debian's part is missing from the archive; building the checked upstream tarball"
    mkdir -p "$into"
    tar -xf "$work/download/$source/$orig" -C "$into" --strip-components=1
}

cmake_library() { # source, install prefix, cmake arguments...
    local source=$1 into=$2
    shift 2
    log "building $source into $into"
    emcmake cmake -S "$work/src/$source" -B "$work/build$into/$source" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$into" -DCMAKE_PREFIX_PATH="$into" \
        -DCMAKE_FIND_ROOT_PATH="$into" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
        "$@" >"$work/$source.configure.log" 2>&1 || { tail -30 "$work/$source.configure.log" >&2; exit 1; }
    cmake --build "$work/build$into/$source" -j "$jobs" >"$work/$source.build.log" 2>&1 ||
        { tail -30 "$work/$source.build.log" >&2; exit 1; }
    cmake --install "$work/build$into/$source" >/dev/null
}

ensure_source_lines
mkdir -p "$work/src"
for entry in "${sources[@]}"; do
    read -r source binary <<<"$entry"
    fetch_source "$source" "$(version_of "$binary")"
done

# SDL and its companions and FreeType into one prefix; the cflags say whether with threads.
build_sdl_libraries() { # install prefix, cflags, SDL's thread arguments...
    local into=$1 CFLAGS=$2 CXXFLAGS=$2
    export CFLAGS CXXFLAGS
    shift 2
    cmake_library libsdl2 "$into" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "$@"
    local sdl="-DSDL2_DIR=$into/lib/cmake/SDL2"
    # PNG and JPEG through SDL_image's built-in stb decoder; the other formats are not used.
    cmake_library libsdl2-image "$into" "$sdl" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
    cmake_library freetype "$into" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cmake_library libsdl2-ttf "$into" "$sdl" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
        -DFREETYPE_LIBRARY="$into/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$into/include/freetype2"
    # Sound effects are MP3, decoded by SDL_mixer's bundled decoder.
    cmake_library libsdl2-mixer "$into" "$sdl" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
}

# No threads for the pages without cross-origin isolation; with them for the threads build, whose
# every part must be built for shared memory.
build_sdl_libraries "$prefix" "-O2" -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build_sdl_libraries "$prefix/threads" "-O2 -pthread" -DSDL_PTHREADS=ON -DSDL_THREADS=ON
# pugixml, the one library in C++, throws as the game's build it goes with does: through JS in the plain
# build, with wasm's own exceptions in the SIMD and threads builds. The link refuses a mix.
build_pugixml() { # install prefix, cxxflags
    cmake_library pugixml "$1" -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="$2"
}
build_pugixml "$prefix" "-O2 -fexceptions"
build_pugixml "$prefix/simd" "-O2 -fwasm-exceptions"
build_pugixml "$prefix/threads" "-O2 -pthread -fwasm-exceptions"
# Header-only, but from the prefix: the browser build must not see the machine's own include folder.
cmake_library nlohmann-json3 "$prefix" -DJSON_BuildTests=OFF -DJSON_Install=ON

# pixman three times: plain C for every browser, and its SSE2 paths, which emscripten maps onto wasm
# SIMD, for the SIMD build (into $prefix/simd) and the threads build (into $prefix/threads).
build_pixman() { # source folder, install prefix, cflags, configure arguments...
    local folder=$1 into=$2 cflags=$3
    shift 3
    log "building pixman into $into"
    (
        cd "$folder"
        CFLAGS="$cflags" emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$into" --disable-shared \
            --enable-static --disable-openmp --disable-mmx --disable-ssse3 --disable-vmx --disable-arm-simd \
            --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt --disable-mips-dspr2 --disable-loongson-mmi \
            --disable-gtk --disable-libpng --disable-timers "$@" >"$work/pixman.configure.log" 2>&1 ||
            { tail -30 "$work/pixman.configure.log" >&2; exit 1; }
        emmake make -C pixman -j "$jobs" install >"$work/pixman.build.log" 2>&1 || { tail -30 "$work/pixman.build.log" >&2; exit 1; }
        make install-pkgconfigDATA >>"$work/pixman.build.log" 2>&1
    )
}
cp -a "$work/src/pixman" "$work/src/pixman-simd" # its times kept, so that make does not remake configure
build_pixman "$work/src/pixman" "$prefix" "-O2" --disable-sse2
# Two small changes make its SSE2 build for wasm: the configure test includes MMX's header, which wasm
# lacks and the SSE2 paths do not need; and there is no cpuid to ask, while a browser that loads this
# build has the SIMD it needs.
sed -i '/^#include <mmintrin.h>$/d' "$work/src/pixman-simd/configure"
touch -r "$work/src/pixman/configure" "$work/src/pixman-simd/configure"
perl -0pi -e 's/#ifdef HAVE_GETISAX\n/#if defined(__EMSCRIPTEN__)\n\nstatic cpu_features_t\ndetect_cpu_features (void)\n{\n    return X86_MMX | X86_MMX_EXTENSIONS | X86_SSE | X86_SSE2;\n}\n\n#elif defined(HAVE_GETISAX)\n/' \
    "$work/src/pixman-simd/pixman/pixman-x86.c"
grep -q "__EMSCRIPTEN__" "$work/src/pixman-simd/pixman/pixman-x86.c" || { log "pixman: its CPU check could not be changed for wasm"; exit 1; }
cp -a "$work/src/pixman-simd" "$work/src/pixman-threads"
build_pixman "$work/src/pixman-simd" "$prefix/simd" "-O2 -msimd128" --enable-sse2 SSE2_CFLAGS=-msse2
# The threads build has wasm SIMD too; the page picks it only where the browser has both.
build_pixman "$work/src/pixman-threads" "$prefix/threads" "-O2 -msimd128 -pthread" --enable-sse2 SSE2_CFLAGS=-msse2
for simd in "$prefix/simd" "$prefix/threads"; do
    emar t "$simd/lib/libpixman-1.a" | grep -q sse2 || { log "pixman: the SIMD build in $simd has no SSE2 paths"; exit 1; }
done

# SDL's companions write a pkg-config file only for shared builds; the project's build finds them there.
write_pkg_config() { # install prefix, name, version, requires, library
    local into=$1
    shift
    cat >"$into/lib/pkgconfig/$1.pc" <<PC
Name: $1
Description: $1, static for WebAssembly
Version: $2
Requires: $3
Libs: -L$into/lib -l$4
Cflags: -I$into/include/SDL2
PC
}
for into in "$prefix" "$prefix/threads"; do
    write_pkg_config "$into" SDL2_image "$(version_of libsdl2-image-dev)" sdl2 SDL2_image
    write_pkg_config "$into" SDL2_ttf "$(version_of libsdl2-ttf-dev)" "sdl2 freetype2" SDL2_ttf
    write_pkg_config "$into" SDL2_mixer "$(version_of libsdl2-mixer-dev)" sdl2 SDL2_mixer
done
rm -f "$prefix"/lib/*.la "$prefix"/simd/lib/*.la "$prefix"/threads/lib/*.la

echo "$key_text" >"$prefix/.complete"
log "built in $(($(date +%s) - started)) s with $jobs jobs into $prefix"
echo "$prefix"
