#pragma once
// A frame kept in memory and painted from lists of draws: each new list is compared with the one
// painted last, and only the rectangles where they differ are painted again, over what is kept. A
// large area is split in horizontal bands painted at once on the painter's threads. Pictures resampled
// the same way frame after frame are kept resampled (`KeptPictures`), up to six frames' worth.
//
// Threading: main thread only; the band threads are the painter's own and work only inside `paint`.

#include "render/Canvas.h"
#include "render/DrawList.h"
#include "render/KeptPictures.h"
#include "render/PixmanImages.h"
#include "render/SourcePictures.h"

#include <memory>
#include <optional>
#include <vector>

struct SDL_Surface;

namespace stage {
class WorkerThreads;
}

namespace stage::render {

class FramePainter {
  public:
    /// A `width` × `height` frame painted with `bandThreads` helping threads (0: the caller alone);
    /// null, with one log line, when no frame of that size can be made.
    static std::unique_ptr<FramePainter> create(int width, int height, int bandThreads);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    int width() const;
    int height() const;
    /// Paints `frame` where it differs from the list painted last (everywhere the first time, or after
    /// `forgetKept`), and keeps it for the next comparison.
    void paint(DrawList frame);
    /// The next frame is painted whole.
    void forgetKept() { kept_.reset(); }
    /// The areas painted since the last call.
    std::vector<PixelRect> takeChangedAreas();

    /// ARGB8888 rows, opaque wherever the frame's first draw cleared them.
    SDL_Surface* surface() const { return surface_; }
    int drawsPainted() const { return drawsPainted_; }
    std::size_t resampledPicturesKept() const { return resampled_.size(); }

  private:
    FramePainter(SDL_Surface* surface, int bandThreads);
    void paintAreas(const DrawList& frame, const std::vector<PixelRect>& areas);
    void paintBand(const DrawList& frame, const std::vector<PixelRect>& areas, int top, int bottom,
                   PixmanImages& images);
    /// The last of the draws that covers all of `area` whatever lies under it (the first, the clear,
    /// when none does): painting `area` begins there.
    std::size_t firstShown(const DrawList& frame, const PixelRect& area) const;

    SDL_Surface* surface_;
    SourcePictures sources_;
    KeptPictures resampled_;
    std::optional<DrawList> kept_;
    std::vector<PixelRect> changed_;
    int bandThreads_;
    std::vector<PixmanImages> images_; // one for each thread that paints: this one first
    std::unique_ptr<WorkerThreads> threads_;
    int drawsPainted_ = 0;
    long framesPainted_ = 0;
};

} // namespace stage::render
