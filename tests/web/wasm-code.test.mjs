// A browser that lacks what the SIMD and threads builds need runs the plain build, and plays: chromium
// without the wasm exceptions those builds throw stands in for the early browsers that had SIMD only.

import assert from "node:assert/strict";
import { test } from "node:test";

import { closeBrowser, launchBrowser, openGame, scene } from "./lib/browser.mjs";
import { startPlaying } from "./lib/player.mjs";
import { topBar } from "./lib/scene.mjs";

test("a browser without wasm's exceptions plays the plain build", async () => {
    const browser = await launchBrowser(["--js-flags=--no-wasm-legacy-eh"]);
    try {
        const { page, log } = await openGame(browser.browser);
        // This browser could not have run the threads build: its wasm does not compile here.
        const threadsBuild = await page.evaluate(() => fetch("threads/lexiview.wasm").then((answer) => answer.arrayBuffer())
            .then((bytes) => WebAssembly.compile(bytes)).then(() => "compiled", (error) => error.message));
        assert.notEqual(threadsBuild, "compiled");
        assert.equal(await page.evaluate(() => Module.lexiviewHost.code), "plain");
        await startPlaying(page);
        assert.deepEqual(topBar(await scene(page)), ["1", "0", "500"]);
        assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
    } finally {
        await closeBrowser(browser);
    }
});
