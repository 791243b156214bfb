// Letter rules of the words file, as the game's reader applies them.
//
// A letter is one byte A..Z, or two bytes: Cyrillic for "ru", a Latin letter led by 0xC3 for "de" and
// "fr". The reader upper-cases byte by byte (not like String.toUpperCase, which turns ß into SS), so
// the words we write are upper-cased here with the same byte arithmetic.

const CYRILLIC_CAPITALS = /^[\u0410-\u042F]+$/u; // А..Я, no Ё
const LATIN_CAPITALS = /^[A-Z]+$/;
// A..Z, or the 0xC3-led capitals À..Þ and ß (× is no letter).
const LATIN_C3_CAPITALS = /^(?:[A-Z\u00C0-\u00D6\u00D8-\u00DF])+$/u;

export const MAX_WORD_LETTERS = 8;
export const POOL_LETTERS = 14;

/** The reader's Russian upper-casing on UTF-8 bytes: d1 xx -> d0 xx+0x20, d0 b0.. -> d0 90... */
function upperCyrillicBytes(bytes) {
    for (let i = 0; i + 1 < bytes.length; i += 2) {
        if (bytes[i] === 0xd1) {
            bytes[i] = 0xd0;
            bytes[i + 1] = (bytes[i + 1] + 0x20) & 0xff;
        } else if (bytes[i] === 0xd0 && bytes[i + 1] >= 0xb0) {
            bytes[i + 1] -= 0x20;
        }
    }
    return bytes;
}

/** The reader's Latin upper-casing on UTF-8 bytes: c3 a0.. -> c3 80.., any byte above 'Z' -0x20. */
function upperLatinBytes(bytes) {
    for (let i = 0; i < bytes.length; i++) {
        if (bytes[i] === 0xc3) {
            i++;
            if (i < bytes.length && bytes[i] >= 0xa0) bytes[i] -= 0x20;
        } else if (bytes[i] > 0x5a) {
            bytes[i] -= 0x20;
        }
    }
    return bytes;
}

/** Upper-cases a word the way the game reads it for the language. */
export function readerUpperCase(text, lang) {
    const bytes = Buffer.from(text, 'utf8');
    const upper = lang === 'ru' ? upperCyrillicBytes(bytes) : upperLatinBytes(bytes);
    return upper.toString('utf8');
}

/**
 * Turns a keyword into the word the game shows, or null when it breaks the language's letter rules.
 * Russian ё is written е, as Russian print usually does: the pool can never hold Ё.
 */
export function gameWord(keyword, lang) {
    let lower = keyword.normalize('NFC').toLowerCase();
    if (lang === 'ru') lower = lower.replaceAll('ё', 'е');
    // ÿ would come out of the reader as ß.
    if (lower.includes('ÿ')) return null;
    const upper = readerUpperCase(lower, lang);
    const pattern =
        lang === 'ru' ? CYRILLIC_CAPITALS : lang === 'de' || lang === 'fr' ? LATIN_C3_CAPITALS : LATIN_CAPITALS;
    if (!pattern.test(upper)) return null;
    const count = [...upper].length;
    return count >= 1 && count <= MAX_WORD_LETTERS ? upper : null;
}

/** The word's letters, one string per letter (every allowed letter is one code point). */
export function splitLetters(word) {
    return [...word];
}

/** The alphabet filler letters are drawn from. */
export function fillerAlphabet(lang) {
    if (lang === 'ru') return [...'АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ'];
    const latin = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ'];
    if (lang === 'de') return [...latin, 'Ä', 'Ö', 'Ü'];
    if (lang === 'fr') return [...latin, 'É', 'È'];
    return latin;
}

/** The letters field of a row: "ru" lists only the extra letters, every other language the whole pool. */
export function lettersField(word, pool, lang) {
    const extra = pool.slice(splitLetters(word).length);
    return lang === 'ru' ? extra.join('') : pool.join('');
}
