// The picture folders of every language, as its committed word list names them: the served folder
// holds the pictures of every level, the shipped folder those of the levels that ship with the game.

import { copyFileSync, linkSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { LANGUAGES } from './languages.mjs';

// Picture names are the emoji's file names; anything else in a list is a mistake that stops the run.
const ICON_NAME = /^[a-z0-9]+(?:-[a-z0-9]+)*$/;

/** The icons of each row of a words-file text, in row order. */
export function iconsOfRows(text, language, source) {
    return text
        .split('\n')
        .filter(Boolean)
        .map((line, row) => {
            const names = line.split(' ').slice(2);
            return names.map((name) => {
                const icon = language.extension && name.endsWith(language.extension)
                    ? name.slice(0, -language.extension.length)
                    : name;
                if (!ICON_NAME.test(icon)) throw new Error(`${source}:${row + 1}: "${name}" is no picture name`);
                return icon;
            });
        });
}

/**
 * Every picture folder, relative to the repository, with the icons it holds:
 * [{ folder, icons: Set }], read from the served lists under `repository`.
 */
export function pictureFolders(repository) {
    return LANGUAGES.flatMap((language) => {
        const source = join(repository, 'content', language.list);
        const rows = iconsOfRows(readFileSync(source, 'utf8'), language, source);
        return [
            { folder: join('content', language.pictures), icons: new Set(rows.flat()) },
            { folder: join('Resources', language.code, 'images'), icons: new Set(rows.slice(0, language.shippedLevels).flat()) },
        ];
    });
}

/** Fills the folders under `root` from the rendered pictures, linked where the file system allows. */
export function layOutFolders(folders, picturePaths, root) {
    for (const { folder, icons } of folders) {
        mkdirSync(join(root, folder), { recursive: true });
        for (const icon of icons) {
            const target = join(root, folder, `${icon}.jpg`);
            try {
                linkSync(picturePaths.get(icon), target);
            } catch {
                copyFileSync(picturePaths.get(icon), target);
            }
        }
    }
}
