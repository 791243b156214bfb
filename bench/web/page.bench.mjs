// The browser version's page in headless chromium: from the start of the page load to the menu's
// first frame (a fresh browser, and again with the service worker's copy), the frames a second the menu
// and a level hold at each window shape, drawn through WebGL and in software side by side, and the
// page's transfer size, compressed.
//   bench/web/run.sh [web-build-folder]

import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { closeBrowser, launchBrowser, openGame, sleep, waitForScene } from "../../tests/web/lib/browser.mjs";
import { startPlaying } from "../../tests/web/lib/player.mjs";
import { showing } from "../../tests/web/lib/scene.mjs";

const repetitions = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function msToMenu(page) {
    await page.waitForFunction(() => window.Module && Module.lexiviewHost.framesShown > 0, { timeout: 30000 });
    await waitForScene(page, showing("MainMenuLayer"), "the menu", 30000);
    return page.evaluate(() => performance.now());
}

async function loadTimes() {
    const cold = [];
    const warm = [];
    for (let i = 0; i < repetitions; ++i) {
        const browser = await launchBrowser();
        try {
            const { page } = await openGame(browser.browser);
            cold.push(await msToMenu(page));
            await page.evaluate(() => navigator.serviceWorker.ready);
            await page.reload();
            warm.push(await msToMenu(page));
        } finally {
            await closeBrowser(browser);
        }
    }
    return { cold: median(cold), warm: median(warm) };
}

// Times each animation frame of the page's main loop that showed a frame: the main thread's share of
// drawing one (through WebGL the chip's own work runs beside it, and shows in the frames a second).
// With `whole`, every frame is drawn whole, as if the whole screen changed each time.
function timeDrawnFrames(whole) {
    const ask = window.requestAnimationFrame.bind(window);
    window.drawnFrameMs = [];
    window.requestAnimationFrame = (callback) => ask((time) => {
        const shown = window.Module && Module.lexiviewHost ? Module.lexiviewHost.framesShown : 0;
        const start = performance.now();
        // Once the game runs: the page's first frame comes after its start.
        if (whole && shown > 0) Module._lexiview_test_drawWhole();
        callback(time);
        if (window.Module && Module.lexiviewHost && Module.lexiviewHost.framesShown > shown)
            window.drawnFrameMs.push(performance.now() - start);
    });
}

// Frames shown a second and the mean ms of a drawn frame over 3 s, on `screen` ("menu" or "level"),
// as it animates or, `whole`, drawn whole every frame.
async function drawingRate(shape, drawing, screen, whole) {
    const browser = await launchBrowser();
    try {
        const { page } = await openGame(browser.browser, { ...shape, drawing });
        await page.evaluateOnNewDocument(timeDrawnFrames, whole);
        await page.reload();
        await page.waitForFunction(() => Module.lexiviewHost.framesShown > 0, { timeout: 30000 });
        await waitForScene(page, showing("MainMenuLayer"), "the menu", 30000);
        if (screen === "level") await startPlaying(page);
        await sleep(1000);
        const before = await page.evaluate(() => [performance.now(), Module.lexiviewHost.framesShown, drawnFrameMs.length]);
        await sleep(3000);
        const after = await page.evaluate(() => [performance.now(), Module.lexiviewHost.framesShown, drawnFrameMs.length]);
        const ms = await page.evaluate((from, to) => drawnFrameMs.slice(from, to), before[2], after[2]);
        const shown = await page.evaluate(() => Module.lexiviewHost.drawing);
        const size = await page.evaluate(() => `${Module.lexiviewHost.frameWidth()}x${Module.lexiviewHost.frameHeight()}`);
        return {
            shown, size, fps: (after[1] - before[1]) / ((after[0] - before[0]) / 1000),
            msPerFrame: ms.length ? ms.reduce((sum, value) => sum + value, 0) / ms.length : NaN,
        };
    } finally {
        await closeBrowser(browser);
    }
}

async function drawingRows() {
    const rows = [];
    for (const shape of [{ width: 480, height: 800 }, { width: 1080, height: 2160, deviceScaleFactor: 3 }]) {
        for (const [screen, whole] of [["menu", false], ["menu", true], ["level", true]]) {
            const webgl = await drawingRate(shape, undefined, screen, whole);
            const software = await drawingRate(shape, "software", screen, whole);
            rows.push({ screen: screen + (whole ? ", whole" : ""), webgl, software });
        }
    }
    return rows;
}

function printDrawingRows(rows) {
    const cell = ({ fps, msPerFrame }) => `${fps.toFixed(1).padStart(5)} fps ${msPerFrame.toFixed(2).padStart(6)} ms`;
    console.log("frames drawn, 3 s each (frames a second; main-thread ms per drawn frame; whole: every");
    console.log("frame drawn whole, as if the whole screen changed):");
    console.log("                             webgl                    software");
    for (const { screen, webgl, software } of rows) {
        const label = `${screen} ${webgl.size}`.padEnd(25);
        const path = webgl.shown === "webgl" ? "" : `   (webgl page drew in ${webgl.shown})`;
        console.log(`  ${label}  ${cell(webgl)}     ${cell(software)}${path}`);
    }
}

// What a browser downloads of the page as published: its own files and the code of the one build it
// runs (host/web/wasm-code.js), by name.
function transferSizes(folder, code) {
    const gzipped = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
    const plainCode = ["lexiview.js", "lexiview.wasm"];
    const sizes = {};
    for (const name of fs.readdirSync(folder)) {
        const file = path.join(folder, name);
        if (fs.statSync(file).isFile() && !(code !== "plain" && plainCode.includes(name))) sizes[name] = gzipped(file);
    }
    if (code !== "plain")
        for (const name of fs.readdirSync(path.join(folder, code))) sizes[`${code}/${name}`] = gzipped(path.join(folder, code, name));
    return sizes;
}

// The shipped levels' pictures, packed in lexiview.data as they are (JPEG gains nothing from gzip).
function shippedPictureBytes() {
    const resources = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../Resources");
    let bytes = 0;
    for (const language of fs.readdirSync(resources)) {
        const pictures = path.join(resources, language, "images");
        if (!fs.existsSync(pictures) || !fs.statSync(pictures).isDirectory()) continue;
        for (const name of fs.readdirSync(pictures)) bytes += fs.statSync(path.join(pictures, name)).size;
    }
    return bytes;
}

// The page as published: the test page's own entries are no part of what a player downloads.
const folder = process.env.LEXIVIEW_WEB_SHIPPED_PAGE;
const pictures = shippedPictureBytes();
const load = await loadTimes();
const drawing = await drawingRows();

const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
console.log("browser page, median of " + repetitions + " loads (chromium runs its threads build):");
console.log(`  load to the menu, fresh browser     ${load.cold.toFixed(0)} ms   (goal 2000 ms)`);
console.log(`  load to the menu, from its copy     ${load.warm.toFixed(0)} ms`);
for (const code of ["threads", "simd", "plain"]) {
    const sizes = transferSizes(folder, code);
    const total = Object.values(sizes).reduce((sum, size) => sum + size, 0);
    console.log(`  transfer size, gzip, ${(code + " build").padEnd(15)}${mb(total)}`);
    console.log(`    without the level pictures        ${mb(total - pictures)}   (goal 4 MB)`);
    for (const [name, size] of Object.entries(sizes).sort((a, b) => b[1] - a[1]))
        console.log(`    ${name.padEnd(24)} ${mb(size)}`);
}
printDrawingRows(drawing);
