// Draws a contact sheet of a language's levels: four pictures and the word per level, for review.
//
//   node contact-sheet.mjs <lang> <out.png> [first level, default 1] [count, default 24]

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { languageByCode } from './lib/languages.mjs';

const FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf';
const THUMBNAIL = 110;
const here = dirname(fileURLToPath(import.meta.url));
const content = join(here, '..', '..', 'content');

function main() {
    const [code, out, first = '1', count = '24'] = process.argv.slice(2);
    if (!code || !out) {
        console.error('usage: node contact-sheet.mjs <lang> <out.png> [first] [count]');
        process.exit(2);
    }
    const language = languageByCode(code);
    const rows = readFileSync(join(content, language.list), 'utf8').split('\n').filter(Boolean);
    const chosen = rows.slice(Number(first) - 1, Number(first) - 1 + Number(count));
    const scratch = mkdtempSync(join(tmpdir(), 'contact-'));
    try {
        const tiles = chosen.map((row, offset) => {
            const [word, , ...names] = row.split(' ');
            // The picture open from the start (third name) first, as the player meets it.
            const pictures = [names[2], names[0], names[1], names[3]].map((name) =>
                join(content, language.pictures, name.endsWith('.jpg') ? name : `${name}.jpg`),
            );
            const tile = join(scratch, `${String(offset).padStart(3, '0')}.png`);
            execFileSync('montage', [
                ...pictures, '-tile', '4x1', '-geometry', `${THUMBNAIL}x${THUMBNAIL}+2+2`,
                '-font', FONT, '-pointsize', '22', '-title', `${Number(first) + offset}. ${word}`, tile,
            ]);
            return tile;
        });
        execFileSync('montage', [...tiles, '-tile', '3x', '-geometry', '+8+8', '-background', '#eeeeee', out]);
    } finally {
        rmSync(scratch, { recursive: true, force: true });
    }
}

main();
