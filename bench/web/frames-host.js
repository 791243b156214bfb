// The frame benchmark's page: the frame size and the drawing from the address (?size=480x800&drawing=
// webgl, else software), and the little of a host the game asks for while it is played to its screens.
// For WebGL the page's canvas takes the context with the game's page's attributes (host/web/host.js).
// There is no content server, as in the native benchmark: every request is refused at once. The data
// folder is a scratch one, kept nowhere.
"use strict";
var Module = window.Module || {};
window.Module = Module;

Module.lexiviewStorage = { keep() {}, busy: () => false };
Module.lexiviewFetch = {
    start(transport, id) {
        const error = Module.allocateUTF8("refused: the benchmark has no content server");
        try {
            Module._stage_fetch_finished(transport, id, 0, 0, 0, error, 0);
        } finally {
            Module._free(error);
        }
    },
    cancel() {},
};
const asked = new URLSearchParams(location.search);
const drawing = asked.get("drawing") === "webgl" ? "webgl" : "software";
Module.canvas = document.getElementById("canvas");
if (drawing === "webgl") {
    Module.preinitializedWebGLContext = Module.canvas.getContext("webgl", {
        alpha: false, depth: false, stencil: false, antialias: false, preserveDrawingBuffer: true });
    if (!Module.preinitializedWebGLContext) console.warn("the renderer did not come up: no WebGL here");
}
Module.preRun = [() => {
    Module.ENV.LEXIVIEW_BENCH_SIZE = asked.get("size") || "480x800";
    Module.ENV.LEXIVIEW_BENCH_DRAWING = drawing;
}];
Module.print = (text) => console.log(text);
Module.printErr = (text) => console.warn(text);
