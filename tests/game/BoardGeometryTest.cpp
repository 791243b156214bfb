// The letter rows' arithmetic: flight times and the centring of short words in a row of eight.

#include "BoardGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardGeometry, TilesFlyAt500PointsASecondForAtMostHalfASecond) {
    struct Row {
        stage::Vec2 from, to;
        float seconds;
    };
    const Row rows[] = {
        {{0, 0}, {250, 0}, 0.5f},   // exactly the longest flight
        {{0, 0}, {60, 80}, 0.2f},   // 100 points away
        {{10, 10}, {10, 10}, 0.0f}, // already there
        {{0, 0}, {0, -900}, 0.5f},  // far away: capped
    };
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(flightSeconds(row.from, row.to), row.seconds) << row.to.x << "," << row.to.y;
}

TEST(BoardGeometry, ShortWordsAreCentredInARowMadeForEight) {
    struct Row {
        float rowWidth, pieceWidth;
        unsigned count, index;
        float centreX;
    };
    const float gap = (800.0f - 640) / 7;
    const Row rows[] = {
        {800, 80, 5, 0, (800 - (400 + 4 * gap)) / 2 + 40},
        {800, 80, 5, 4, (800 - (400 + 4 * gap)) / 2 + 40 + 4 * (80 + gap)},
        {800, 80, 8, 0, 40}, // eight fill the row edge to edge
        {800, 80, 8, 7, 760},
        {300, 34, 1, 0, 150}, // one letter sits in the middle
        {300, 34, 4, 0, 150 - 1.5f * 38},
    };
    for (const Row& row : rows) {
        const LetterRow letters{row.rowWidth, row.pieceWidth};
        EXPECT_FLOAT_EQ(letters.centreX(row.count, row.index), row.centreX) << row.count << " " << row.index;
    }
    EXPECT_FLOAT_EQ((LetterRow{800, 80}.gap()), gap);
    EXPECT_FLOAT_EQ((LetterRow{300, 34}.gap()), 4);
}

} // namespace
