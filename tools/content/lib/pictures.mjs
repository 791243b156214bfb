// Level pictures: a Noto emoji, large and centred, on a soft radial gradient, as a small JPEG.
//
// Rendering goes through rsvg-convert (SVG to PNG) and ImageMagick (background and JPEG). Each emoji
// is rendered once into a cache; the language folders get copies.

import { execFile } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { emojiSvg } from './emoji.mjs';
import { hashSeed } from './random.mjs';

/** Picture options; the defaults make 300 x 300 pictures of about 10 KB. */
export const PICTURE_DEFAULTS = {
    size: 300, // pixels per side
    emojiSize: 220, // pixels per side of the emoji itself
    quality: 80, // JPEG quality
};

// Soft edge colours; the centre of every picture is near white.
const EDGE_COLOURS = ['#a8d8ea', '#f6c6c6', '#c5e8b7', '#fde2a7', '#d9c8f0', '#b8e0d2', '#f9d5e5', '#cfd8f6'];

function edgeColour(icon) {
    return EDGE_COLOURS[hashSeed(icon) % EDGE_COLOURS.length];
}

async function renderPicture(icon, path, options) {
    const svg = emojiSvg(icon, options.emojiSize);
    const png = await new Promise((resolve, reject) => {
        const child = execFile(
            'rsvg-convert',
            ['-w', String(options.emojiSize), '-h', String(options.emojiSize)],
            { encoding: 'buffer', maxBuffer: 16 << 20 },
            (error, stdout) => (error ? reject(error) : resolve(stdout)),
        );
        child.stdin.end(svg);
    });
    await new Promise((resolve, reject) => {
        const child = execFile(
            'convert',
            [
                '-size', `${options.size}x${options.size}`, `radial-gradient:#fdfdfb-${edgeColour(icon)}`,
                'png:-', '-gravity', 'center', '-composite',
                '-strip', '-sampling-factor', '4:2:0', '-quality', String(options.quality), `jpg:${path}`,
            ],
            (error) => (error ? reject(error) : resolve()),
        );
        child.stdin.end(png);
    });
}

/**
 * Renders every icon not yet in the cache folder, a few at a time.
 * Returns Map icon -> cached JPEG path.
 */
export async function renderAll(icons, cacheFolder, options = PICTURE_DEFAULTS, parallel = 8) {
    mkdirSync(cacheFolder, { recursive: true });
    const paths = new Map([...icons].map((icon) => [icon, join(cacheFolder, `${icon}.jpg`)]));
    const queue = [...paths].filter(([, path]) => !existsSync(path));
    const worker = async () => {
        for (let next = queue.shift(); next; next = queue.shift()) await renderPicture(next[0], next[1], options);
    };
    await Promise.all(Array.from({ length: parallel }, worker));
    return paths;
}
