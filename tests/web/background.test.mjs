// A hidden page sends the game to the background, where its frame loop stands still: frames run then
// move no game time. Shown again, the game comes back and its time runs on.

import assert from "node:assert/strict";
import { test } from "node:test";

import { closeBrowser, launchBrowser, openGame, waitForScene } from "./lib/browser.mjs";
import { gameClock, runFrames } from "./lib/clock.mjs";
import { showing } from "./lib/scene.mjs";

test("a hidden page sends the game to the background, and showing it brings the game back", async () => {
    const browser = await launchBrowser();
    try {
        const { page, log } = await openGame(browser.browser);
        await waitForScene(page, showing("MainMenuLayer"), "the menu");
        // The frames move the game's time while the page shows.
        const shownAt = await gameClock(page);
        await runFrames(page, 30);
        assert.ok(await gameClock(page) >= shownAt + 0.5, "30 frames are half a second of game time");

        // Another tab in front hides the page.
        const other = await browser.browser.newPage();
        await other.bringToFront();
        // A hidden page has no animation frames to poll on: a timer instead.
        await page.waitForFunction(() => document.visibilityState === "hidden", { polling: 100, timeout: 5000 });
        // Frames run by hand, as a browser that kept calling the page's frames while hidden would run them.
        const hiddenAt = await gameClock(page);
        await runFrames(page, 30);
        assert.equal(await gameClock(page), hiddenAt, "no game time passes in the background");

        await page.bringToFront();
        await page.waitForFunction(() => document.visibilityState === "visible", { polling: 100, timeout: 5000 });
        await page.waitForFunction((at) => Module._lexiview_test_gameClock() > at + 0.2, { timeout: 20000 }, hiddenAt);
        await waitForScene(page, showing("MainMenuLayer"), "the menu again");
        assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
    } finally {
        await closeBrowser(browser);
    }
});
