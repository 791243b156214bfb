#pragma once
// Turns a UTF-8 text into a picture of white glyphs on a transparent ground, laid out in lines: broken
// at '\n' and, inside a box, at spaces (a word wider than the box is broken between letters), each line
// placed by the horizontal alignment and the block by the vertical one. Lines keep the font's line skip
// between baselines; the block holds every letter's ink, also of letters reaching past the font's
// ascent or descent (accented capitals, deep descenders). Text that does not fit a box's height is cut
// off at the box's bottom edge.
//
// Fonts are opened once per file and pixel size and kept for the life of the process.
//
// Threading: main thread only.

#include "stage/render/TextAlignment.h"

#include <string>

struct SDL_Surface;

namespace stage::render {

struct TextLayout {
    std::string fontFile; // full path of a TrueType font
    int pixelSize = 12;   // font size in frame pixels
    int boxWidth = 0;     // 0: as wide as the longest line, and no wrapping
    int boxHeight = 0;    // 0: as high as the lines
    TextAlignment horizontal = TextAlignment::Left;
    VerticalTextAlignment vertical = VerticalTextAlignment::Top;
};

/// The text's picture (caller frees it); null for an empty text, or with one log line when the font
/// cannot be opened.
SDL_Surface* rasteriseText(const std::string& utf8, const TextLayout& layout);

} // namespace stage::render
