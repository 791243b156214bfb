#pragma once
// How well a level picture's figure stands out from its background, measured as the content generator
// measures it before it keeps a picture: the background is the mean colour of the outer ring, figure
// pixels differ from it by more than a set distance in some channel, and the contrast is the mean of
// the figure pixels' luminance contrast ratios with the background. A figure that covers too little
// of the picture to be seen counts as contrast 1.

#include "stage/io/Image.h"

namespace content_checks {

// The measure's numbers, the generator's own: a picture it keeps must pass here too.
constexpr int kRingPixels = 16;          ///< width of the outer ring that gives the background colour
constexpr int kFigureDistance = 48;      ///< how far a channel must be from the background to be figure
constexpr double kFigureCoverage = 0.04; ///< the least share of the picture the figure must cover
/// The generator's bound: no level picture is kept below it.
constexpr double kContrastBound = 1.6;

struct PictureContrast {
    double contrast = 1;
    double coverage = 0; ///< the figure's share of all pixels
};

PictureContrast measurePictureContrast(const stage::Image& picture);

} // namespace content_checks
