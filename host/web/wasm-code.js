// Which of the game's three builds this browser runs: "threads", where the page is cross-origin isolated
// and the browser has wasm SIMD and wasm's own exceptions (its code in threads/, its frames painted in
// bands on worker threads); "simd", for browsers with both (its code in simd/, its blends in wide
// instructions); or "plain", which every browser runs. The page and its service worker ask the same.
// "?code=simd" or "?code=plain" in the page's address asks for that one anyway.
"use strict";

// A module of one function that makes a SIMD vector inside a try block: a browser without wasm SIMD,
// or without the exceptions the SIMD and threads builds throw, finds it invalid.
const lexiviewWideCodeProbe = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // "\0asm", version 1
    0x01, 0x04, 0x01, 0x60, 0x00, 0x00,             // types: () -> ()
    0x03, 0x02, 0x01, 0x00,                         // functions: one, of that type
    0x0a, 0x0d, 0x01, 0x0b, 0x00,                   // code: one body, no locals
    0x06, 0x40,                                     // try
    0x41, 0x00, 0xfd, 0x0f, 0x1a,                   //   i8x16.splat of 0; drop
    0x19, 0x0b,                                     // catch_all; end
    0x0b,                                           // end
]);

function lexiviewRunsWideCode() {
    try {
        return WebAssembly.validate(lexiviewWideCodeProbe);
    } catch (error) {
        return false;
    }
}

function lexiviewWasmCode(address) {
    const asked = address ? new URL(address).searchParams.get("code") : null;
    if (asked === "plain") return "plain";
    if (!lexiviewRunsWideCode()) return "plain";
    // Threads share memory, which a browser lends only to a cross-origin isolated page.
    if (asked !== "simd" && self.crossOriginIsolated === true) return "threads";
    return "simd";
}

// The folder of a build's script and wasm, beside the page.
function lexiviewCodeFolder(code) {
    return code === "plain" ? "" : code + "/";
}
