// The seven language codes of the game and where their content comes from and goes.

/**
 * code: the game's language code; locales: the CLDR locale chain, most specific first;
 * list: the served words-list path under content/; pictures: the served picture folder under content/;
 * shippedLevels: the levels whose pictures ship with the game; extension: what picture names carry.
 * "us" and "en" fetch one list, so they share their levels (their pictures live in two folders).
 */
export const LANGUAGES = [
    { code: 'ru', locales: ['ru'], list: 'images/images_rus.txt', pictures: 'images', shippedLevels: 36 },
    { code: 'en', locales: ['en-GB', 'en-001', 'en'], list: 'images_en/images_en.txt', pictures: 'images_en' },
    { code: 'us', sameLevelsAs: 'en', list: 'images_en/images_en.txt', pictures: 'images_us' },
    { code: 'au', locales: ['en-AU', 'en-001', 'en'], list: 'images_au/images_au.txt', pictures: 'images_au' },
    { code: 'fr', locales: ['fr'], list: 'images_fr/images_fr.txt', pictures: 'images_fr' },
    { code: 'it', locales: ['it'], list: 'images_it/images_it.txt', pictures: 'images_it', extension: '' },
    { code: 'de', locales: ['de'], list: 'images_de/images_de.txt', pictures: 'images_de' },
].map((language) => ({ shippedLevels: 6, extension: '.jpg', ...language }));

export function languageByCode(code) {
    const language = LANGUAGES.find((candidate) => candidate.code === code);
    if (!language) throw new Error(`unknown language code ${code}`);
    return language;
}
