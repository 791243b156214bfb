// The art and the keywords: Noto Emoji pictures, CLDR keywords per locale, emojibase's grouping.

import { createRequire } from 'node:module';
import { getIconData, iconToSVG, iconToHTML, replaceIDs } from '@iconify/utils';

const require = createRequire(import.meta.url);
const notoIcons = require('@iconify-json/noto/icons.json');
const notoChars = require('@iconify-json/noto/chars.json');
const catalogueData = require('emojibase-data/en/data.json');

// emojibase groups: 2 is skin-tone components, 9 flags (a flag says a country, not a word).
const LEFT_OUT_GROUPS = new Set([2, 9]);

const stripVariation = (text) => text.replaceAll('\uFE0F', '');

function notoName(hexcode) {
    const code = hexcode.toLowerCase();
    return notoChars[code] ?? notoChars[code.replaceAll('-fe0f', '')] ?? null;
}

/**
 * Every emoji that has a Noto picture: { emoji, icon, label, group, subgroup, order }.
 * `label` is the English name, used for similarity and for review listings in every language.
 */
export function loadCatalogue() {
    const catalogue = [];
    for (const entry of catalogueData) {
        if (LEFT_OUT_GROUPS.has(entry.group)) continue;
        const icon = notoName(entry.hexcode);
        if (!icon) continue;
        catalogue.push({
            emoji: entry.emoji,
            icon,
            label: entry.label,
            group: entry.group,
            subgroup: entry.subgroup,
            order: entry.order,
        });
    }
    return catalogue;
}

function annotationsOf(locale) {
    const load = (path) => {
        try {
            return require(path);
        } catch {
            return null;
        }
    };
    const full = load(`cldr-annotations-full/annotations/${locale}/annotations.json`);
    const derived = load(`cldr-annotations-derived-full/annotationsDerived/${locale}/annotations.json`);
    return [full?.annotations.annotations ?? {}, derived?.annotationsDerived.annotations ?? {}];
}

/**
 * Keywords of each emoji for a CLDR locale chain (most specific first), as CLDR inherits them:
 * each of "default" and "tts" comes from the first locale in the chain that has it.
 * Returns a Map emoji -> { name, keywords } where `name` is the spoken name.
 */
export function loadKeywords(catalogue, localeChain) {
    const tables = localeChain.flatMap(annotationsOf);
    const lookup = (emoji, field) => {
        for (const table of tables) {
            const entry = table[emoji] ?? table[stripVariation(emoji)];
            if (entry?.[field]) return entry[field];
        }
        return null;
    };
    const keywords = new Map();
    for (const { emoji } of catalogue) {
        const name = lookup(emoji, 'tts')?.[0];
        if (!name) continue;
        keywords.set(emoji, { name, keywords: lookup(emoji, 'default') ?? [] });
    }
    return keywords;
}

/** A standalone SVG document of an emoji's Noto picture. */
export function emojiSvg(icon, pixels) {
    const data = getIconData(notoIcons, icon);
    if (!data) throw new Error(`no Noto picture named ${icon}`);
    const rendered = iconToSVG(data, { width: pixels, height: pixels });
    return iconToHTML(replaceIDs(rendered.body), rendered.attributes);
}
