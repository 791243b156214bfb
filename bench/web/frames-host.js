// The frame benchmark's page: the frame size from the address (?size=480x800), and the little of a host
// the game asks for while it is played to its screens. There is no content server, as in the native
// benchmark: every request is refused at once. The data folder is a scratch one, kept nowhere.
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
Module.preRun = [() => {
    Module.ENV.LEXIVIEW_BENCH_SIZE = new URLSearchParams(location.search).get("size") || "480x800";
}];
Module.print = (text) => console.log(text);
Module.printErr = (text) => console.warn(text);
