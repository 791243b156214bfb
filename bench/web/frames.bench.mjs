// A frame of each screen in the browser against the native build's frame of the same screen (goal: at
// most 1.5 times), at 480 x 800 and 1080 x 2160: the same measurement (bench/support/ScreenFrames.h),
// compiled to wasm and run in headless chromium (bench/web/frames.html), and natively
// (bench_screen_frames of the native benchmark build). Both draw in software; the figures are medians
// of five repetitions of 20 frames each.
//   bench/web/run.sh [web-build-folder] [native-benchmark-build-folder]

import { execFileSync } from "node:child_process";
import path from "node:path";

import { closeBrowser, launchBrowser } from "../../tests/web/lib/browser.mjs";
import { startContentServer } from "../../tests/web/lib/server.mjs";

const sizes = ["480x800", "1080x2160"];
const screens = ["Splash", "Menu", "GameScreen", "TileInFlight", "HintDialog", "StoreDialog", "ShareDialog",
                 "RateUsDialog", "Downloader", "LevelComplete", "Floor"];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Each size in a page of its own, as the native benchmark plays each in a process of its own.
async function wasmFrames(url) {
    const measured = {};
    for (const size of sizes) {
        const browser = await launchBrowser();
        try {
            const page = await browser.browser.newPage();
            const line = new Promise((resolve, reject) => {
                page.on("console", (message) => {
                    const found = /^screen frames (\S+) (\{.*\})$/.exec(message.text());
                    if (found) resolve(JSON.parse(found[2]));
                });
                page.on("pageerror", reject);
            });
            await page.goto(`${url}/play/frames.html?size=${size}`, { waitUntil: "domcontentloaded" });
            measured[size] = await Promise.race([line, new Promise((_, reject) =>
                setTimeout(() => reject(new Error(`no frames measured at ${size} in 10 minutes`)), 600000))]);
        } finally {
            await closeBrowser(browser);
        }
    }
    return measured;
}

function nativeFrames(program) {
    const json = JSON.parse(execFileSync(program, ["--benchmark_format=json", "--benchmark_repetitions=5"],
                                         { maxBuffer: 1 << 24 }).toString());
    const measured = {};
    for (const run of json.benchmarks.filter((each) => each.run_type === "iteration")) {
        const found = /^frameOf\/(\w+)_(\d+x\d+)\//.exec(run.name);
        if (!found) continue;
        const [, screen, size] = found;
        ((measured[size] ||= {})[screen] ||= []).push(run.real_time / 1000); // reported in ms
    }
    return measured;
}

const folder = process.env.LEXIVIEW_BENCH_PAGE;
const program = path.join(process.env.LEXIVIEW_NATIVE_BENCH, "bench_screen_frames");
const server = await startContentServer(folder);
let wasm;
try {
    wasm = await wasmFrames(server.url);
} finally {
    await server.stop();
}
const native = nativeFrames(program);

const ms = (seconds) => (seconds * 1000).toFixed(2).padStart(7);
console.log("a frame of each screen, wasm in chromium vs native, median of 5 x 20 frames (goal <= 1.5 x):");
for (const size of sizes) {
    console.log(`  ${size.padEnd(10)} ${"wasm ms".padStart(9)} ${"native ms".padStart(10)}  ratio`);
    for (const screen of screens) {
        const ours = median(wasm[size][screen]), theirs = median(native[size][screen]);
        console.log(`    ${screen.padEnd(14)} ${ms(ours)}  ${ms(theirs)}     ${(ours / theirs).toFixed(2)}`);
    }
}
