// The page to publish is the game without its test entries, and it plays: the browser tests drive a
// test page built of the same objects with those entries added.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { closeBrowser, launchBrowser, openGame } from "./lib/browser.mjs";
import { startContentServer } from "./lib/server.mjs";

const pages = [
    { name: "the page to publish", folder: process.env.LEXIVIEW_WEB_SHIPPED_PAGE, testEntries: false },
    { name: "the test page", folder: process.env.LEXIVIEW_WEB_PAGE, testEntries: true },
];

// The entries the page's script hands on from the wasm module (whose own export names are minified).
function exportedNames(folder) {
    const script = fs.readFileSync(path.join(folder, "lexiview.js"), "utf8");
    return [...new Set([...script.matchAll(/Module\["_(\w+)"\]/g)].map((found) => found[1]))];
}

// The game's own among them; the threads build adds emscripten's for starting its threads.
const gameEntries = (names) => names.filter((name) => name === "main" || name.startsWith("lexiview_")).sort();

for (const { name, folder, testEntries } of pages) {
    test(`${name} ${testEntries ? "has" : "has no"} test entries beside the game's own, in every build`, () => {
        const names = exportedNames(folder);
        for (const code of ["simd", "threads"])
            assert.deepEqual(gameEntries(exportedNames(path.join(folder, code))), gameEntries(names), code);
        for (const entry of ["main", "lexiview_touch_began", "lexiview_back_key", "lexiview_pause"])
            assert.ok(names.includes(entry), `${entry} is exported`);
        assert.equal(names.some((entry) => entry.startsWith("lexiview_test_")), testEntries, names.join(" "));
    });
}

test("the page to publish opens and draws the game", async () => {
    const server = await startContentServer(process.env.LEXIVIEW_WEB_SHIPPED_PAGE);
    const browser = await launchBrowser();
    try {
        const { page, log } = await openGame(browser.browser, undefined, server.url);
        assert.equal(await page.evaluate(() => typeof Module._lexiview_test_describeScene), "undefined");
        // The splash gives way to the menu: more frames come, not only the first.
        await page.waitForFunction(() => Module.lexiviewHost.framesShown > 30, { timeout: 30000 });
        assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
    } finally {
        await closeBrowser(browser);
        await server.stop();
    }
});
