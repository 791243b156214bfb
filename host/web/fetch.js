// The engine's HTTP transfers in the page: each one a fetch with the desktop's two timeouts (until the
// answer's head arrives, and for the whole transfer) and its cap on the answer's size. The answer goes back to the engine on the main
// thread through `stage_fetch_finished`; a transport that was shut down gets no answers.
"use strict";
var Module = window.Module || {};
window.Module = Module;

Module.lexiviewFetch = (() => {
    const running = new Map(); // transport address → Set of the AbortControllers of its fetches

    function report(transport, id, status, body, error, tooLarge) {
        const size = body ? body.length : 0;
        const bodyAddress = Module._malloc(Math.max(size, 1));
        // The memory as it is now: in the threads build a worker thread may have grown it since
        // Module.HEAPU8 was made, and only the threads build has Module.wasmMemory.
        if (size) (Module.wasmMemory ? new Uint8Array(Module.wasmMemory.buffer) : Module.HEAPU8).set(body, bodyAddress);
        const errorAddress = error ? Module.allocateUTF8(error) : 0;
        try {
            Module._stage_fetch_finished(transport, id, status, bodyAddress, size, errorAddress, tooLarge ? 1 : 0);
        } finally {
            Module._free(bodyAddress);
            if (errorAddress) Module._free(errorAddress);
        }
    }

    // The body, read piece by piece so that one past `mostBytes` is given up at once.
    async function readCapped(response, mostBytes) {
        const declared = Number(response.headers.get("Content-Length"));
        if (declared > mostBytes) throw new TooLarge();
        const pieces = [];
        let size = 0;
        const reader = response.body.getReader();
        for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            size += value.length;
            if (size > mostBytes) {
                reader.cancel();
                throw new TooLarge();
            }
            pieces.push(value);
        }
        const body = new Uint8Array(size);
        let at = 0;
        for (const piece of pieces) {
            body.set(piece, at);
            at += piece.length;
        }
        return body;
    }
    class TooLarge extends Error {}

    function start(transport, id, url, connectMs, totalMs, mostBytes) {
        const controller = new AbortController();
        if (!running.has(transport)) running.set(transport, new Set());
        running.get(transport).add(controller);
        let why = "";
        const giveUp = (text) => () => { why = text; controller.abort(); };
        const connectTimer = setTimeout(giveUp(`no answer within ${connectMs} ms`), connectMs);
        const totalTimer = setTimeout(giveUp(`not complete within ${totalMs} ms`), totalMs);
        const finish = (status, body, error, tooLarge) => {
            clearTimeout(connectTimer);
            clearTimeout(totalTimer);
            const fetches = running.get(transport);
            if (!fetches || !fetches.delete(controller)) return; // cancelled
            report(transport, id, status, body, error, tooLarge);
        };
        fetch(url, { signal: controller.signal, cache: "no-cache", credentials: "omit" })
            .then(async (response) => {
                clearTimeout(connectTimer);
                return { status: response.status, body: await readCapped(response, mostBytes) };
            })
            .then(({ status, body }) => finish(status, body, "", false),
                  (error) => finish(0, null, why || String((error && error.message) || error) || "failed",
                                    error instanceof TooLarge));
    }

    function cancel(transport) {
        const fetches = running.get(transport);
        running.delete(transport);
        if (fetches) for (const controller of fetches) controller.abort();
    }

    return { start, cancel };
})();
