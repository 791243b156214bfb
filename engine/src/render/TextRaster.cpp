#include "render/TextRaster.h"

#include "stage/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <map>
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
} // namespace

SDL_Surface* rasteriseText(const std::string& utf8, const TextLayout& layout) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = openFont(layout.fontFile, std::max(1, layout.pixelSize));
    if (!font) return nullptr;
    const std::vector<std::string> lines = breakLines(font, utf8, layout.boxWidth);
    const int lineSkip = TTF_FontLineSkip(font);
    const int textHeight = lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    int textWidth = 0;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, widthOf(font, line));
    const int width = layout.boxWidth > 0 ? layout.boxWidth : std::max(1, textWidth);
    const int height = layout.boxHeight > 0 ? layout.boxHeight : textHeight;

    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) {
        STAGE_LOG_ERROR(kTag, "cannot make a %dx%d text picture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(picture, nullptr, 0);
    int y = alignedOffset(height, textHeight, layout.vertical == VerticalTextAlignment::Top,
                          layout.vertical == VerticalTextAlignment::Bottom);
    for (const std::string& line : lines) {
        if (SDL_Surface* glyphs =
                line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255})) {
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE); // keep the glyphs' own alpha
            SDL_Rect at{alignedOffset(width, glyphs->w, layout.horizontal == TextAlignment::Left,
                                      layout.horizontal == TextAlignment::Right),
                        y, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, picture, &at);
            SDL_FreeSurface(glyphs);
        }
        y += lineSkip;
    }
    return picture;
}

} // namespace stage::render
