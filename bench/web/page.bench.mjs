// The browser version's page in headless chromium: from the start of the page load to the menu's
// first frame (a fresh browser, and again with the service worker's copy), the frames a second each
// window shape holds while the menu animates, and the page's transfer size, compressed.
//   bench/web/run.sh [web-build-folder]

import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { closeBrowser, launchBrowser, openGame, sleep, waitForScene } from "../../tests/web/lib/browser.mjs";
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

async function framesPerSecond(shape) {
    const browser = await launchBrowser();
    try {
        const { page } = await openGame(browser.browser, shape);
        await waitForScene(page, showing("MainMenuLayer"), "the menu", 30000);
        const before = await page.evaluate(() => [performance.now(), Module.lexiviewHost.framesShown]);
        await sleep(3000);
        const after = await page.evaluate(() => [performance.now(), Module.lexiviewHost.framesShown]);
        const size = await page.evaluate(() => `${Module.lexiviewHost.frameWidth()}x${Module.lexiviewHost.frameHeight()}`);
        return { size, fps: (after[1] - before[1]) / ((after[0] - before[0]) / 1000) };
    } finally {
        await closeBrowser(browser);
    }
}

function transferSizes(folder) {
    const sizes = {};
    for (const name of fs.readdirSync(folder)) {
        const file = path.join(folder, name);
        if (fs.statSync(file).isFile()) sizes[name] = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
    }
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
const sizes = transferSizes(folder);
const total = Object.values(sizes).reduce((sum, size) => sum + size, 0);
const pictures = shippedPictureBytes();
const load = await loadTimes();
const desk = await framesPerSecond({ width: 480, height: 800, deviceScaleFactor: 1 });
const phone = await framesPerSecond({ width: 1080, height: 2160, deviceScaleFactor: 3 });

const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
console.log("browser page, median of " + repetitions + " loads:");
console.log(`  load to the menu, fresh browser     ${load.cold.toFixed(0)} ms   (goal 2000 ms)`);
console.log(`  load to the menu, from its copy     ${load.warm.toFixed(0)} ms`);
console.log(`  menu frames a second, ${desk.size.padEnd(9)}    ${desk.fps.toFixed(1)}`);
console.log(`  menu frames a second, ${phone.size.padEnd(9)}    ${phone.fps.toFixed(1)}`);
console.log(`  transfer size, gzip                 ${mb(total)}`);
console.log(`    without the level pictures        ${mb(total - pictures)}   (goal 4 MB)`);
for (const [name, size] of Object.entries(sizes).sort((a, b) => b[1] - a[1]))
    console.log(`    ${name.padEnd(24)} ${mb(size)}`);
