// Level 1 played in the browser by taps at pixel positions: a wrong answer, a bought picture and the
// right answer; the level-complete screen; the game back at level 2; the coin store; and a reload that
// keeps the level and the coins. Once in a desktop-sized window and once phone-shaped, with screenshots
// of each screen on the way.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { closeBrowser, launchBrowser, openGame, scene, screenshot, sleep, waitForScene } from "./lib/browser.mjs";
import {
    closeCoinStore, finishLevel, openCoinStore, poolLetters, spell, startPlaying, tapPicture, tapTile,
} from "./lib/player.mjs";
import { showing, slotTexts, stickerPrices, topBar } from "./lib/scene.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const firstWord = fs.readFileSync(path.join(root, "content/images_en/images_en.txt"), "utf8").split(/\s/)[0];

const windows = [
    { name: "480x800", width: 480, height: 800, deviceScaleFactor: 1 },
    { name: "phone", width: 1080, height: 2160, deviceScaleFactor: 3 },
];

for (const window of windows) {
    test(`level 1 by taps, kept over a reload (${window.name})`, async () => {
        const browser = await launchBrowser();
        try {
            const { page, log } = await openGame(browser.browser, window);
            await waitForScene(page, showing("MainMenuLayer"), "the menu");
            await sleep(1600);
            await screenshot(page, `menu-${window.name}`);
            await startPlaying(page);
            assert.deepEqual(topBar(await scene(page)), ["1", "0", "500"]);
            await screenshot(page, `level-${window.name}`);

            // All but the last letter, then a wrong one, which goes home while the rest stay.
            await spell(page, firstWord.slice(0, -1));
            const wrong = (await poolLetters(page)).find((letter) => letter !== firstWord.at(-1));
            await tapTile(page, wrong);
            await sleep(1000); // the shake
            assert.deepEqual(slotTexts(await scene(page)), [...firstWord.slice(0, -1).split(""), ""]);

            // The first picture is free, the second costs 30 coins.
            assert.deepEqual(stickerPrices(await scene(page)), ["0", "0", "0"]);
            await tapPicture(page, 1001);
            await tapPicture(page, 1002);
            assert.deepEqual(stickerPrices(await scene(page)), ["30"]);
            assert.equal(topBar(await scene(page))[2], "470");

            await spell(page, firstWord.slice(-1));
            const gains = await finishLevel(page, () => screenshot(page, `level-complete-${window.name}`));
            // Two pictures opened: half the score and the coins of a level solved on its first picture.
            assert.deepEqual([...gains].sort(), ["+15", "+250"]);
            const atLevel2 = topBar(await scene(page));
            assert.deepEqual(atLevel2, ["2", "250", "485"]);

            await openCoinStore(page);
            await screenshot(page, `coin-store-${window.name}`);
            await closeCoinStore(page);

            await page.reload();
            await page.waitForFunction(() => Module.lexiviewHost.framesShown > 0, { timeout: 30000 });
            await startPlaying(page);
            assert.deepEqual(topBar(await scene(page)), atLevel2);
            assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
        } finally {
            await closeBrowser(browser);
        }
    });
}
