// The back key in the page: Escape on the game screen goes back to the menu, and on the menu it ends
// the game, which leaves a panel to open it again; the browser's back does the same on the game screen.

import assert from "node:assert/strict";
import { test } from "node:test";

import { closeBrowser, launchBrowser, openGame, sleep, waitForScene } from "./lib/browser.mjs";
import { startPlaying } from "./lib/player.mjs";
import { has, showing } from "./lib/scene.mjs";

const backToMenu = (view) => showing("MainMenuLayer")(view) && !has(view, "GameLayer");

test("Escape and the browser's back are the back key", async () => {
    const browser = await launchBrowser();
    try {
        const { page, log } = await openGame(browser.browser);
        await startPlaying(page);
        await page.keyboard.press("Escape");
        await waitForScene(page, backToMenu, "the menu after Escape");

        await startPlaying(page);
        await page.goBack();
        await waitForScene(page, backToMenu, "the menu after the browser's back");
        assert.equal(new URL(page.url()).pathname, "/play/");

        await sleep(1600); // the menu's entering timelines, during which it takes no back key
        await page.keyboard.press("Escape");
        await page.waitForSelector("#panel:not([hidden]) #open-again", { timeout: 10000 });
        assert.match(await page.$eval("#panel", (panel) => panel.innerText), /Lexiview has closed/);
        assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
    } finally {
        await closeBrowser(browser);
    }
});
