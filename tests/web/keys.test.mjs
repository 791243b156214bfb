// The back key in the page: Escape on the game screen goes back to the menu, and on the menu it ends
// the game, which leaves a panel to open it again; the browser's back does the same on the game screen,
// and on the menu it ends the game and leaves the page for the one before, the game's save kept.

import assert from "node:assert/strict";
import { test } from "node:test";

import { baseUrl, closeBrowser, launchBrowser, openGame, scene, sleep, waitForScene } from "./lib/browser.mjs";
import { startPlaying, tapPicture } from "./lib/player.mjs";
import { has, showing, topBar } from "./lib/scene.mjs";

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

test("the browser's back on the menu ends the game and leaves the page, the save kept", async () => {
    const browser = await launchBrowser();
    try {
        const { page, log } = await openGame(browser.browser);
        await startPlaying(page);
        // The first picture is free, the second costs 30 coins: something for the save to keep.
        await tapPicture(page, 1001);
        await tapPicture(page, 1002);
        assert.equal(topBar(await scene(page))[2], "470");
        await page.keyboard.press("Escape");
        await waitForScene(page, backToMenu, "the menu after Escape");
        await sleep(1600); // the menu's entering timelines, during which it takes no back key

        await page.goBack();
        await page.waitForFunction(() => location.href === "about:blank", { polling: 100, timeout: 20000 });

        await page.goto(baseUrl + "/play/");
        await page.waitForFunction(() => window.Module && Module.lexiviewHost.framesShown > 0, { timeout: 30000 });
        await startPlaying(page);
        assert.deepEqual(topBar(await scene(page)), ["1", "0", "470"]);
        assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
    } finally {
        await closeBrowser(browser);
    }
});
