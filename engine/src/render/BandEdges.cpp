#include "render/BandEdges.h"

#include <algorithm>

namespace stage::render {

std::vector<int> bandEdges(const DrawList& frame, const std::vector<PixelRect>& areas, int bands) {
    const PixelRect box = boxAround(areas);
    const int rows = box.bottom - box.top;
    bands = std::clamp(bands, 1, std::max(1, rows));
    // How much each row weighs more than the one above it; summed, each row's weight.
    std::vector<long long> rise(static_cast<std::size_t>(std::max(rows, 0)) + 1, 0);
    auto add = [&](const PixelRect& part) {
        if (part.empty()) return;
        rise[static_cast<std::size_t>(part.top - box.top)] += part.right - part.left;
        rise[static_cast<std::size_t>(part.bottom - box.top)] -= part.right - part.left;
    };
    for (const PixelRect& area : areas) {
        add(area);
        for (const Draw& draw : frame.draws())
            add(intersect(draw.bounds, area));
    }
    long long weight = 0;
    std::vector<long long> before(rise.size(), 0); // the weight of the rows above each row
    for (int row = 0; row < rows; ++row) {
        weight += rise[static_cast<std::size_t>(row)];
        before[static_cast<std::size_t>(row) + 1] = before[static_cast<std::size_t>(row)] + weight;
    }
    const long long total = before.back();
    std::vector<int> edges{box.top};
    for (int band = 1; band < bands; ++band) {
        const long long share = total * band / bands;
        const auto at = std::lower_bound(before.begin(), before.end(), share);
        int row = static_cast<int>(at - before.begin());
        // Each band keeps at least one row, and leaves one for each band below it.
        row = std::clamp(row, edges.back() - box.top + 1, rows - (bands - band));
        edges.push_back(box.top + row);
    }
    edges.push_back(box.bottom);
    return edges;
}

} // namespace stage::render
