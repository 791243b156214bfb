// Level 7 is the first whose pictures are not shipped: the game fetches them from the content server
// through the page's fetch, and shows them. The frames are drawn in software here, as in a browser
// without WebGL, so that the fallback stays played.

import assert from "node:assert/strict";
import { test } from "node:test";

import {
    closeBrowser, drawingOf, launchBrowser, openGame, screenshot, shownColours, waitForScene,
} from "./lib/browser.mjs";
import { startPlaying } from "./lib/player.mjs";
import { firstOfClass, showing, topBar } from "./lib/scene.mjs";

// A save at the start of level 7 with the starting coins: the fields of the game's save file.
const savedAtLevel7 = "1 0 0 7 0 500 0 0 0 0 0 0 0 0";

async function keepSave(page, text) {
    await page.evaluate((saved) => new Promise((resolve, reject) => {
        const opened = indexedDB.open("lexiview", 1);
        opened.onerror = () => reject(opened.error);
        opened.onsuccess = () => {
            const transaction = opened.result.transaction("files", "readwrite");
            transaction.objectStore("files").put(new TextEncoder().encode(saved), "/data/game.save");
            transaction.oncomplete = () => resolve();
            transaction.onerror = () => reject(transaction.error);
        };
    }), text);
}

test("level 7 fetches its pictures and shows them", async () => {
    const browser = await launchBrowser();
    try {
        const { page, log } = await openGame(browser.browser, { drawing: "software" });
        await keepSave(page, savedAtLevel7);
        const pictures = [];
        page.on("response", (response) => {
            const url = new URL(response.url());
            if (!url.pathname.startsWith("/play/") && url.pathname.endsWith(".jpg"))
                pictures.push([url.pathname, response.status()]);
        });
        await page.reload();
        await page.waitForFunction(() => Module.lexiviewHost.framesShown > 0, { timeout: 30000 });
        await startPlaying(page);
        const view = await waitForScene(page, showing("QVImageLayer"), "level 7's pictures");
        assert.equal(topBar(view)[0], "7");
        await screenshot(page, "level-7-480x800");
        assert.deepEqual(await drawingOf(page), { drawing: "software", canvas2d: true });
        assert.ok(await shownColours(page) > 200, "the level is on the canvas");
        // Level 7's four first, then the levels after it, fetched ahead; each kept in the data folder.
        assert.ok(pictures.length >= 4, JSON.stringify(pictures));
        assert.ok(pictures.every(([, status]) => status === 200), JSON.stringify(pictures));
        const kept = await page.evaluate(() => Module.FS.readdir("/data/").join(" "));
        for (const [picture] of pictures.slice(0, 4))
            assert.ok(kept.includes(picture.split("/").pop()), `${picture} kept in: ${kept}`);
        assert.ok(firstOfClass(view, "LetterLayer"), "the letter board shows");
        assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
    } finally {
        await closeBrowser(browser);
    }
});
