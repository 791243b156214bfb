#include "PoolShuffle.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>

namespace {
std::optional<long> g_fixedSeconds;
}

void seedFromSeconds() {
    srand48(g_fixedSeconds.value_or(static_cast<long>(std::time(nullptr))));
}

void fixShuffleSeconds(long seconds) {
    g_fixedSeconds = seconds;
}

void shufflePermutation(std::array<int, kPoolSize>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        // The range includes i itself, so an element may stay put.
        const auto j = static_cast<std::size_t>(lrand48()) % (i + 1);
        std::swap(order[i], order[j]);
    }
}
