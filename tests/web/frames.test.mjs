// The page's frames of the menu and of level 1 against the desktop build's frames of the same moment
// (tests/e2e/frames/), at 480 x 800 and phone-shaped, compared as lib/frame-compare.mjs tells faults
// from font hinting. The comparison proves itself on the same frames: the page's frame with a picture
// missing, a label moved by a few pixels, or red and blue swapped must not match.
//
// The desktop's frames come from the native build (LEXIVIEW_NATIVE_BUILD, default build/).

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { baseUrl, closeBrowser, launchBrowser, openGame, scene, waitForScene } from "./lib/browser.mjs";
import { fixShuffle, holdAtMoment, holdClock, kMoment, kShuffleSeconds } from "./lib/clock.mjs";
import { compareFrames, differencePicture, measuresFor } from "./lib/frame-compare.mjs";
import { startPlaying } from "./lib/player.mjs";
import { decodePng, encodePng } from "./lib/png.mjs";
import { childByTag, childrenOf, firstOfClass, kStickerTag, showing } from "./lib/scene.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const nativeBuild = process.env.LEXIVIEW_NATIVE_BUILD || path.join(root, "build");
const screens = process.env.LEXIVIEW_WEB_SCREENS || path.join(root, "build-web/screens");

// Through WebGL at both shapes; in software, the blends of every build of the game: wasm SIMD (which
// chromium runs), plain, and threads, whose bands are painted on worker threads (phone-shaped, where
// more of a frame's changes are worth bands).
const windows = [
    { name: "480x800", width: 480, height: 800, deviceScaleFactor: 1, code: "simd" },
    { name: "phone", width: 1080, height: 2160, deviceScaleFactor: 3, code: "simd" },
    { name: "480x800-software", width: 480, height: 800, deviceScaleFactor: 1, drawing: "software", code: "simd" },
    { name: "480x800-software-plain", width: 480, height: 800, deviceScaleFactor: 1, drawing: "software", code: "plain" },
    { name: "phone-software-threads", width: 1080, height: 2160, deviceScaleFactor: 3, drawing: "software", code: "threads" },
];

// The canvas as the page shows it, one screenshot pixel to a frame pixel.
async function frameScreenshot(page) {
    const box = await page.evaluate(() => {
        const shown = document.getElementById("canvas").getBoundingClientRect();
        return { x: shown.left, y: shown.top, width: shown.width, height: shown.height,
                 scale: Module.lexiviewHost.frameWidth() / (shown.width * devicePixelRatio) };
    });
    return decodePng(await page.screenshot({ clip: box }));
}

function desktopFrames(width, height, folder) {
    const program = path.join(nativeBuild, "lexiview_desktop_frames");
    if (!fs.existsSync(program)) throw new Error(`${program} is missing: build the native tree first`);
    execFileSync(program, [String(width), String(height), baseUrl, folder, String(kMoment.settleFrames),
                           String(kMoment.phaseFrames), String(kShuffleSeconds)], { stdio: ["ignore", "ignore", "inherit"] });
    return { menu: decodePng(fs.readFileSync(path.join(folder, "menu.png"))),
             level: decodePng(fs.readFileSync(path.join(folder, "level.png"))) };
}

// ---- faults, made of the page's own frame ---------------------------------------------------------

const copyOf = (frame) => ({ ...frame, rgba: Uint8Array.from(frame.rgba) });
const clamp = (frame, box) => ({
    left: Math.max(0, Math.round(box.left)), top: Math.max(0, Math.round(box.top)),
    right: Math.min(frame.width, Math.round(box.right)), bottom: Math.min(frame.height, Math.round(box.bottom)),
});

function withRedAndBlueSwapped(frame) {
    const broken = copyOf(frame);
    for (let at = 0; at < broken.rgba.length; at += 4) [broken.rgba[at], broken.rgba[at + 2]] = [frame.rgba[at + 2], frame.rgba[at]];
    return broken;
}

// The box filled with the colour just outside its top left corner, as if nothing were drawn there.
function withoutBox(frame, box) {
    const broken = copyOf(frame);
    const { left, top, right, bottom } = clamp(frame, box);
    const outside = (Math.max(0, top - 2) * frame.width + Math.max(0, left - 2)) * 4;
    const colour = frame.rgba.subarray(outside, outside + 4);
    for (let y = top; y < bottom; ++y) for (let x = left; x < right; ++x) broken.rgba.set(colour, (y * frame.width + x) * 4);
    return broken;
}

