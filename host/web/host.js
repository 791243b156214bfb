// The page's part of the host: it picks the frame size from the window and how frames are drawn, shows
// each frame the game draws on the canvas, turns pointer events into touches in frame pixels, and
// passes on the back key (Escape or the browser's back navigation) and the page being hidden or shown.
//
// Frames are drawn through WebGL by the game itself where the browser offers it, and otherwise in
// software and put on a 2D canvas here. A canvas takes one kind of context only: the WebGL one is
// asked for first, before the game starts, and the 2D one only where there is none;
// "?drawing=software" in the page's address asks for software anyway.
"use strict";
var Module = window.Module || {};
window.Module = Module;

Module.lexiviewHost = (() => {
    // A frame's long side in device pixels, at most: a phone's screen, not three times one.
    const mostLongSide = 2560;
    const canvas = document.getElementById("canvas");
    let frameWidth = 0;
    let frameHeight = 0;
    let context2d = null;
    let started = false;

    // The canvas's WebGL context, taken here with the attributes the game draws best with, or null
    // (no WebGL, or software asked for). It keeps its drawing buffer, so that the game draws again only
    // what changed; it is opaque and needs no depth or smoothing of its own.
    function takeWebGL() {
        if (new URLSearchParams(location.search).get("drawing") === "software") return null;
        return canvas.getContext("webgl", {
            alpha: false, depth: false, stencil: false, antialias: false, preserveDrawingBuffer: true });
    }
    const webgl = takeWebGL();
    // The game's GL takes the context made here.
    if (webgl) Module.preinitializedWebGLContext = webgl;
    // A lost context takes the game's pictures on the graphics chip with it: once the browser gives the
    // canvas a new one, the page opens the game again, from its save.
    canvas.addEventListener("webglcontextlost", (event) => event.preventDefault());
    canvas.addEventListener("webglcontextrestored", () => location.reload());

    function chooseFrameSize() {
        const cssWidth = Math.max(1, window.innerWidth);
        const cssHeight = Math.max(1, window.innerHeight);
        const ratio = Math.min(window.devicePixelRatio || 1, mostLongSide / Math.max(cssWidth, cssHeight));
        frameWidth = Math.max(1, Math.round(cssWidth * Math.max(ratio, 1 / 4)));
        frameHeight = Math.max(1, Math.round(cssHeight * Math.max(ratio, 1 / 4)));
        canvas.width = frameWidth;
        canvas.height = frameHeight;
        placeCanvas();
    }

    // The frame keeps the shape it started with; a resized window shows it whole, centred.
    function placeCanvas() {
        const scale = Math.min(window.innerWidth / frameWidth, window.innerHeight / frameHeight);
        const width = frameWidth * scale;
        const height = frameHeight * scale;
        canvas.style.width = width + "px";
        canvas.style.height = height + "px";
        canvas.style.left = (window.innerWidth - width) / 2 + "px";
        canvas.style.top = (window.innerHeight - height) / 2 + "px";
    }

    // A frame drawn in software, in RGBA bytes; the rows from `top` to `bottom` changed since the last.
    // The threads build's memory is shared, which a canvas does not take: its frame is copied out
    // first, into a picture kept from frame to frame, where only the changed rows are copied again.
    let unshared = null;
    function present(rgba, width, height, top, bottom) {
        if (!context2d) context2d = canvas.getContext("2d");
        // The game fell back to software after WebGL was taken: the canvas cannot show its frames.
        if (!context2d) return reportOnce("the canvas is WebGL's; a frame drawn in software cannot be shown");
        let picture;
        if (typeof SharedArrayBuffer !== "undefined" && rgba.buffer instanceof SharedArrayBuffer) {
            const fresh = !unshared || unshared.width !== width || unshared.height !== height;
            if (fresh) unshared = new ImageData(width, height);
            const from = fresh ? 0 : top * width * 4, to = fresh ? rgba.length : bottom * width * 4;
            unshared.data.set(rgba.subarray(from, to), from);
            picture = unshared;
        } else {
            picture = new ImageData(rgba, width, height);
        }
        context2d.putImageData(picture, 0, 0);
        shown();
    }

    let reported = false;
    function reportOnce(text) {
        if (!reported) console.error(text);
        reported = true;
    }

    // A frame is on the canvas, put there by `present` or drawn by the game through WebGL.
    function shown() {
        Module.lexiviewHost.framesShown += 1;
    }

    function toFrame(event) {
        const box = canvas.getBoundingClientRect();
        return [(event.clientX - box.left) * (frameWidth / box.width),
                (event.clientY - box.top) * (frameHeight / box.height)];
    }

    // The browser lets sound play only after a touch: the first one resumes SDL's audio context. (The
    // touch's own mouse events, on which SDL waits for that, do not come: the pointer event is taken.)
    function unlockSound() {
        const audio = Module.SDL2 && Module.SDL2.audioContext;
        if (audio && audio.state === "suspended") audio.resume();
    }

    // One finger: the first pointer down is the touch until it goes up; others are ignored.
    let activePointer = null;
    function listenForTouches() {
        canvas.addEventListener("pointerdown", (event) => {
            if (activePointer !== null || !started) return;
            activePointer = event.pointerId;
            canvas.setPointerCapture(event.pointerId);
            unlockSound();
            Module._lexiview_touch_began(0, ...toFrame(event));
            event.preventDefault();
        });
        canvas.addEventListener("pointermove", (event) => {
            if (event.pointerId === activePointer) Module._lexiview_touch_moved(0, ...toFrame(event));
        });
        const end = (event) => {
            if (event.pointerId !== activePointer) return;
            activePointer = null;
            Module._lexiview_touch_ended(0, ...toFrame(event));
        };
        canvas.addEventListener("pointerup", end);
        canvas.addEventListener("pointercancel", end);
    }

    function listenForBackAndVisibility() {
        window.addEventListener("keydown", (event) => {
            if (event.key === "Escape" && started) {
                Module._lexiview_back_key();
                event.preventDefault();
            }
        });
        // One history entry of our own: the browser's back takes it and we put it back, unless that back
        // ends the game (on the menu), when the browser goes back on (see `ended`).
        history.pushState({ lexiview: true }, "");
        window.addEventListener("popstate", () => {
            if (!started) return history.pushState({ lexiview: true }, "");
            backByBrowser = true;
            Module._lexiview_back_key();
            // The game ends at its next frame, or goes on: then our entry is put back.
            setTimeout(() => {
                if (!hasEnded) history.pushState({ lexiview: true }, "");
                backByBrowser = false;
            }, 500);
        });
        document.addEventListener("visibilitychange", () => {
            if (!started) return;
            if (document.hidden) Module._lexiview_pause();
            else Module._lexiview_resume();
        });
        window.addEventListener("resize", placeCanvas);
    }

    // The game has ended: the browser's back leaves the page; Escape leaves a panel to open it again.
    let backByBrowser = false;
    let hasEnded = false;
    function ended() {
        hasEnded = true;
        started = false;
        if (backByBrowser) return history.back();
        Module.lexiviewPanel.show({
            title: "Lexiview has closed",
            buttons: [{ text: "Open again", id: "open-again", then: () => location.reload() }],
        });
    }

    return {
        framesShown: 0,
        // Which build of the game runs: "threads", "simd" or "plain" (wasm-code.js).
        code: lexiviewWasmCode(location.href),
        // How the frames are drawn, as the game tells once it has chosen: "webgl" or "software".
        drawing: null,
        wantsWebGL: () => webgl !== null,
        ended,
        frameWidth: () => frameWidth,
        frameHeight: () => frameHeight,
        present,
        shown,
        chooseFrameSize,
        listen() {
            listenForTouches();
            listenForBackAndVisibility();
        },
        markStarted() { started = true; },
    };
})();

