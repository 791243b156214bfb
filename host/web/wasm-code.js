// Which of the game's three builds this browser runs: "threads", where the page is cross-origin isolated
// and the browser has wasm SIMD (its code in threads/, its frames painted in bands on worker threads);
// "simd", for browsers with wasm SIMD (its code in simd/, its blends in wide instructions); or "plain",
// which every browser runs. The page and its service worker ask the same. "?code=simd" or "?code=plain"
// in the page's address asks for that one anyway.
"use strict";

// A module of one function that makes a SIMD vector: a browser without wasm SIMD finds it invalid.
const lexiviewSimdProbe = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // "\0asm", version 1
    0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b,       // types: () -> v128
    0x03, 0x02, 0x01, 0x00,                         // functions: one, of that type
    0x0a, 0x08, 0x01, 0x06, 0x00,                   // code: one body, no locals
    0x41, 0x00, 0xfd, 0x0f, 0x0b,                   // i8x16.splat of 0; end
]);

function lexiviewHasSimd() {
    try {
        return WebAssembly.validate(lexiviewSimdProbe);
    } catch (error) {
        return false;
    }
}

function lexiviewWasmCode(address) {
    const asked = address ? new URL(address).searchParams.get("code") : null;
    if (asked === "plain") return "plain";
    if (!lexiviewHasSimd()) return "plain";
    // Threads share memory, which a browser lends only to a cross-origin isolated page.
    if (asked !== "simd" && self.crossOriginIsolated === true) return "threads";
    return "simd";
}

// The folder of a build's script and wasm, beside the page.
function lexiviewCodeFolder(code) {
    return code === "plain" ? "" : code + "/";
}
