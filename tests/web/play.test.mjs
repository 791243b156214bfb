// Level 1 played in the browser by taps at pixel positions: a wrong answer, a bought picture and the
// right answer; the level-complete screen; the game back at level 2; a coin pack bought in the page's
// store; and a reload that keeps the level and the coins. Once in a desktop-sized window and once
// phone-shaped, with screenshots of each screen on the way, the frames drawn through WebGL.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import {
    closeBrowser, drawingOf, launchBrowser, openGame, scene, screenshot, shownColours, sleep, soundState, waitForScene,
} from "./lib/browser.mjs";
import {
    answerPanel, closeCoinStore, finishLevel, openCoinStore, openHostPanel, poolLetters, spell, startPlaying, tapBuy,
    tapPicture, tapTile,
} from "./lib/player.mjs";
import { kLeaderboardButton, packPrices, showing, slotTexts, stickerPrices, topBar } from "./lib/scene.mjs";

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
            assert.deepEqual(await drawingOf(page), { drawing: "webgl", canvas2d: false });
            assert.ok(await shownColours(page) > 200, "the menu is on the canvas");
            // Sound held back, as a browser does until the player's first touch, which lets it play.
            await page.evaluate(() => Module.SDL2.audioContext.suspend());
            assert.equal(await soundState(page), "suspended");
            await startPlaying(page);
            assert.equal(await soundState(page), "running");
            assert.deepEqual(topBar(await scene(page)), ["1", "0", "500"]);
            await screenshot(page, `level-${window.name}`);

            // All but the last letter, then a wrong one, which goes home while the rest stay.
            await spell(page, firstWord.slice(0, -1));
            const wrong = (await poolLetters(page)).find((letter) => letter !== firstWord.at(-1));
            await tapTile(page, wrong);
            const allButLast = [...firstWord.slice(0, -1).split(""), ""];
            const shaken = (view) => JSON.stringify(slotTexts(view)) === JSON.stringify(allButLast);
            assert.deepEqual(slotTexts(await waitForScene(page, shaken, "the wrong letter sent home")), allButLast);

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
            assert.deepEqual(topBar(await scene(page)), ["2", "250", "485"]);

            // The page's store: its prices, a purchase given up, and one confirmed, which adds its coins.
            await openCoinStore(page);
            assert.deepEqual(packPrices(await scene(page)), ["$0.99", "$2.99", "$4.99", "$9.99", "$19.99"]);
            await screenshot(page, `coin-store-${window.name}`);
            await tapBuy(page, 0);
            await screenshot(page, `purchase-panel-${window.name}`);
            await answerPanel(page, "store-cancel");
            await tapBuy(page, 0);
            await answerPanel(page, "store-buy");
            await closeCoinStore(page);

            // The leaderboard: the page's local table, with this game's score.
            const board = await openHostPanel(page, kLeaderboardButton);
            await screenshot(page, `leaderboard-${window.name}`);
            assert.match(board, /Leaderboard/);
            assert.match(board, /^250\t/m);
            await answerPanel(page, "panel-close");

            await page.reload();
            await page.waitForFunction(() => Module.lexiviewHost.framesShown > 0, { timeout: 30000 });
            await startPlaying(page);
            // The one confirmed pack's 1000 coins beside the 485 of the save.
            assert.deepEqual(topBar(await scene(page)), ["2", "250", "1485"]);
            assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
        } finally {
            await closeBrowser(browser);
        }
    });
}
