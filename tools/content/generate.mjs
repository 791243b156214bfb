// Builds the levels of every language: the words files and the pictures, shipped and served.
//
//   node generate.mjs            writes Resources/<lang>/ and content/
//   node generate.mjs --review   prints every level (word, pool, English picture names), writes nothing
//
// Levels come from data/groups.txt (hand-made, in order of difficulty) followed by levels found in the
// CLDR keywords; data/dropped-<lang>.txt lists found words that were weak on review.

import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadCatalogue, loadKeywords } from './lib/emoji.mjs';
import { handGroupsFor, readGroups } from './lib/groups.mjs';
import { LANGUAGES } from './lib/languages.mjs';
import { gameWord, lettersField } from './lib/letters.mjs';
import { buildLevels, indexWords } from './lib/levels.mjs';
import { renderAll } from './lib/pictures.mjs';
import { letterWeights, makePool, wordsByLength } from './lib/pool.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repository = join(here, '..', '..');
const dataFolder = join(here, 'data');
const cacheFolder = join(here, '.cache', 'pictures');

function readWordList(path, lang) {
    if (!existsSync(path)) return new Set();
    return new Set(
        readFileSync(path, 'utf8')
            .split('\n')
            .map((line) => line.trim())
            .filter((line) => line && !line.startsWith('#'))
            .map((line) => gameWord(line, lang) ?? line),
    );
}

/** The levels of one language, each with its word, its pool and its four emoji. */
function languageLevels(language, catalogue, catalogueByLabel, groupRows) {
    const lang = language.code;
    const keywords = loadKeywords(catalogue, language.locales);
    const { index, dictionary } = indexWords(catalogue, keywords, lang);
    const groupsFile = join(dataFolder, 'groups.txt');
    const handGroups = handGroupsFor(groupRows, lang, catalogueByLabel, groupsFile).map((group) => {
        const word = gameWord(group.keyword, lang);
        if (!word) throw new Error(`${groupsFile}:${group.line}: "${group.keyword}" breaks the ${lang} letter rules`);
        return { word, pictures: group.pictures };
    });
    const dropped = readWordList(join(dataFolder, `dropped-${lang}.txt`), lang);
    const levels = buildLevels({ index, handGroups, dropped });

    const words = new Set([...dictionary, ...levels.map((level) => level.word)]);
    const poolContext = { lang, weights: letterWeights(words, lang), byLength: wordsByLength(words) };
    return levels.map((level) => ({ ...level, pool: makePool(level.word, poolContext) }));
}

// The picture open from the start is the row's third name (the board's top-left container), so the
// most telling picture, which comes first in a level, is written third.
const FILE_ORDER = [1, 2, 0, 3];

function pictureName(emoji, language) {
    return emoji.icon + language.extension;
}

function wordsFileText(levels, language) {
    return levels
        .map((level) => {
            const names = FILE_ORDER.map((position) => pictureName(level.pictures[position], language));
            return [level.word, lettersField(level.word, level.pool, language.code), ...names].join(' ') + '\n';
        })
        .join('');
}

/** Makes `folder` hold exactly the given pictures (other JPEGs in it are removed). */
function fillPictureFolder(folder, levels, picturePaths) {
    mkdirSync(folder, { recursive: true });
    const wanted = new Set(levels.flatMap((level) => level.pictures.map((emoji) => emoji.icon)));
    for (const file of readdirSync(folder)) {
        if (file.endsWith('.jpg') && !wanted.has(file.slice(0, -'.jpg'.length))) rmSync(join(folder, file));
    }
    for (const icon of wanted) copyFileSync(picturePaths.get(icon), join(folder, `${icon}.jpg`));
}

function printReview(code, levels) {
    console.log(`== ${code}: ${levels.length} levels`);
    levels.forEach((level, position) => {
        const names = level.pictures.map((emoji) => emoji.label).join(' | ');
        console.log(`${position + 1} ${level.hand ? 'hand' : 'found'} ${level.word} ${level.pool.join('')} : ${names}`);
    });
}

async function writeLanguage(language, levels, picturePaths) {
    const text = wordsFileText(levels, language);
    const served = join(repository, 'content', language.list);
    mkdirSync(dirname(served), { recursive: true });
    writeFileSync(served, text);
    const shipped = join(repository, 'Resources', language.code);
    mkdirSync(shipped, { recursive: true });
    writeFileSync(join(shipped, 'wordsUTF8.txt'), text);
    fillPictureFolder(join(repository, 'content', language.pictures), levels, picturePaths);
    fillPictureFolder(join(shipped, 'images'), levels.slice(0, language.shippedLevels), picturePaths);
}

async function main() {
    const review = process.argv.includes('--review');
    const catalogue = loadCatalogue();
    const catalogueByLabel = new Map(catalogue.map((emoji) => [emoji.label, emoji]));
    const groupRows = readGroups(join(dataFolder, 'groups.txt'));

    const levelsByCode = new Map();
    for (const language of LANGUAGES.filter((candidate) => !candidate.sameLevelsAs)) {
        levelsByCode.set(language.code, languageLevels(language, catalogue, catalogueByLabel, groupRows));
    }
    for (const language of LANGUAGES.filter((candidate) => candidate.sameLevelsAs)) {
        levelsByCode.set(language.code, levelsByCode.get(language.sameLevelsAs));
    }
    if (review) {
        for (const [code, levels] of levelsByCode) if (code !== 'us') printReview(code, levels);
        return;
    }

    const icons = new Set([...levelsByCode.values()].flat().flatMap((level) => level.pictures.map((e) => e.icon)));
    const picturePaths = await renderAll(icons, cacheFolder);
    for (const language of LANGUAGES) {
        const levels = levelsByCode.get(language.code);
        await writeLanguage(language, levels, picturePaths);
        console.log(`${language.code}: ${levels.length} levels`);
    }
}

await main();
