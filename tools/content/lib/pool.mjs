// The fourteen pool letters of a level: the word's own letters first, then fair filler letters.
//
// Fillers are letters the word does not hold, each at most once, drawn with the language's letter
// frequencies, so the pool neither gives the word away nor looks random. Draws that would let another
// word of the same length be spelled from the pool are tried again.

import { POOL_LETTERS, fillerAlphabet, splitLetters } from './letters.mjs';
import { hashSeed, pickWeighted, seededRandom } from './random.mjs';

const DRAW_ATTEMPTS = 60;

/** Letter frequencies of the filler alphabet over a list of words (each letter at least once). */
export function letterWeights(words, lang) {
    const weights = new Map(fillerAlphabet(lang).map((letter) => [letter, 1]));
    for (const word of words) {
        for (const letter of splitLetters(word)) {
            if (weights.has(letter)) weights.set(letter, weights.get(letter) + 1);
        }
    }
    return weights;
}

function countLetters(letters) {
    const counts = new Map();
    for (const letter of letters) counts.set(letter, (counts.get(letter) ?? 0) + 1);
    return counts;
}

function canSpell(poolCounts, word) {
    const needed = countLetters(splitLetters(word));
    for (const [letter, count] of needed) if ((poolCounts.get(letter) ?? 0) < count) return false;
    return true;
}

/** Other words of the answer's length that the pool spells. */
export function secondWords(pool, word, wordsByLength) {
    const poolCounts = countLetters(pool);
    const sameLength = wordsByLength.get(splitLetters(word).length) ?? [];
    return sameLength.filter((other) => other !== word && canSpell(poolCounts, other));
}

/** Groups a dictionary by letter count, for `makePool`. */
export function wordsByLength(dictionary) {
    const byLength = new Map();
    for (const word of dictionary) {
        const length = splitLetters(word).length;
        if (!byLength.has(length)) byLength.set(length, []);
        byLength.get(length).push(word);
    }
    return byLength;
}

function drawFillers(wordLetters, weights, random) {
    const available = new Map([...weights].filter(([letter]) => !wordLetters.includes(letter)));
    const fillers = [];
    while (fillers.length < POOL_LETTERS - wordLetters.length) {
        const letter = pickWeighted(available, random);
        available.delete(letter);
        fillers.push(letter);
    }
    return fillers;
}

/**
 * The pool of one level, as an array of 14 letters. The same word always gets the same pool.
 * context: { lang, weights (from letterWeights), byLength (from wordsByLength) }.
 */
export function makePool(word, { lang, weights, byLength }) {
    const wordLetters = splitLetters(word);
    const random = seededRandom(hashSeed(`${lang}:${word}`));
    let best = null;
    for (let attempt = 0; attempt < DRAW_ATTEMPTS; attempt++) {
        const pool = [...wordLetters, ...drawFillers(wordLetters, weights, random)];
        const clashes = secondWords(pool, word, byLength).length;
        if (!best || clashes < best.clashes) best = { pool, clashes };
        if (clashes === 0) break;
    }
    return best.pool;
}
