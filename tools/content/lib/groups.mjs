// Reads the hand-made levels of data/groups.txt.

import { readFileSync } from 'node:fs';

const COLUMNS = ['en', 'au', 'ru', 'fr', 'it', 'de'];

/** Parses the table into rows { words: { lang: keyword }, pictures: [English emoji name] }. */
export function parseGroups(text, source) {
    const rows = [];
    text.split('\n').forEach((line, lineIndex) => {
        if (!line.trim() || line.startsWith('#')) return;
        const fields = line.split('|').map((field) => field.trim());
        const pictures = (fields.pop() ?? '').split(';').map((name) => name.trim());
        if (fields.length !== COLUMNS.length || pictures.length !== 4) {
            throw new Error(`${source}:${lineIndex + 1}: expected six words and four pictures`);
        }
        const words = {};
        COLUMNS.forEach((lang, column) => {
            const word = fields[column] === '=' ? fields[0] : fields[column];
            if (word !== '-') words[lang] = word;
        });
        rows.push({ words, pictures, line: lineIndex + 1 });
    });
    return rows;
}

/**
 * The hand-made levels of one language: [{ keyword, pictures: [catalogue entry] }].
 * An unknown picture name is a mistake in the table and stops the run.
 */
export function handGroupsFor(rows, lang, catalogueByLabel, source) {
    return rows
        .filter((row) => row.words[lang])
        .map((row) => ({
            keyword: row.words[lang],
            line: row.line,
            pictures: row.pictures.map((name) => {
                const emoji = catalogueByLabel.get(name);
                if (!emoji) throw new Error(`${source}:${row.line}: no emoji named "${name}"`);
                return emoji;
            }),
        }));
}

export function readGroups(path) {
    return parseGroups(readFileSync(path, 'utf8'), path);
}
