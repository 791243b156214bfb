#pragma once
// The arithmetic of the letter rows: where the pieces of a row of eight sit when a shorter word is
// centred in it, and how long a tile takes to fly.

#include <stage/core/Geometry.h>

/// Tiles fly at 500 points per second, but never longer than half a second.
constexpr float kTileSpeed = 500.0f;
constexpr float kLongestFlight = 0.5f;

/// Seconds a tile takes from `from` to `to`.
float flightSeconds(stage::Vec2 from, stage::Vec2 to);

/// A row made to hold eight pieces of one width exactly, edge to edge with seven equal gaps.
struct LetterRow {
    float rowWidth = 0;
    float pieceWidth = 0;

    /// The space between two neighbouring pieces.
    float gap() const;
    /// The centre x of piece `index` when the first `count` pieces are centred in the row.
    float centreX(unsigned count, unsigned index) const;
};
