// Keeps the game playable offline: the page's own files are cached when the worker is installed, and
// every answer from this origin that arrives (the page again, word lists, pictures) is kept as it
// passes. Each request goes to the network first, so a new build and new content are seen at once;
// when the network or the content server cannot answer, the kept copy does.
"use strict";

importScripts("wasm-code.js");

const cacheName = "lexiview";
// The game's code of the build this browser runs: the page asks for the same one.
// The worker is cross-origin isolated as the page is: its script comes with the same headers.
const code = lexiviewWasmCode();
const codeFiles = ["lexiview.js", "lexiview.wasm"].concat(code === "threads" ? ["lexiview.worker.js"] : []);
const pageFiles = ["./", "index.html", "page.css", "storage.js", "fetch.js", "panel.js", "store.js", "host-calls.js",
                   "wasm-code.js", "host.js", "lexiview.data", "manifest.webmanifest", "icon.svg"]
                      .concat(codeFiles.map((file) => lexiviewCodeFolder(code) + file));

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(pageFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

async function answer(request) {
    const cache = await caches.open(cacheName);
    try {
        const response = await fetch(request);
        // Only whole, good answers are kept: a failed one must not replace a good copy.
        if (response.ok && response.status === 200) await cache.put(request, response.clone());
        return response;
    } catch (error) {
        const kept = await cache.match(request, { ignoreSearch: true });
        if (kept) return kept;
        throw error;
    }
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(answer(request));
});
