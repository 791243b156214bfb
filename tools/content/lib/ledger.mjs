// The picture rules of one language's list: no picture in more than two levels, and no two levels
// that share two pictures (a player who has solved one would read the other from it).

export const MAX_LEVELS_PER_PICTURE = 2;
export const MAX_SHARED_PICTURES = 1;

export class PictureLedger {
    constructor() {
        this.levelsOf = new Map(); // icon -> [word]
    }

    /** Why a level with these pictures may not join the list, or null when it may. */
    objection(word, pictures) {
        const sharedWith = new Map(); // other word -> pictures shared
        for (const { icon } of pictures) {
            const levels = this.levelsOf.get(icon) ?? [];
            if (levels.length >= MAX_LEVELS_PER_PICTURE) {
                return `"${icon}" is already in ${levels.join(' and ')}`;
            }
            for (const other of levels) sharedWith.set(other, (sharedWith.get(other) ?? 0) + 1);
        }
        if (new Set(pictures.map(({ icon }) => icon)).size !== pictures.length) return 'a picture is there twice';
        for (const [other, shared] of sharedWith) {
            if (shared > MAX_SHARED_PICTURES) return `it shares ${shared} pictures with ${other}`;
        }
        return null;
    }

    add(word, pictures) {
        for (const { icon } of pictures) {
            if (!this.levelsOf.has(icon)) this.levelsOf.set(icon, []);
            this.levelsOf.get(icon).push(word);
        }
    }
}