// The box's pixels moved `by` pixels to the right, its left columns filled from the column beside it.
function withBoxMoved(frame, box, by) {
    const broken = copyOf(frame);
    const { left, top, right, bottom } = clamp(frame, box);
    for (let y = top; y < bottom; ++y) {
        for (let x = Math.min(frame.width - 1, right + by - 1); x >= left; --x) {
            const from = x - by >= left ? x - by : Math.max(0, left - 1);
            broken.rgba.set(frame.rgba.subarray((y * frame.width + from) * 4, (y * frame.width + from) * 4 + 4),
                            (y * frame.width + x) * 4);
        }
    }
    return broken;
}

const labelWithText = (view, text) => view.nodes.find((node) => node.className === "stage::Label" && node.text === text);

function openedPicture(view) {
    const board = firstOfClass(view, "QVImageLayer");
    return childrenOf(view, board).find((picture) => {
        const sticker = childByTag(view, picture, kStickerTag);
        return picture.shown && (!sticker || !sticker.shown);
    });
}

function expectSameMoment(t, name, page, desktop, faults) {
    const measures = measuresFor(page.width);
    const seen = compareFrames(page, desktop, measures);
    fs.writeFileSync(path.join(screens, `${name}-difference.png`), encodePng(differencePicture(page, seen.mask)));
    t.diagnostic(`${name}: ${seen.unmatched} pixels unmatched (${(seen.share * 100).toFixed(4)} %), worst tile ` +
                 `${(seen.worstTile.share * 100).toFixed(1)} % at ${seen.worstTile.left},${seen.worstTile.top}`);
    assert.ok(seen.matches, `${name}: the page's frame parts from the desktop's (see ${name}-difference.png)`);
    for (const [fault, broken] of Object.entries(faults)) {
        const told = compareFrames(broken, desktop, measures);
        t.diagnostic(`${name}, ${fault}: ${(told.share * 100).toFixed(3)} % unmatched, worst tile ${(told.worstTile.share * 100).toFixed(1)} %`);
        assert.equal(told.matches, false, `${name}: the comparison took a frame with ${fault} for the desktop's`);
    }
}

for (const window of windows) {
    test(`the menu and level 1 as the desktop draws them (${window.name})`, async (t) => {
        const browser = await launchBrowser();
        try {
            const { page, log } = await openGame(browser.browser, window);
            assert.deepEqual(await page.evaluate(() => [Module.lexiviewHost.drawing, Module.lexiviewHost.code]),
                             [window.drawing || "webgl", window.code]);
            // That build's code came, and the one resources file beside the page.
            const fetched = await page.evaluate(() => performance.getEntriesByType("resource")
                .map((entry) => new URL(entry.name).pathname).filter((name) => /\.(wasm|data)$/.test(name)).sort());
            assert.deepEqual(fetched, ["/play/lexiview.data", `/play/${window.code === "plain" ? "" : `${window.code}/`}lexiview.wasm`]);
            const [width, height] = await page.evaluate(() => [Module.lexiviewHost.frameWidth(), Module.lexiviewHost.frameHeight()]);
            fs.mkdirSync(screens, { recursive: true });
            const desktop = desktopFrames(width, height, path.join(screens, `desktop-${window.name}`));
            await fixShuffle(page);
            // A label moved by three of the layout's points: a plain fault to the eye.
            const moved = Math.ceil(3 * (width / 480));

            await waitForScene(page, showing("MainMenuLayer"), "the menu");
            await holdAtMoment(page);
            const menuView = await scene(page);
            const menu = await frameScreenshot(page);
            fs.writeFileSync(path.join(screens, `menu-${window.name}-held.png`), encodePng(menu));
            const play = firstOfClass(menuView, "stage::ControlButton");
            assert.ok(play, "the menu has its play button");
            expectSameMoment(t, `menu-${window.name}`, menu, desktop.menu, {
                "red and blue swapped": withRedAndBlueSwapped(menu),
                "the play button moved": withBoxMoved(menu, play.box, moved),
            });

            await holdClock(page, false);
            await startPlaying(page);
            await holdAtMoment(page);
            const levelView = await scene(page);
            const level = await frameScreenshot(page);
            fs.writeFileSync(path.join(screens, `level-${window.name}-held.png`), encodePng(level));
            const picture = openedPicture(levelView);
            const coins = labelWithText(levelView, "500");
            assert.ok(picture && coins, "the level shows its opened picture and the coins");
            expectSameMoment(t, `level-${window.name}`, level, desktop.level, {
                "the opened picture missing": withoutBox(level, picture.box),
                "the coins moved": withBoxMoved(level, coins.box, moved),
            });
            assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
        } finally {
            await closeBrowser(browser);
        }
    });
}
