// A small seeded generator, so that every run of the generator writes the same files.

/** FNV-1a hash of a string, as a 32-bit unsigned seed. */
export function hashSeed(text) {
    let hash = 0x811c9dc5;
    for (const byte of Buffer.from(text, 'utf8')) {
        hash ^= byte;
        hash = Math.imul(hash, 0x01000193) >>> 0;
    }
    return hash;
}

/** mulberry32: returns a function giving numbers in [0, 1). */
export function seededRandom(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

/** Picks one entry of `weights` (a Map of item -> weight > 0) with chances by weight. */
export function pickWeighted(weights, random) {
    let total = 0;
    for (const weight of weights.values()) total += weight;
    let point = random() * total;
    for (const [item, weight] of weights) {
        point -= weight;
        if (point < 0) return item;
    }
    return [...weights.keys()].at(-1);
}
