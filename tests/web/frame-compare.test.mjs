// The frame comparison on small drawn frames: what two builds' text and edges differ by passes, a
// fault does not. (frames.test.mjs proves it again on the game's own frames.)

import assert from "node:assert/strict";
import { test } from "node:test";

import { compareFrames, measuresFor } from "./lib/frame-compare.mjs";

const kWidth = 96, kHeight = 96;

// A grey frame with a dark bar (a letter's stroke) and a red square (a picture) drawn on it.
function frame({ barLeft = 40, barValue = 20, square = true, swap = false, edge = null } = {}) {
    const rgba = new Uint8Array(kWidth * kHeight * 4);
    const paint = (x, y, [r, g, b]) => rgba.set(swap ? [b, g, r, 255] : [r, g, b, 255], (y * kWidth + x) * 4);
    for (let y = 0; y < kHeight; ++y) {
        for (let x = 0; x < kWidth; ++x) {
            let colour = [200, 200, 200];
            if (x >= barLeft && x < barLeft + 4 && y >= 10 && y < 40) colour = [barValue, barValue, barValue];
            if (edge !== null && x === barLeft + 4 && y >= 10 && y < 40) colour = [edge, edge, edge];
            if (square && x >= 60 && x < 80 && y >= 60 && y < 80) colour = [220, 40, 30];
            paint(x, y, colour);
        }
    }
    return { width: kWidth, height: kHeight, rgba };
}

const cases = [
    { name: "the same frame", other: frame(), matches: true },
    { name: "a blend rounded a step apart", other: frame({ barValue: 22 }), matches: true },
    { name: "a faint fringe beside a stroke (hinting)", other: frame({ edge: 150 }), matches: true },
    { name: "a stroke one pixel to the right", other: frame({ barLeft: 41 }), matches: true },
    { name: "a stroke three pixels to the right", other: frame({ barLeft: 43 }), matches: false },
    { name: "the picture missing", other: frame({ square: false }), matches: false },
    { name: "red and blue swapped", other: frame({ swap: true }), matches: false },
];

for (const { name, other, matches } of cases) {
    test(`frames compared: ${name} ${matches ? "matches" : "does not match"}`, () => {
        const seen = compareFrames(frame(), other, measuresFor(480));
        assert.equal(seen.matches, matches, JSON.stringify({ unmatched: seen.unmatched, worstTile: seen.worstTile }));
    });
}

test("frames of different sizes are not compared", () => {
    assert.throws(() => compareFrames(frame(), { width: 1, height: 1, rgba: new Uint8Array(4) }), /different sizes/);
});
