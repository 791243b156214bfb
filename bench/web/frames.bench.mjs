// A frame of each screen in the browser against the native build's frame of the same screen (goal: at
// most 1.5 times), at 480 x 800 and 1080 x 2160: the same measurement (bench/support/ScreenFrames.h),
// compiled to wasm and run in headless chromium (bench/web/frames.html), and natively
// (bench_screen_frames of the native benchmark build). Every build of the page's code draws in
// software: the plain one, the one with wasm SIMD (which chromium runs), and the threads one (SIMD, its
// bands painted on worker threads, as a cross-origin isolated page runs it). The SIMD one also draws
// through WebGL with the device renderer, each frame timed until one of its pixels is read back, so the
// GL's work is in it. Chromium here has WebGL only through SwiftShader, GL in software on the
// processor: its figures are an upper bound of a phone's graphics chip. The native build paints with
// its band threads, and once more on its main thread alone, as the plain and SIMD builds do. The
// figures are medians of five repetitions of 20 frames each.
//   bench/web/run.sh [web-build-folder] [native-benchmark-build-folder]

import { execFileSync } from "node:child_process";
import path from "node:path";

import { closeBrowser, launchBrowser } from "../../tests/web/lib/browser.mjs";
import { startContentServer } from "../../tests/web/lib/server.mjs";

const sizes = ["480x800", "1080x2160"];
const screens = ["Splash", "Menu", "GameScreen", "TileInFlight", "HintDialog", "StoreDialog", "ShareDialog",
                 "RateUsDialog", "Downloader", "LevelComplete", "Floor"];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Each size and drawing in a page of its own, as the native benchmark plays each size in a process of
// its own.
async function wasmFrames(url, drawing) {
    const measured = {};
    for (const size of sizes) {
        const browser = await launchBrowser();
        let timer;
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
            measured[size] = await Promise.race([line, new Promise((_, reject) => { timer = setTimeout(
                () => reject(new Error(`no ${drawing} frames measured at ${size} in 10 minutes`)), 600000); })]);
        } finally {
            clearTimeout(timer); // a timer left running holds node for its ten minutes
            await closeBrowser(browser);
        }
    }
    return measured;
}

function nativeFrames(program, bandThreads) {
    const env = { ...process.env };
    if (bandThreads !== undefined) env.LEXIVIEW_BAND_THREADS = String(bandThreads);
    const json = JSON.parse(execFileSync(program, ["--benchmark_format=json", "--benchmark_repetitions=5"],
                                         { maxBuffer: 1 << 24, env }).toString());
    const measured = {};
    for (const run of json.benchmarks.filter((each) => each.run_type === "iteration")) {
        const found = /^frameOf\/(\w+)_(\d+x\d+)\//.exec(run.name);
        if (!found) continue;
        const [, screen, size] = found;
        ((measured[size] ||= {})[screen] ||= []).push(run.real_time / 1000); // reported in ms
    }
    return measured;
}

// Each page folder is served on its own: the plain build's, the SIMD build's and the threads build's.
async function framesOfPage(folder, drawings) {
    const server = await startContentServer(folder);
    try {
        const measured = {};
        for (const drawing of drawings) measured[drawing] = await wasmFrames(server.url, drawing);
        return measured;
    } finally {
        await server.stop();
    }
}

const program = path.join(process.env.LEXIVIEW_NATIVE_BENCH, "bench_screen_frames");
const plain = await framesOfPage(process.env.LEXIVIEW_BENCH_PAGE, ["software"]);
const simd = await framesOfPage(process.env.LEXIVIEW_BENCH_SIMD_PAGE, ["software", "webgl"]);
const threads = await framesOfPage(process.env.LEXIVIEW_BENCH_THREADS_PAGE, ["software"]);
const columns = [
    { name: "native", measured: nativeFrames(program) },
    { name: "native 1t", measured: nativeFrames(program, 0) },
    { name: "plain sw", measured: plain.software },
    { name: "simd sw", measured: simd.software },
    { name: "thr sw", measured: threads.software },
    { name: "simd gl", measured: simd.webgl },
];
const ratios = [{ over: "thr sw", under: "native", name: "thr/nat" }, { over: "simd sw", under: "native 1t", name: "simd/nat1t" },
                { over: "plain sw", under: "native 1t", name: "plain/nat1t" }, { over: "simd gl", under: "native", name: "gl/nat" }];

const cell = (text) => String(text).padStart(12);
console.log("a frame of each screen, wasm in chromium vs native, ms, median of 5 x 20 frames (goal <= 1.5 x);");
console.log("  native: the native build with its band threads; native 1t: on its main thread alone, as the");
console.log("  plain and SIMD builds paint. plain / simd / thr: the page's builds without wasm SIMD, with it, and");
console.log("  with SIMD and band threads, drawn in software (sw) or through WebGL (gl), each WebGL frame timed");
console.log("  until one pixel is read back. WebGL here is SwiftShader (GL in software on the processor): an");
console.log("  upper bound of a phone's graphics chip. Each build against the native build as it paints.");
for (const size of sizes) {
    console.log(`  ${size.padEnd(14)}${columns.map(({ name }) => cell(name)).join("")}`
                + ratios.map(({ name }) => cell(name)).join(""));
    for (const screen of screens) {
        const ms = Object.fromEntries(columns.map(({ name, measured }) => [name, median(measured[size][screen]) * 1000]));
        console.log(`    ${screen.padEnd(12)}${columns.map(({ name }) => cell(ms[name].toFixed(2))).join("")}`
                    + ratios.map(({ over, under }) => cell((ms[over] / ms[under]).toFixed(2))).join(""));
    }
}