Module.canvas = document.getElementById("canvas");
Module.preRun = (Module.preRun || []).concat([() => {
    const host = Module.lexiviewHost;
    host.chooseFrameSize();
    host.listen();
    Module.ENV.LEXIVIEW_DATA_DIR = Module.lexiviewStorage.folder;
    // The content is served from the page's own origin.
    Module.ENV.LEXIVIEW_CONTENT_URL = location.origin;
    // The device's region, as a phone's host tells it: "en-GB" gives "GB".
    const region = (navigator.language || "").split("-")[1];
    if (region) Module.ENV.LEXIVIEW_REGION = region.toUpperCase();
    Module.addRunDependency("lexiview-storage");
    Module.lexiviewStorage.load(Module.FS).finally(() => Module.removeRunDependency("lexiview-storage"));
}]);
Module.onRuntimeInitialized = () => Module.lexiviewHost.markStarted();
// Offline play and the home screen: the service worker keeps the page and what the game fetched.
if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch((error) => {
        console.warn("offline copy: the service worker could not be registered:", error);
    });
}
Module.print = (text) => console.log(text);
Module.printErr = (text) => console.warn(text);

// The game's code, of the build this browser runs; every build loads the one resources file beside the
// page.
Module.locateFile = (file, scriptFolder) => (file.endsWith(".data") ? file : scriptFolder + file);
const gameScript = document.createElement("script");
gameScript.src = lexiviewCodeFolder(Module.lexiviewHost.code) + "lexiview.js";
document.body.appendChild(gameScript);
