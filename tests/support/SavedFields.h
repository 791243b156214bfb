#pragma once
// The game's state in the order of the save file's fields, for the tests and the fuzzer that compare a
// loaded state with the one they expect.

#include "GameManager.h"
#include "SaveFile.h"

#include <array>

namespace testing_support {

inline std::array<int, kSaveFieldCount> savedFields() {
    using G = GameManager;
    return {G::soundOn,
            G::hintOpenLetterUsed,
            G::hintRemoveLettersUsed,
            G::level,
            G::score,
            G::money,
            G::moneyVendra,
            G::moneySponsorPay,
            G::openImageCount,
            G::imageOpened[0],
            G::imageOpened[1],
            G::imageOpened[2],
            G::imageOpened[3],
            G::rated};
}

} // namespace testing_support
