#include "render/TextRaster.h"

#include "core/Utf8.h"
#include "stage/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace stage::render {

namespace {
constexpr const char* kTag = "Label";

TTF_Font* openFont(const std::string& file, int pixelSize) {
    // Open for the life of the process; never destroyed, so the fonts stay reachable through exit.
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>;
    const auto key = std::make_pair(file, pixelSize);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        STAGE_LOG_ERROR(kTag, "cannot start the font engine: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        STAGE_LOG_ERROR(kTag, "cannot open font %s at %d px: %s", file.c_str(), pixelSize, TTF_GetError());
        return nullptr;
    }
    // Letters placed at fractions of a pixel: a line is as wide at 1x as at 2x, so a text breaks into
    // the same lines on every screen density instead of growing by a rounded pixel per letter.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    fonts.emplace(key, font);
    return font;
}

int widthOf(TTF_Font* font, const std::string& text) {
    int width = 0;
    TTF_SizeUTF8(font, text.c_str(), &width, nullptr);
    return width;
}

std::size_t nextLetter(std::string_view text, std::size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

// The longest head of `word` (at least one letter) that fits `boxWidth`.
std::size_t fittingHead(TTF_Font* font, const std::string& word, int boxWidth) {
    std::size_t fits = nextLetter(word, 0);
    while (fits < word.size()) {
        const std::size_t longer = nextLetter(word, fits);
        if (widthOf(font, word.substr(0, longer)) > boxWidth) break;
        fits = longer;
    }
    return fits;
}

void wrapParagraph(TTF_Font* font, std::string_view paragraph, int boxWidth,
                   std::vector<std::string>& lines) {
    std::string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        const std::size_t space = std::min(paragraph.find(' ', start), paragraph.size());
        const std::string word(paragraph.substr(start, space - start));
        start = space + 1;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (widthOf(font, candidate) <= boxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line = word;
        while (line.size() > nextLetter(line, 0) && widthOf(font, line) > boxWidth) {
            const std::size_t head = fittingHead(font, line, boxWidth);
            lines.push_back(line.substr(0, head));
            line.erase(0, head);
        }
    }
    lines.push_back(std::move(line));
}

std::vector<std::string> breakLines(TTF_Font* font, std::string_view text, int boxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        if (boxWidth > 0)
            wrapParagraph(font, paragraph, boxWidth, lines);
        else
            lines.emplace_back(paragraph);
        start = end + 1;
    }
    return lines;
}

int alignedOffset(int room, int used, bool start, bool end) {
    if (start) return 0;
    if (end) return room - used;
    return (room - used) / 2;
}

// How far the line's tallest letter reaches above the font's ascent. SDL_ttf makes the line's picture
// taller by that much and moves the baseline down with it: accented capitals such as 'É' do this.
int heightAboveAscent(TTF_Font* font, std::string_view line) {
    const int ascent = TTF_FontAscent(font);
    int top = ascent;
    for (std::size_t at = 0; at < line.size();) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, decodeUtf8(line, at), &minX, &maxX, &minY, &maxY, &advance) == 0)
            top = std::max(top, maxY);
    }
    return top - ascent;
}

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

struct LinePicture {
    SurfacePtr glyphs; // null for an empty line
    int top = 0;       // from the top of the first line's font height
};

// Lines follow each other by the font's line skip, baselines aligned; a picture that SDL_ttf grew for
// letters above the ascent starts higher by that much.
std::vector<LinePicture> renderLines(TTF_Font* font, const std::vector<std::string>& lines) {
    std::vector<LinePicture> pictures;
    int fontTop = 0;
    for (const std::string& line : lines) {
        LinePicture picture;
        if (!line.empty()) {
            picture.glyphs.reset(TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255}));
            picture.top = fontTop - heightAboveAscent(font, line);
        }
        pictures.push_back(std::move(picture));
        fontTop += TTF_FontLineSkip(font);
    }
    return pictures;
}

// The rows the text takes: every line's font height and all of its letters' ink.
struct Block {
    int top = 0, bottom = 0, width = 0;
    int height() const { return bottom - top; }
};

Block blockOf(TTF_Font* font, const std::vector<LinePicture>& pictures) {
    Block block;
    block.bottom = TTF_FontLineSkip(font) * static_cast<int>(pictures.size() - 1) + TTF_FontHeight(font);
    for (const LinePicture& picture : pictures) {
        if (!picture.glyphs) continue;
        block.top = std::min(block.top, picture.top);
        block.bottom = std::max(block.bottom, picture.top + picture.glyphs->h);
        block.width = std::max(block.width, picture.glyphs->w);
    }
    return block;
}
} // namespace

SDL_Surface* rasteriseText(const std::string& utf8, const TextLayout& layout) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = openFont(layout.fontFile, std::max(1, layout.pixelSize));
    if (!font) return nullptr;
    const std::vector<LinePicture> lines = renderLines(font, breakLines(font, utf8, layout.boxWidth));
    const Block block = blockOf(font, lines);
    const int width = layout.boxWidth > 0 ? layout.boxWidth : std::max(1, block.width);
    const int height = layout.boxHeight > 0 ? layout.boxHeight : block.height();

    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) {
        STAGE_LOG_ERROR(kTag, "cannot make a %dx%d text picture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // Transparent white, blended over: where one line's descenders reach into the next line's
    // picture, both keep their ink, and the glyphs stay white at their edges.
    SDL_FillRect(picture, nullptr, 0x00FFFFFF);
    const int blockTop = alignedOffset(height, block.height(), layout.vertical == VerticalTextAlignment::Top,
                                       layout.vertical == VerticalTextAlignment::Bottom);
    for (const LinePicture& line : lines) {
        if (!line.glyphs) continue;
        SDL_Surface* glyphs = line.glyphs.get();
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_Rect at{alignedOffset(width, glyphs->w, layout.horizontal == TextAlignment::Left,
                                  layout.horizontal == TextAlignment::Right),
                    blockTop + line.top - block.top, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, picture, &at);
    }
    return picture;
}

} // namespace stage::render
