// Builds the levels of every language: the words files, shipped and served, and their pictures.
//
//   node generate.mjs            writes the word lists in Resources/<lang>/ and content/
//   node generate.mjs --review   prints every level (word, pool, English picture names), writes nothing
//   node generate.mjs --pictures-only OUT --renders DIR
//                                renders the pictures the committed word lists name into DIR (once per
//                                picture) and lays out their folders under OUT as in the repository
//
// The pictures are generated output, never committed: scripts/content-pictures.sh runs the pictures-only
// mode and keeps its results outside the clone.
//
// Levels come from data/groups.txt (hand-made, in order of difficulty) followed by levels found in the
// CLDR keywords; data/dropped-<lang>.txt lists found words that were weak on review.

import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadCatalogue, loadKeywords } from './lib/emoji.mjs';
import { handGroupsFor, readGroups } from './lib/groups.mjs';
import { LANGUAGES } from './lib/languages.mjs';
import { gameWord, lettersField } from './lib/letters.mjs';
import { buildLevels, indexWords } from './lib/levels.mjs';
import { layOutFolders, pictureFolders } from './lib/pictureFolders.mjs';
import { renderAll } from './lib/pictures.mjs';
import { letterWeights, makePool, wordsByLength } from './lib/pool.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repository = join(here, '..', '..');
const dataFolder = join(here, 'data');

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
        return { word, pictures: group.pictures, where: `${groupsFile}:${group.line}` };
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

function printReview(code, levels) {
    console.log(`== ${code}: ${levels.length} levels`);
    levels.forEach((level, position) => {
        const names = level.pictures.map((emoji) => emoji.label).join(' | ');
        console.log(`${position + 1} ${level.hand ? 'hand' : 'found'} ${level.word} ${level.pool.join('')} : ${names}`);
    });
}

function writeLanguage(language, levels) {
    const text = wordsFileText(levels, language);
    const served = join(repository, 'content', language.list);
    mkdirSync(dirname(served), { recursive: true });
    writeFileSync(served, text);
    const shipped = join(repository, 'Resources', language.code);
    mkdirSync(shipped, { recursive: true });
    writeFileSync(join(shipped, 'wordsUTF8.txt'), text);
}

function optionValue(name) {
    const at = process.argv.indexOf(name);
    const value = at < 0 ? undefined : process.argv[at + 1];
    if (!value) throw new Error(`${name} needs a folder`);
    return value;
}

async function makePictures() {
    const out = optionValue('--pictures-only');
    const renders = optionValue('--renders');
    const folders = pictureFolders(repository);
    const icons = new Set(folders.flatMap((entry) => [...entry.icons]));
    const picturePaths = await renderAll(icons, renders);
    layOutFolders(folders, picturePaths, out);
    console.log(`${icons.size} pictures in ${folders.length} folders`);
}

async function main() {
    if (process.argv.includes('--pictures-only')) return makePictures();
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

    for (const language of LANGUAGES) {
        const levels = levelsByCode.get(language.code);
        writeLanguage(language, levels);
        console.log(`${language.code}: ${levels.length} levels`);
    }
}

await main();
