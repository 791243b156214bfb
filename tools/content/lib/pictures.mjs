// Level pictures: a Noto emoji, large and centred, on a flat colour that it stands out from, as a JPEG.
//
// Rendering goes through rsvg-convert (SVG to PNG) and ImageMagick (background and JPEG). A picture is
// measured as the player gets it, on the finished JPEG; the first background that gives the contrast
// bound is kept: soft colours first, then middle and deep ones. A picture that no background makes
// visible stops the run. Each emoji is rendered once into a render folder; the language folders get
// copies, so the same picture is the same bytes everywhere.

import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, renameSync, rmSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { join } from 'node:path';
import { CONTRAST_BOUND, measureContrast } from './contrast.mjs';
import { emojiSvg } from './emoji.mjs';
import { hashSeed } from './random.mjs';

/** Picture options: 512 x 512 pictures, which a 1080-pixel-wide phone shows at about 405 pixels. */
export const PICTURE_OPTIONS = {
    size: 512, // pixels per side
    emojiSize: 376, // pixels per side of the emoji itself
    quality: 76, // JPEG quality
};

// Backgrounds in the order they are tried; each tier starts at a colour of its own per picture, so
// neighbouring pictures differ.
const BACKGROUND_TIERS = [
    ['#a8d8ea', '#f6c6c6', '#c5e8b7', '#fde2a7', '#d9c8f0', '#b8e0d2', '#f9d5e5', '#cfd8f6'],
    ['#6fa8c9', '#d98c8c', '#7fb069', '#d9a441', '#9d84c7', '#5fa89a'],
    ['#2f5d8a', '#7a3b69', '#2e6b4f', '#8a4b2a', '#45457a', '#5a6b2e'],
];

/** The backgrounds to try for one picture, in order. */
export function backgroundsFor(icon) {
    const seed = hashSeed(icon);
    return BACKGROUND_TIERS.flatMap((tier) => tier.map((_, offset) => tier[(seed + offset) % tier.length]));
}

function run(command, args, input) {
    return new Promise((resolve, reject) => {
        const child = execFile(command, args, { encoding: 'buffer', maxBuffer: 16 << 20 }, (error, stdout) =>
            error ? reject(new Error(`${command}: ${error.message}`)) : resolve(stdout),
        );
        child.stdin.end(input);
    });
}

/** Writes the JPEG to `path` and gives back its decoded pixels (packed RGB), as a player would see them. */
function composeJpeg(emojiPng, background, path, options) {
    return run(
        'convert',
        [
            '-size', `${options.size}x${options.size}`, `xc:${background}`,
            'png:-', '-gravity', 'center', '-composite',
            '-strip', '-sampling-factor', '4:2:0', '-quality', String(options.quality), '-write', `jpg:${path}`,
            // Read the written file back, so the measure sees the JPEG's own pixels.
            '+delete', `jpg:${path}`, '-depth', '8', 'rgb:-',
        ],
        emojiPng,
    );
}

async function renderPicture(icon, path, options) {
    const emojiPng = await run(
        'rsvg-convert',
        ['-w', String(options.emojiSize), '-h', String(options.emojiSize)],
        emojiSvg(icon, options.emojiSize),
    );
    const draft = `${path}.${process.pid}.draft`;
    let best = 0;
    for (const background of backgroundsFor(icon)) {
        const pixels = await composeJpeg(emojiPng, background, draft, options);
        const { contrast } = measureContrast(pixels, options.size);
        if (contrast >= CONTRAST_BOUND) {
            renameSync(draft, path);
            return;
        }
        best = Math.max(best, contrast);
    }
    rmSync(draft, { force: true });
    throw new Error(`${icon}: no background gives a contrast of ${CONTRAST_BOUND} (best ${best.toFixed(2)})`);
}

/**
 * Renders every icon not yet in the render folder, one per core at a time.
 * Returns Map icon -> rendered JPEG path.
 */
export async function renderAll(icons, renderFolder, options = PICTURE_OPTIONS) {
    mkdirSync(renderFolder, { recursive: true });
    const paths = new Map([...icons].map((icon) => [icon, join(renderFolder, `${icon}.jpg`)]));
    const queue = [...paths].filter(([, path]) => !existsSync(path));
    const worker = async () => {
        for (let next = queue.shift(); next; next = queue.shift()) await renderPicture(next[0], next[1], options);
    };
    await Promise.all(Array.from({ length: availableParallelism() }, worker));
    return paths;
}
