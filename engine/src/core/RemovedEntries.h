#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace stage {

/// Erases the entries whose `removed` flag is set, keeping the order of the rest. The erased entries
/// are released only after the list is consistent again: releasing a node may delete it, and its
/// destructor may come back to this list.
template <class Entry> void eraseRemoved(std::vector<Entry>& entries) {
    std::vector<Entry> gone;
    auto kept =
        std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return !e.removed; });
    std::move(kept, entries.end(), std::back_inserter(gone));
    entries.erase(kept, entries.end());
}

} // namespace stage
