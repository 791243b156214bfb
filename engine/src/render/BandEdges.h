#pragma once
// Where to cut the areas to paint into horizontal bands so that each band's thread has about as much
// to paint: a row weighs the width of the areas in it (everything there is at least cleared or copied)
// plus the width of every draw that crosses them there. A screen whose busy part is a band of its own (the
// rays behind a dialog, the board under a bare sky) then no longer leaves three threads waiting on the
// fourth.
//
// Threading: any.

#include "render/DrawList.h"

#include <vector>

namespace stage::render {

/// The rows where `bands` bands of the box around `areas` begin, then the box's bottom: `bands + 1`
/// rows, rising, each band at least one row high; fewer bands when the box has fewer rows.
std::vector<int> bandEdges(const DrawList& frame, const std::vector<PixelRect>& areas, int bands);

} // namespace stage::render
