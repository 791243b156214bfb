// The canvas's WebGL context lost (as a phone's browser may take it away) and given back: the page opens
// the game again from its save, drawing through WebGL once more.

import assert from "node:assert/strict";
import { test } from "node:test";

import { closeBrowser, drawingOf, launchBrowser, openGame, scene, shownColours } from "./lib/browser.mjs";
import { startPlaying } from "./lib/player.mjs";
import { topBar } from "./lib/scene.mjs";

test("a lost WebGL context given back opens the game again", async () => {
    const browser = await launchBrowser();
    try {
        const { page, log } = await openGame(browser.browser);
        await startPlaying(page);
        assert.deepEqual(topBar(await scene(page)), ["1", "0", "500"]);

        const reloaded = page.waitForNavigation({ timeout: 30000 });
        await page.evaluate(() => {
            const lose = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
            lose.loseContext();
            setTimeout(() => lose.restoreContext(), 200);
        });
        await reloaded;
        await page.waitForFunction(() => window.Module && Module.lexiviewHost.framesShown > 0, { timeout: 30000 });
        await startPlaying(page);
        assert.deepEqual(topBar(await scene(page)), ["1", "0", "500"]);
        assert.deepEqual(await drawingOf(page), { drawing: "webgl", canvas2d: false });
        assert.ok(await shownColours(page) > 200, "the level is on the canvas again");
        assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
    } finally {
        await closeBrowser(browser);
    }
});
