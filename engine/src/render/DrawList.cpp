#include "render/DrawList.h"

#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>

namespace stage::render {

namespace {

// Past this many rectangles, painting each costs more than painting their common box once.
constexpr std::size_t kMostAreas = 8;

/// Adds `area` to `areas`, merging it with every rectangle it overlaps or touches.
void addArea(std::vector<PixelRect>& areas, PixelRect area) {
    if (area.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = areas.begin(); it != areas.end(); ++it) {
            const PixelRect grown{it->left - 1, it->top - 1, it->right + 1, it->bottom + 1};
            if (intersect(grown, area).empty()) continue;
            area = unite(*it, area);
            areas.erase(it);
            merged = true;
            break;
        }
    }
    areas.push_back(area);
}

} // namespace

void DrawList::clear(Rgba colour) {
    Draw draw;
    draw.kind = Draw::Kind::Clear;
    draw.colour = colour;
    draw.bounds = {0, 0, width_, height_};
    draws_.push_back(draw);
}

void DrawList::drawTexture(const Texture& texture, const PixelQuad& quad, Rgba tint) {
    if (tint.a == 0) return;
    Draw draw;
    draw.kind = Draw::Kind::Texture;
    draw.texture = &texture;
    draw.textureId = texture.id();
    draw.quad = quad;
    draw.colour = tint;
    draw.bounds = boundsOf(quad, width_, height_);
    if (const SDL_Surface* pixels = texture.surface(); pixels && pixels->w > 0 && pixels->h > 0)
        draw.uprightBox = uprightBoxOf(quad, pixels->w, pixels->h);
    if (!draw.bounds.empty()) draws_.push_back(draw);
}

void DrawList::fillQuad(const PixelQuad& quad, Rgba colour) {
    if (colour.a == 0) return;
    Draw draw;
    draw.kind = Draw::Kind::Fill;
    draw.quad = quad;
    draw.colour = colour;
    draw.bounds = boundsOf(quad, width_, height_);
    if (!draw.bounds.empty()) draws_.push_back(draw);
}

void DrawList::paint(Canvas& canvas, const PixelRect& area, std::size_t first) const {
    for (std::size_t i = first; i < draws_.size(); ++i) {
        const Draw& draw = draws_[i];
        if (intersect(draw.bounds, area).empty()) continue;
        switch (draw.kind) {
        case Draw::Kind::Texture:
            canvas.drawTexture(*draw.texture, draw.quad, draw.colour);
            break;
        case Draw::Kind::Fill:
            canvas.fillQuad(draw.quad, draw.colour);
            break;
        case Draw::Kind::Clear:
            canvas.clear(draw.colour);
            break;
        }
    }
}

std::vector<PixelRect> changedAreas(const DrawList& before, const DrawList& after) {
    const std::vector<Draw>& old = before.draws();
    const std::vector<Draw>& now = after.draws();
    // What both frames begin and end with is the same; a draw that came, went or moved in between
    // changes only the middle, and a middle of as many draws on each side is compared draw by draw.
    std::size_t first = 0;
    while (first < old.size() && first < now.size() && old[first].sameAs(now[first]))
        ++first;
    std::size_t oldEnd = old.size(), nowEnd = now.size();
    while (oldEnd > first && nowEnd > first && old[oldEnd - 1].sameAs(now[nowEnd - 1])) {
        --oldEnd;
        --nowEnd;
    }
    std::vector<PixelRect> areas;
    if (oldEnd - first == nowEnd - first) {
        for (std::size_t i = first; i < oldEnd; ++i) {
            if (old[i].sameAs(now[i])) continue;
            addArea(areas, old[i].bounds);
            addArea(areas, now[i].bounds);
        }
    } else {
        for (std::size_t i = first; i < oldEnd; ++i)
            addArea(areas, old[i].bounds);
        for (std::size_t i = first; i < nowEnd; ++i)
            addArea(areas, now[i].bounds);
    }
    if (areas.size() > kMostAreas) areas = {boxAround(areas)};
    return areas;
}

} // namespace stage::render
