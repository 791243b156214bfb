// A frame of each screen in the browser against the native build's frame of the same screen (goal: at
// most 1.5 times), at 480 x 800 and 1080 x 2160: the same measurement (bench/support/ScreenFrames.h),
// compiled to wasm and run in headless chromium (bench/web/frames.html), and natively
// (bench_screen_frames of the native benchmark build). The native build and the first wasm run draw in
// software; the second wasm run draws through WebGL with the device renderer, each frame timed until
// one of its pixels is read back, so the GL's work is in it. Chromium here has WebGL only through
// SwiftShader, GL in software on the processor: its figures are an upper bound of a phone's graphics
// chip. The figures are medians of five repetitions of 20 frames each.
//   bench/web/run.sh [web-build-folder] [native-benchmark-build-folder]

import { execFileSync } from "node:child_process";
import path from "node:path";

import { closeBrowser, launchBrowser } from "../../tests/web/lib/browser.mjs";
import { startContentServer } from "../../tests/web/lib/server.mjs";

const sizes = ["480x800", "1080x2160"];
const drawings = ["software", "webgl"];
const screens = ["Splash", "Menu", "GameScreen", "TileInFlight", "HintDialog", "StoreDialog", "ShareDialog",
                 "RateUsDialog", "Downloader", "LevelComplete", "Floor"];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Each size and drawing in a page of its own, as the native benchmark plays each size in a process of
// its own.
async function wasmFrames(url, drawing) {
    const measured = {};
    for (const size of sizes) {
        const browser = await launchBrowser();
        try {
            const page = await browser.browser.newPage();
            const line = new Promise((resolve, reject) => {
                page.on("console", (message) => {
                    const found = /^screen frames (\S+) (\S+) (\{.*\})$/.exec(message.text());
                    if (found) resolve(JSON.parse(found[3]));
                    if (/did not come up/.test(message.text())) reject(new Error(`${drawing}: ${message.text()}`));
                });
                page.on("pageerror", reject);
            });
            await page.goto(`${url}/play/frames.html?size=${size}&drawing=${drawing}`,
                            { waitUntil: "domcontentloaded" });
            measured[size] = await Promise.race([line, new Promise((_, reject) => setTimeout(
                () => reject(new Error(`no ${drawing} frames measured at ${size} in 10 minutes`)), 600000))]);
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
const wasm = {};
try {
    for (const drawing of drawings) wasm[drawing] = await wasmFrames(server.url, drawing);
} finally {
    await server.stop();
}
const nativeMeasured = nativeFrames(program);

const ms = (seconds) => (seconds * 1000).toFixed(2).padStart(10);
const ratio = (seconds, native) => (seconds / native).toFixed(2).padStart(7);
console.log("a frame of each screen, wasm in chromium vs native, median of 5 x 20 frames (goal <= 1.5 x);");
console.log("  native and wasm software draw on the processor; wasm webgl draws through WebGL, each frame timed");
console.log("  until one pixel is read back. WebGL here is SwiftShader (GL in software on the processor):");
console.log("  an upper bound of a phone's graphics chip.");
for (const size of sizes) {
    console.log(`  ${size.padEnd(14)} ${"native ms".padStart(10)} ${"wasm sw ms".padStart(10)} ${"webgl ms".padStart(10)}`
                + `  ${"sw/nat".padStart(7)} ${"gl/nat".padStart(7)}`);
    for (const screen of screens) {
        const native = median(nativeMeasured[size][screen]);
        const software = median(wasm.software[size][screen]), webgl = median(wasm.webgl[size][screen]);
        console.log(`    ${screen.padEnd(14)} ${ms(native)} ${ms(software)} ${ms(webgl)}  `
                    + `${ratio(software, native)} ${ratio(webgl, native)}`);
    }
}
