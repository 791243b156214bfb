#include "render/FramePainter.h"

#include "core/WorkerThreads.h"
#include "render/BandEdges.h"
#include "render/PixelCanvas.h"
#include "stage/core/Log.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace stage::render {

namespace {

// Below this many pixels a band's thread costs more to wake than it saves.
constexpr long long kPixelsWorthABand = 256 * 1024;
// Bands a frame is cut into for each thread that paints it, taken by whichever thread is free, each
// of this many pixels at least.
constexpr int kBandsPerThread = 4;
constexpr long long kPixelsABand = 64 * 1024;
// How many frames' worth of pixels the resampled pictures may hold. A dialog over the game screen
// resamples nearly five (the hint dialog, at 480 x 800 and at 1080 x 2160 alike).
constexpr std::size_t kKeptFrames = 6;
// Past this many rectangles the host copies their common box instead.
constexpr std::size_t kMostChangedAreas = 8;

// The bands of one frame: the next one to take, and how many are painted.
struct BandsTaken {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> painted{0};
};

long long totalArea(const std::vector<PixelRect>& areas) {
    long long total = 0;
    for (const PixelRect& area : areas)
        total += area.area();
    return total;
}

} // namespace

std::unique_ptr<FramePainter> FramePainter::create(int width, int height, int bandThreads) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        STAGE_LOG_ERROR("Render", "cannot make a %dx%d frame buffer: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<FramePainter>(new FramePainter(surface, bandThreads));
}

FramePainter::FramePainter(SDL_Surface* surface, int bandThreads)
    : surface_(surface), resampled_(kKeptFrames * static_cast<std::size_t>(surface->pitch) *
                                    static_cast<std::size_t>(surface->h)),
      bandThreads_(std::max(0, bandThreads)), images_(static_cast<std::size_t>(bandThreads_) + 1),
      threads_(bandThreads_ > 0 ? std::make_unique<WorkerThreads>(bandThreads_) : nullptr) {}

FramePainter::~FramePainter() {
    threads_.reset(); // no band is painting once the threads are gone
    SDL_FreeSurface(surface_);
}

int FramePainter::width() const {
    return surface_->w;
}
int FramePainter::height() const {
    return surface_->h;
}

void FramePainter::paint(DrawList frame) {
    const std::vector<PixelRect> areas =
        kept_ ? changedAreas(*kept_, frame) : std::vector<PixelRect>{{0, 0, width(), height()}};
    if (!areas.empty()) {
        ++framesPainted_;
        const PixelRect box = boxAround(areas);
        for (const Draw& draw : frame.draws()) {
            if (draw.kind != Draw::Kind::Texture || intersect(draw.bounds, box).empty()) continue;
            sources_.prepare(*draw.texture);
            resampled_.notice(draw, sources_, framesPainted_, width(), height());
        }
        paintAreas(frame, areas);
        changed_.insert(changed_.end(), areas.begin(), areas.end());
        if (changed_.size() > kMostChangedAreas) changed_ = {boxAround(changed_)};
    }
    kept_ = std::move(frame);
}

std::vector<PixelRect> FramePainter::takeChangedAreas() {
    return std::exchange(changed_, {});
}

void FramePainter::paintAreas(const DrawList& frame, const std::vector<PixelRect>& areas) {
    const long long area = totalArea(areas);
    const int bands =
        bandThreads_ > 0 && area >= kPixelsWorthABand
            ? static_cast<int>(std::min<long long>((bandThreads_ + 1) * kBandsPerThread, area / kPixelsABand))
            : 1;
    const PixelRect box = boxAround(areas);
    drawsPainted_ +=
        static_cast<int>(std::count_if(frame.draws().begin(), frame.draws().end(), [&](const Draw& draw) {
            return !intersect(draw.bounds, box).empty();
        }));
    if (bands == 1) {
        paintBand(frame, areas, box.top, box.bottom, images_[0]);
        return;
    }
    const std::vector<int> edges = bandEdges(frame, areas, bands);
    // Each thread, this one too, takes the next band not yet taken until none is left: a band that
    // costs more than its rows promised holds up no one. This thread then waits for the bands still
    // being painted, at most one a thread, and not for every band thread to wake: one that wakes late
    // finds no band left and touches nothing but the count it shares. Each piece of work posted paints
    // with images of its own, and this thread with the first.
    const auto taken = std::make_shared<BandsTaken>();
    const std::size_t count = edges.size() - 1;
    const auto paintBandsLeft = [this, &frame, &areas, &edges, count](BandsTaken& bands,
                                                                      PixmanImages& images) {
        for (std::size_t band; (band = bands.next.fetch_add(1)) < count;) {
            paintBand(frame, areas, edges[band], edges[band + 1], images);
            bands.painted.fetch_add(1, std::memory_order_release);
        }
    };
    for (int thread = 0; thread < bandThreads_; ++thread) {
        PixmanImages& images = images_[static_cast<std::size_t>(thread) + 1];
        threads_->post([taken, paintBandsLeft, &images] { paintBandsLeft(*taken, images); });
    }
    paintBandsLeft(*taken, images_[0]);
    while (taken->painted.load(std::memory_order_acquire) < count)
        std::this_thread::yield();
}

void FramePainter::paintBand(const DrawList& frame, const std::vector<PixelRect>& areas, int top, int bottom,
                             PixmanImages& images) {
    const PixelRect band{0, top, width(), bottom};
    std::vector<PixelRect> inBand;
    for (const PixelRect& area : areas)
        if (const PixelRect part = intersect(area, band); !part.empty()) inBand.push_back(part);
    if (inBand.empty()) return;
    PixelCanvas canvas(static_cast<std::uint32_t*>(surface_->pixels), width(), height(), surface_->pitch,
                       sources_, images, &resampled_);
    canvas.clipTo(inBand);
    const PixelRect box = boxAround(inBand);
    frame.paint(canvas, box, firstShown(frame, box));
}

std::size_t FramePainter::firstShown(const DrawList& frame, const PixelRect& area) const {
    const std::vector<Draw>& draws = frame.draws();
    for (std::size_t i = draws.size(); i-- > 0;) {
        const Draw& draw = draws[i];
        if (draw.kind == Draw::Kind::Clear) return i;
        if (draw.kind != Draw::Kind::Texture || intersect(draw.bounds, area).empty()) continue;
        // Only an upright opaque picture at full alpha covers what lies under its box.
        const SourcePicture* picture = sources_.find(draw.textureId);
        if (picture && picture->opaque && draw.colour.a == 255 && draw.uprightBox &&
            intersect(*draw.uprightBox, area) == area)
            return i;
    }
    return 0;
}

} // namespace stage::render
