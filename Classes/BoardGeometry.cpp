/*
 * Computes flight times and piece positions for the letter rows from sizes and points alone,
 * keeping no state.
 */
#include "BoardGeometry.h"

#include <algorithm>

float flightSeconds(stage::Vec2 from, stage::Vec2 to) {
    return std::min(from.distance(to) / kTileSpeed, kLongestFlight);
}

float LetterRow::gap() const {
    return (rowWidth - 8 * pieceWidth) / 7;
}

float LetterRow::centreX(unsigned count, unsigned index) const {
    // For a row 320 wide with pieces of 33 the gap is 8; three pieces use 115, so their centres
    // lie at 119, 160 and 201. The cast comes before the subtraction because an unsigned count of
    // 0 would wrap around.
    const float used = count * pieceWidth + (static_cast<float>(count) - 1) * gap();
    const float first = (rowWidth - used) / 2 + pieceWidth / 2;
    return first + index * (pieceWidth + gap());
}
