// Offline: once the page has been opened, the content server stopped, a reload still opens the game
// from the service worker's copy, and the shipped first level plays.

import assert from "node:assert/strict";
import { test } from "node:test";

import { closeBrowser, launchBrowser, openGame, scene, waitForScene } from "./lib/browser.mjs";
import { startPlaying } from "./lib/player.mjs";
import { startContentServer } from "./lib/server.mjs";
import { firstOfClass, showing, topBar } from "./lib/scene.mjs";

test("the game opens and plays with the content server stopped", async () => {
    const server = await startContentServer();
    const browser = await launchBrowser();
    try {
        const { page, log } = await openGame(browser.browser, undefined, server.url);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
        await startPlaying(page);

        await server.stop();
        const stopped = await fetch(server.url + "/play/").then(() => "answered", () => "refused");
        assert.equal(stopped, "refused");

        await page.reload();
        await page.waitForFunction(() => Module.lexiviewHost.framesShown > 0, { timeout: 30000 });
        await startPlaying(page);
        const view = await waitForScene(page, showing("QVImageLayer"), "the level's pictures");
        assert.equal(topBar(view)[0], "1");
        assert.ok(firstOfClass(view, "LetterLayer"), "the letter board shows");
        assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
    } finally {
        await closeBrowser(browser);
        await server.stop();
    }
});
