// Two frames of the same moment compared as a player would tell them apart. Two builds rasterise text
// a little differently (font hinting), move an edge by a pixel when they scale or filter a picture, and
// round a blend differently by a step or two; none of that is a fault. A missing picture, a label
// moved by a few pixels or red and blue swapped is.
//
// A pixel is unmatched when the other frame has no pixel within `radius` of it whose every channel
// lies within `tolerance`; frames are compared both ways. They match when at most `frameShare` of the
// frame is unmatched and no tile (`tile` pixels square) is unmatched over more than `tileShare` of it.
// Hinting leaves a few unmatched pixels scattered along the edges of letters; a fault leaves a patch.

/// The measures for a frame `width` pixels wide: the neighbourhood and the tiles grow with the frame,
/// as the game's layout does from its 480-pixel-wide design.
export function measuresFor(width) {
    const scale = Math.max(1, width / 480);
    return { tolerance: 64, radius: Math.ceil(scale), tile: Math.round(16 * scale), tileShare: 0.08, frameShare: 0.0005 };
}

function near(a, at, b, from, tolerance) {
    return Math.abs(a[at] - b[from]) <= tolerance && Math.abs(a[at + 1] - b[from + 1]) <= tolerance &&
        Math.abs(a[at + 2] - b[from + 2]) <= tolerance;
}

function hasMatch(a, b, x, y, { width, height }, { tolerance, radius }) {
    const at = (y * width + x) * 4;
    if (near(a, at, b, at, tolerance)) return true;
    for (let dy = -radius; dy <= radius; ++dy) {
        const row = y + dy;
        if (row < 0 || row >= height) continue;
        for (let dx = -radius; dx <= radius; ++dx) {
            const column = x + dx;
            if (column < 0 || column >= width) continue;
            if (near(a, at, b, (row * width + column) * 4, tolerance)) return true;
        }
    }
    return false;
}

/// One byte a pixel: 1 where either frame's pixel has no match in the other.
export function unmatchedMask(first, second, measures) {
    if (first.width !== second.width || first.height !== second.height)
        throw new Error(`frames of different sizes: ${first.width}x${first.height} and ${second.width}x${second.height}`);
    const mask = new Uint8Array(first.width * first.height);
    for (let y = 0; y < first.height; ++y)
        for (let x = 0; x < first.width; ++x)
            if (!hasMatch(first.rgba, second.rgba, x, y, first, measures) ||
                !hasMatch(second.rgba, first.rgba, x, y, first, measures))
                mask[y * first.width + x] = 1;
    return mask;
}

/// { matches, unmatched, share, worstTile: { left, top, share }, mask }
export function compareFrames(first, second, measures = measuresFor(first.width)) {
    const mask = unmatchedMask(first, second, measures);
    const { width, height } = first;
    const { tile } = measures;
    const columns = Math.ceil(width / tile);
    const counts = new Array(columns * Math.ceil(height / tile)).fill(0);
    let unmatched = 0;
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x)
            if (mask[y * width + x]) {
                ++unmatched;
                ++counts[Math.floor(y / tile) * columns + Math.floor(x / tile)];
            }
    const worst = counts.indexOf(Math.max(...counts));
    const worstTile = { left: (worst % columns) * tile, top: Math.floor(worst / columns) * tile, share: counts[worst] / (tile * tile) };
    const share = unmatched / (width * height);
    return { matches: share <= measures.frameShare && worstTile.share <= measures.tileShare, unmatched, share, worstTile, mask };
}

/// The first frame dimmed, its unmatched pixels in full red: a picture of where two frames part.
export function differencePicture(frame, mask) {
    const rgba = new Uint8Array(frame.rgba.length);
    for (let pixel = 0; pixel < mask.length; ++pixel) {
        const grey = frame.rgba[pixel * 4 + 1] >> 2;
        rgba.set(mask[pixel] ? [255, 0, 0, 255] : [grey, grey, grey, 255], pixel * 4);
    }
    return { width: frame.width, height: frame.height, rgba };
}
