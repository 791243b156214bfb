// Debian's chromium, headless, driven by puppeteer-core: a fresh profile for each browser, WebGL through
// its software GL, and none of the browser's own network traffic.

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

import { parseScene } from "./scene.mjs";

export const baseUrl = process.env.LEXIVIEW_WEB_URL;
if (!baseUrl) throw new Error("LEXIVIEW_WEB_URL is not set: run the browser tests through tests/web/run.sh");

// `flags` are chromium's own, added to ours.
export async function launchBrowser(flags = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lexiview-chromium-"));
    const args = [...flags,
        "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
        "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
        "--disable-sync", "--lang=en-GB", `--user-data-dir=${profile}`,
    ];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox"); // chromium's sandbox refuses root
    const browser = await puppeteer.launch({
        executablePath: process.env.LEXIVIEW_CHROMIUM || "/usr/bin/chromium", headless: true, args });
    return { browser, profile };
}

// The page in a window of `width` × `height` CSS pixels; `drawing: "software"` keeps WebGL out, and
// `code: "plain"` has the page run the build without wasm SIMD.
export async function openGame(browser, { width = 480, height = 800, deviceScaleFactor = 1, drawing, code } = {},
                               url = baseUrl) {
    const page = await browser.newPage();
    const log = [];
    page.on("console", (message) => log.push(message.text()));
    page.on("pageerror", (error) => log.push("page error: " + error.message));
    await page.setViewport({ width, height, deviceScaleFactor });
    const asked = new URLSearchParams(Object.entries({ drawing, code }).filter(([, value]) => value)).toString();
    await page.goto(url + "/play/" + (asked ? `?${asked}` : ""));
    await page.waitForFunction(() => window.Module && Module.lexiviewHost.framesShown > 0, { timeout: 30000 });
    return { page, log };
}

// The page as the player sees it, written to the screens folder (LEXIVIEW_WEB_SCREENS) to be looked at.
export async function screenshot(page, name) {
    const folder = process.env.LEXIVIEW_WEB_SCREENS || path.join(os.tmpdir(), "lexiview-web-screens");
    fs.mkdirSync(folder, { recursive: true });
    await page.screenshot({ path: path.join(folder, name + ".png") });
}

// The state of SDL's audio context ("suspended" until the browser lets sound play), or "none".
export async function soundState(page) {
    return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
}

export async function scene(page) {
    return parseScene(await page.evaluate(() => {
        const capacity = 1 << 20;
        const buffer = Module._malloc(capacity);
        try {
            Module._lexiview_test_describeScene(buffer, capacity);
            return Module.UTF8ToString(buffer);
        } finally {
            Module._free(buffer);
        }
    }));
}

export async function waitForScene(page, holds, what, timeoutMs = 20000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
        const view = await scene(page);
        if (holds(view)) return view;
        if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
        await sleep(100);
    }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A finger down and up at the middle of a node's box, given in frame pixels, as a real pointer
// event at the matching place on the canvas.
export async function tap(page, node) {
    const [x, y] = await page.evaluate((frameX, frameY) => {
        const box = document.getElementById("canvas").getBoundingClientRect();
        return [box.left + frameX * (box.width / Module.lexiviewHost.frameWidth()),
                box.top + frameY * (box.height / Module.lexiviewHost.frameHeight())];
    }, (node.box.left + node.box.right) / 2, (node.box.top + node.box.bottom) / 2);
    await page.mouse.move(x, y);
    await page.mouse.down();
    await sleep(50);
    await page.mouse.up();
}

export async function closeBrowser({ browser, profile }) {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
}

// How the page draws its frames, as it says ("webgl" or "software"), and whether its canvas holds a 2D
// context (a canvas that WebGL draws on gives none).
export async function drawingOf(page) {
    return page.evaluate(() => ({
        drawing: Module.lexiviewHost.drawing,
        canvas2d: document.getElementById("canvas").getContext("2d") !== null,
    }));
}

// Distinct colours on a 64 × 64 grid over what the page shows (a screenshot, as the player sees it):
// a blank or one-colour canvas gives a handful, a game screen hundreds.
export async function shownColours(page) {
    const png = await page.screenshot({ encoding: "base64" });
    return page.evaluate(async (data) => {
        const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
        const picture = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
        const grid = new OffscreenCanvas(64, 64).getContext("2d");
        grid.drawImage(picture, 0, 0, 64, 64);
        const pixels = grid.getImageData(0, 0, 64, 64).data;
        const colours = new Set();
        for (let at = 0; at < pixels.length; at += 4) colours.add((pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2]);
        return colours.size;
    }, png);
}
