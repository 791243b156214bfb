// The game's clock in the test page (platform/testing/ClockEntries.cpp): read, held, and moved by the
// test alone, so that a frame shows the same moment of the game in every run.

export const gameClock = (page) => page.evaluate(() => Module._lexiview_test_gameClock());

export const holdClock = (page, held) => page.evaluate((hold) => Module._lexiview_test_holdClock(hold ? 1 : 0), held);

export const restartTimelines = (page) => page.evaluate(() => Module._lexiview_test_restartTimelines());

// Runs `count` frames of game time at once, as a browser calling the page's frames would run them.
export const runFrames = (page, count) => page.evaluate((frames) => Module._lexiview_test_runFrames(frames), count);

// The same, and waits until the page has shown the last of them (at its next frame).
export async function runFramesShown(page, count) {
    const shown = await page.evaluate(() => Module.lexiviewHost.framesShown);
    await runFrames(page, count);
    await page.waitForFunction((before) => Module.lexiviewHost.framesShown > before, { timeout: 20000 }, shown);
}
