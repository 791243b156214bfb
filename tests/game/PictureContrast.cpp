#include "PictureContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace content_checks {
namespace {

double linear(double channel) {
    const double value = channel / 255;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::array<double, 3> ringMean(const stage::Image& picture) {
    std::array<double, 3> sum{};
    long count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool inRing = x < kRingPixels || y < kRingPixels || x >= picture.width() - kRingPixels ||
                                y >= picture.height() - kRingPixels;
            if (!inRing) continue;
            const auto pixel = picture.pixel(x, y);
            sum[0] += pixel.r;
            sum[1] += pixel.g;
            sum[2] += pixel.b;
            ++count;
        }
    }
    for (double& channel : sum)
        channel /= static_cast<double>(std::max(count, 1L));
    return sum;
}

} // namespace

PictureContrast measurePictureContrast(const stage::Image& picture) {
    if (picture.empty()) return {};
    const auto background = ringMean(picture);
    const double backgroundLuminance = luminance(background[0], background[1], background[2]);
    long figurePixels = 0;
    double ratioSum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const auto pixel = picture.pixel(x, y);
            const double distance =
                std::max({std::abs(pixel.r - background[0]), std::abs(pixel.g - background[1]),
                          std::abs(pixel.b - background[2])});
            if (distance <= kFigureDistance) continue;
            ++figurePixels;
            ratioSum += contrastRatio(luminance(pixel.r, pixel.g, pixel.b), backgroundLuminance);
        }
    }
    PictureContrast measured;
    measured.coverage =
        static_cast<double>(figurePixels) / (static_cast<double>(picture.width()) * picture.height());
    measured.contrast =
        measured.coverage >= kFigureCoverage ? ratioSum / static_cast<double>(figurePixels) : 1;
    return measured;
}

} // namespace content_checks
