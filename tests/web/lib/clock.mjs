// The game's clock in the test page (platform/testing/FrameEntries.cpp): read, held, and moved by the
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

// The moment a frame comparison looks at, as the desktop's frames take it (tests/e2e/frames/): the clock
// held once the screen shows; `settleFrames`, so every entering timeline has ended; the timelines
// started again; `phaseFrames` more.
export const kMoment = { settleFrames: 180, phaseFrames: 30 };

export async function holdAtMoment(page, { settleFrames, phaseFrames } = kMoment) {
    await holdClock(page, true);
    await runFrames(page, settleFrames);
    await restartTimelines(page);
    await runFramesShown(page, phaseFrames);
}

// The seconds every letter pool shuffle is seeded from in a frame comparison, in place of the wall clock.
export const kShuffleSeconds = 1700000000;
export const fixShuffle = (page, seconds = kShuffleSeconds) =>
    page.evaluate((at) => Module._lexiview_test_fixShuffle(at), seconds);
