// A player's hands on the game in the page: finds tiles and pictures in the scene description and taps
// them at their pixel positions, waiting as long as the game's own animations take.

import { sleep, tap, waitForScene, scene } from "./browser.mjs";
import {
    boardRow, childrenOf, childByTag, descendants, firstOfClass, has, kStickerTag, letterOf, onSettledGameScreen,
    kStoreButton, showing, storePanel, topBarButton,
} from "./scene.mjs";

const kFlightMs = 700;   // a tile flies for at most 0.5 s
const kSettleMs = 1600;  // the game screen's entering timelines
// How long a taken tap may take to show, at the slowest frames we run at (a phone-sized frame drawn in
// software on two cores).
const kTakenMs = 8000;
const kScreenChangeMs = 45000; // the level-complete screen's timelines, at those frames

export async function startPlaying(page) {
    const menu = await waitForScene(page, showing("MainMenuLayer"), "the menu");
    await sleep(kSettleMs);
    await tap(page, firstOfClass(menu, "stage::ControlButton"));
    await waitForScene(page, showing("GameLayer"), "the game screen");
    await sleep(kSettleMs);
}

export async function tapTile(page, letter) {
    const view = await scene(page);
    const pool = boardRow(view, 14);
    const tile = pool && childrenOf(view, pool).find((node) => node.shown && letterOf(view, node) === letter);
    if (!tile) throw new Error(`no tile ${letter} in the pool`);
    // A tap that is taken sends the tile flying, to a slot or, when it makes a wrong answer, there and
    // home again.
    const where = JSON.stringify(tile.box);
    const moved = (now) => now.nodes.some((node) => node.path === tile.path && JSON.stringify(node.box) !== where);
    await tapUntil(page, tile, moved, `tile ${letter} taken`);
    await sleep(kFlightMs);
}

// Taps `node` until `done` holds. A tap while the game still plays an animation is ignored, as a
// player's would be, so a second one follows when the first changed nothing.
async function tapUntil(page, node, done, what) {
    for (let attempt = 1; ; ++attempt) {
        await tap(page, node);
        try {
            return await waitForScene(page, done, what, kTakenMs);
        } catch (error) {
            if (attempt === 2) throw error;
        }
    }
}

export async function spell(page, letters) {
    for (const letter of letters) await tapTile(page, letter);
}

export async function poolLetters(page) {
    const view = await scene(page);
    const pool = boardRow(view, 14);
    return pool ? childrenOf(view, pool).filter((node) => node.shown).map((node) => letterOf(view, node)) : [];
}

export async function tapPicture(page, tag) {
    const view = await scene(page);
    const board = firstOfClass(view, "QVImageLayer");
    const picture = board && childByTag(view, board, tag);
    if (!picture) throw new Error(`no picture ${tag}`);
    // Opened once its sticker has gone.
    const opened = (now) => {
        const sticker = childByTag(now, picture, kStickerTag);
        return !sticker || !sticker.shown;
    };
    await tapUntil(page, picture, opened, `picture ${tag} opened`);
    await sleep(kFlightMs);
}

// The level-complete screen's gains ("+550", "+30"), then back on the settled game screen. `onScreen`
// runs while the level-complete screen shows.
export async function finishLevel(page, onScreen = async () => {}) {
    await waitForScene(page, showing("WinLayer"), "the level-complete screen", kScreenChangeMs);
    await sleep(1000);
    await onScreen();
    const win = await scene(page);
    const screen = firstOfClass(win, "WinLayer");
    const gains = win.nodes.filter((node) => node.path.startsWith(screen.path + ".") && node.text.startsWith("+"))
        .map((node) => node.text);
    await waitForScene(page, onSettledGameScreen, "the next level", kScreenChangeMs);
    await sleep(kSettleMs);
    return gains;
}

export async function openCoinStore(page) {
    const button = topBarButton(await scene(page), kStoreButton);
    if (!button) throw new Error("no store button on the top bar");
    await tap(page, button);
    await waitForScene(page, showing("StoreDialogLayer"), "the coin store");
    await sleep(kSettleMs);
}

export async function closeCoinStore(page) {
    const panel = storePanel(await scene(page));
    const closing = panel.length ? childrenOf(await scene(page), panel.at(-1))[0] : undefined;
    if (!closing) throw new Error("no close button on the coin store");
    await tap(page, closing);
    await waitForScene(page, (view) => onSettledGameScreen(view) && !has(view, "StoreDialogLayer"), "the store closed");
    await sleep(kSettleMs);
}

// Taps the buy button of coin pack `index` (0 to 4) in the open coin store.
export async function tapBuy(page, index) {
    const view = await scene(page);
    const pack = storePanel(view)[3 + index];
    const buy = pack && descendants(view, pack).find((node) => node.className === "stage::ControlButton");
    if (!buy) throw new Error(`no buy button on coin pack ${index}`);
    await tap(page, buy);
}

// Presses a button of the page's panel ("store-buy", "store-cancel", "panel-close") and lets what it
// does land.
export async function answerPanel(page, button) {
    await page.waitForSelector("#panel:not([hidden]) #" + button, { timeout: 5000 });
    await page.click("#" + button);
    await sleep(500);
}

// Taps a top bar button that opens one of the page's panels; gives the panel's text.
export async function openHostPanel(page, index) {
    const button = topBarButton(await scene(page), index);
    if (!button) throw new Error(`no top bar button ${index}`);
    await tap(page, button);
    await page.waitForSelector("#panel:not([hidden])", { timeout: 5000 });
    return page.$eval("#panel", (panel) => panel.innerText);
}
