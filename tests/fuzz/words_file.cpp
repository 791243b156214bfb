// Fuzz target: any bytes read as a words file, under each pool rule. Every row kept must be playable:
// a word of 1 to 8 letters, fourteen pool letters that each hold one.

#include "WordsFile.h"

#include "stage/core/Log.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

void requirePlayable(const WordData& row) {
    if (row.letterCount < 1 || row.letterCount > kSlotCount || row.word.empty()) __builtin_trap();
    for (const auto& letter : row.letters)
        if (letter.empty()) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet =
        (stage::setLogSink([](stage::LogLevel, std::string_view, std::string_view) {}, true), true);
    static std::vector<WordData> rows(2000);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const PoolRule rule : {PoolRule::Cyrillic, PoolRule::LatinLetters, PoolRule::LatinBytes}) {
        const std::size_t filled = readWordsFile(text, rule, rows).rows;
        if (filled > rows.size()) __builtin_trap();
        for (std::size_t i = 0; i < filled; ++i)
            requirePlayable(rows[i]);
    }
    return 0;
}
