// Finds levels: a word and four emoji that all suggest it.
//
// A candidate word is a one-word CLDR keyword (or spoken name) that several emoji share. Its four
// pictures are picked so that they look different (no two of one figure: "cat" and "cat face", "man
// running" and "woman running"), preferring the pictures the word names, within the picture rules of
// the ledger. Hand-made groups come first and are taken as they are; one that breaks the picture rules
// stops the run.

import { PictureLedger } from './ledger.mjs';
import { gameWord } from './letters.mjs';

export const PICTURES_PER_LEVEL = 4;

// Tokens of English names that say nothing about the figure.
const NAME_FILLER = new Set(
    'a an and of the with in on at to for face button man woman person men women people symbol sign mark'.split(' '),
);
// The yellow faces and hands look alike within one emojibase subgroup.
const LOOK_ALIKE_GROUPS = new Set([0, 1]);

function figureTokens(emoji) {
    return new Set(
        emoji.label
            .toLowerCase()
            .split(/[^a-z]+/)
            .filter((token) => token.length > 1 && !NAME_FILLER.has(token)),
    );
}

/** Two pictures that a player would see as one figure twice. */
export function lookAlike(a, b) {
    if (a.group === b.group && a.subgroup === b.subgroup && LOOK_ALIKE_GROUPS.has(a.group)) return true;
    for (const token of a.tokens) if (b.tokens.has(token)) return true;
    return false;
}

/** How strongly an emoji says the word: 2 = its name is the word, 1 = its name holds it, 0 = keyword. */
function strength(word, nameWords) {
    if (nameWords.length === 1 && nameWords[0] === word) return 2;
    return nameWords.includes(word) ? 1 : 0;
}

/**
 * Indexes the catalogue by game word for one language.
 * Returns Map word -> [{ emoji, strength }] and the set of all game words (a small dictionary).
 */
export function indexWords(catalogue, keywords, lang) {
    const index = new Map();
    const dictionary = new Set();
    for (const emoji of catalogue) {
        const entry = keywords.get(emoji.emoji);
        if (!entry) continue;
        emoji.tokens ??= figureTokens(emoji);
        const nameWords = entry.name.split(/\s+/).map((part) => gameWord(part, lang));
        const words = new Set(
            [entry.name, ...entry.keywords]
                .filter((keyword) => !/\s/.test(keyword))
                .map((keyword) => gameWord(keyword, lang))
                .concat(nameWords)
                .filter(Boolean),
        );
        for (const word of words) {
            dictionary.add(word);
            if (!index.has(word)) index.set(word, []);
            index.get(word).push({ emoji, strength: strength(word, nameWords) });
        }
    }
    return { index, dictionary };
}

/** Picks four different-looking pictures among the candidates, the strongest first; null if it can't. */
function pickPictures(word, candidates, ledger) {
    const ordered = [...candidates].sort((a, b) => b.strength - a.strength || a.emoji.order - b.emoji.order);
    const chosen = [];
    for (const candidate of ordered) {
        if (chosen.some((picked) => lookAlike(picked.emoji, candidate.emoji))) continue;
        if (ledger.objection(word, [...chosen, candidate].map((hit) => hit.emoji))) continue;
        chosen.push(candidate);
        if (chosen.length === PICTURES_PER_LEVEL) return chosen;
    }
    return null;
}

/** Ease of a level: pictures named by the word help most, then a short word. */
function ease(level) {
    return level.named * 10 - [...level.word].length;
}

/**
 * Builds the levels of one language.
 * options: { index, handGroups: [{ word, pictures: [emoji], where }] in order of difficulty (`where`
 * names the group's line for messages), dropped: Set of words found weak on review }. A found word must be the whole name of one of its pictures and a
 * keyword or a part of the name of the three others.
 * Returns levels [{ word, pictures: [emoji], hand }]: the hand-made ones in their order, then the
 * found ones, the easiest first.
 */
export function buildLevels({ index, handGroups, dropped }) {
    const ledger = new PictureLedger();
    const taken = new Set();
    const handLevels = handGroups.map(({ word, pictures, where }) => {
        const objection = ledger.objection(word, pictures);
        if (objection) throw new Error(`${where}: ${word} breaks the picture rules: ${objection}`);
        if (taken.has(word)) throw new Error(`${where}: ${word} is a level already`);
        ledger.add(word, pictures);
        taken.add(word);
        return { word, pictures, hand: true };
    });

    const candidates = [...index]
        .filter(([word]) => !taken.has(word) && !dropped.has(word) && !isPluralOf(word, index))
        .map(([word, hits]) => ({ word, hits, named: hits.filter((hit) => hit.strength > 0).length }))
        .filter(({ hits }) => hits.some((hit) => hit.strength === 2))
        // Words that name more pictures are surer; they pick their pictures first.
        .sort((a, b) => b.named - a.named || a.word.localeCompare(b.word));
    const foundLevels = [];
    for (const { word, hits } of candidates) {
        const chosen = pickPictures(word, hits, ledger);
        if (!chosen || chosen[0].strength < 2) continue;
        const named = chosen.filter((hit) => hit.strength > 0).length;
        const pictures = chosen.map((hit) => hit.emoji);
        ledger.add(word, pictures);
        foundLevels.push({ word, pictures, named, hand: false });
    }
    foundLevels.sort((a, b) => ease(b) - ease(a) || a.word.localeCompare(b.word));
    return [...handLevels, ...foundLevels];
}

/** "CATS" when "CAT" is a word too: the singular is the better puzzle. */
function isPluralOf(word, index) {
    return word.endsWith('S') && (index.get(word.slice(0, -1))?.length ?? 0) >= PICTURES_PER_LEVEL;
}
