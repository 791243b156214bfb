// How well a level picture's figure stands out from its background, measured on the finished picture.
//
// The background is the mean colour of the picture's outer ring. Figure pixels are those more than
// FIGURE_DISTANCE away from it in some channel. Contrast is the mean, over the figure pixels, of each
// pixel's luminance contrast ratio with the background, (lighter + 0.05) / (darker + 0.05), as
// readability guides measure it. A figure that covers too little of the picture to be seen counts as
// contrast 1. The game's content test measures the same way.

export const CONTRAST_BOUND = 1.6;
export const RING_PIXELS = 16;
export const FIGURE_DISTANCE = 48;
/** The least share of the picture the figure must cover. */
export const FIGURE_COVERAGE = 0.04;

function linear(channel) {
    const value = channel / 255;
    return value <= 0.04045 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
}

/** Relative luminance of an sRGB colour, 0 (black) to 1 (white). */
export function luminance(r, g, b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

function contrastRatio(a, b) {
    return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
}

function ringMean(rgb, size) {
    const sum = [0, 0, 0];
    let count = 0;
    for (let y = 0; y < size; y++) {
        for (let x = 0; x < size; x++) {
            const inRing = x < RING_PIXELS || y < RING_PIXELS || x >= size - RING_PIXELS || y >= size - RING_PIXELS;
            if (!inRing) continue;
            const at = (y * size + x) * 3;
            for (let channel = 0; channel < 3; channel++) sum[channel] += rgb[at + channel];
            count++;
        }
    }
    return sum.map((total) => total / count);
}

/**
 * Measures a square picture given as packed 8-bit RGB rows.
 * Returns { contrast, coverage }: coverage is the figure's share of all pixels.
 */
export function measureContrast(rgb, size) {
    const background = ringMean(rgb, size);
    const backgroundLuminance = luminance(...background);
    let figurePixels = 0;
    let ratioSum = 0;
    for (let at = 0; at < size * size * 3; at += 3) {
        const r = rgb[at];
        const g = rgb[at + 1];
        const b = rgb[at + 2];
        const distance = Math.max(
            Math.abs(r - background[0]),
            Math.abs(g - background[1]),
            Math.abs(b - background[2]),
        );
        if (distance <= FIGURE_DISTANCE) continue;
        figurePixels++;
        ratioSum += contrastRatio(luminance(r, g, b), backgroundLuminance);
    }
    const coverage = figurePixels / (size * size);
    const contrast = coverage >= FIGURE_COVERAGE ? ratioSum / figurePixels : 1;
    return { contrast, coverage };
}
