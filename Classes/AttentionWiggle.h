#pragma once
// The game's "look here" wiggle: after a wait, a quick swing one way, twice as far the other way, back
// and to rest. The game screen swings its hint and share buttons by 10 degrees, the picture board its
// first covered sticker by 5.

#include <stage/actions/CompositeActions.h>
#include <stage/actions/IntervalActions.h>

inline stage::Sequence* attentionWiggle(float wait, float swingDegrees) {
    return stage::Sequence::create({
        stage::Delay::create(wait),
        stage::RotateTo::create(0.05f, swingDegrees),
        stage::RotateTo::create(0.1f, -2 * swingDegrees),
        stage::RotateTo::create(0.15f, swingDegrees),
        stage::RotateTo::create(0.05f, 0),
    });
}
