#include "WordsFile.h"

#include "UpperCase.h"

#include "stage/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kTag = "WordsFile";
constexpr std::size_t kMinLineBytes = 5;
constexpr unsigned char kByteOrderMarkLead = 0xEF;
constexpr std::size_t kByteOrderMarkBytes = 3; // as mostWordsFileBytes counts it
constexpr unsigned char kLatinSupplementLead = 0xC3;
constexpr std::string_view kGif = ".gif";

enum Field { Word, Letters, FirstPicture, FieldCount = FirstPicture + kPicturesPerLevel };

/// The six fields of a record line, as views into the file's text. A line that gives fewer keeps the
/// earlier line's values for the rest.
using Fields = std::array<std::string_view, FieldCount>;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// The first blank at or after `i`, or the line's size.
std::size_t fieldEnd(std::string_view line, std::size_t i) {
    while (i < line.size() && !isBlank(line[i]))
        ++i;
    return i;
}

/// Whether ".gif" stands anywhere in the line: such rows are left out.
bool mentionsGif(std::string_view line) {
    return line.find(kGif) != std::string_view::npos;
}

/// Splits a line into white-space separated fields, as many as there are up to six. Returns false, and
/// changes nothing, when a field is longer than a field may be.
bool splitFields(std::string_view line, Fields& fields) {
    std::size_t starts[FieldCount]; // left unset: this runs for every line
    std::size_t ends[FieldCount];
    std::size_t count = 0;
    for (std::size_t i = 0; count < FieldCount; ++count) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size()) break;
        starts[count] = i;
        ends[count] = i = fieldEnd(line, i);
        if (ends[count] - starts[count] > kFieldBytes) return false;
    }
    for (std::size_t k = 0; k < count; ++k)
        fields[k] = line.substr(starts[k], ends[k] - starts[k]);
    return true;
}

/// A field upper-cased the way its language needs, in a buffer of its own (the field itself is kept as
/// read for the lines that inherit it).
class UpperCased {
  public:
    UpperCased(std::string_view field, PoolRule rule) : length_(std::min(field.size(), kFieldBytes)) {
        std::copy_n(field.data(), length_, bytes_.data());
        if (rule == PoolRule::Cyrillic)
            toUpperCase(bytes_.data(), length_);
        else
            toUpperCaseC(bytes_.data(), length_);
    }
    std::string_view text() const { return {bytes_.data(), length_}; }

  private:
    std::array<char, kFieldBytes> bytes_;
    std::size_t length_ = 0;
};

using Letter = ShortText<kLetterBytes>;

void setRandomCyrillicCapital(Letter& letter) {
    const long r = lrand48() % 32; // А..Я; Ё lies outside this block and is never drawn
    const char capital[] = {static_cast<char>(0xD0), static_cast<char>(0xAF - r)};
    letter.assign({capital, 2});
}

void setRandomLatinCapital(Letter& letter) {
    const char capital = static_cast<char>('A' + lrand48() % 25); // 'A'..'Y', as the pools have always had
    letter.assign({&capital, 1});
}

/// Bytes of the Latin letter starting at `i`: two when led by 0xC3, else one.
std::size_t latinLetterBytes(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) == kLatinSupplementLead && i + 1 < text.size() ? 2 : 1;
}

unsigned int letterCountOf(std::string_view word, PoolRule rule) {
    if (rule == PoolRule::Cyrillic) return static_cast<unsigned int>(word.size() / 2);
    const auto leads = std::count(word.begin(), word.end(), static_cast<char>(kLatinSupplementLead));
    return static_cast<unsigned int>(word.size() - static_cast<std::size_t>(leads));
}

/// Splits `text` into Latin letters placed from `position` on, up to `limit`; returns the next position.
std::size_t placeLatinLetters(std::string_view text, WordData& row, std::size_t position, std::size_t limit) {
    for (std::size_t i = 0; i < text.size() && position < limit; ++position) {
        const std::size_t bytes = latinLetterBytes(text, i);
        row.letters[position].assign({text.data() + i, bytes});
        i += bytes;
    }
    return position;
}

void fillCyrillicPool(std::string_view word, std::string_view field, WordData& row) {
    const std::size_t count = row.letterCount;
    for (std::size_t i = 0; i < count; ++i)
        row.letters[i].assign({word.data() + 2 * i, 2});
    std::size_t randomFrom = count;
    if (field.find('*') == std::string_view::npos) {
        // The field's pairs follow the word's; a word and field of more than a pool's letters are cut.
        for (std::size_t j = 0; 2 * j < field.size() && count + j < kPoolSize; ++j)
            row.letters[count + j].assign(field.substr(2 * j, 2));
        randomFrom = (word.size() + field.size()) / 2;
    }
    for (std::size_t i = randomFrom; i < kPoolSize; ++i)
        setRandomCyrillicCapital(row.letters[i]);
}

void fillLatinPool(std::string_view word, std::string_view field, PoolRule rule, WordData& row) {
    std::size_t position = 0;
    if (field.find('*') != std::string_view::npos) {
        // Random fillers around the word's own letters, so that the level can still be solved.
        position = placeLatinLetters(word, row, 0, row.letterCount);
    } else if (rule == PoolRule::LatinLetters) {
        position = placeLatinLetters(field, row, 0, kPoolSize);
    } else {
        for (; position < field.size() && position < kPoolSize; ++position)
            row.letters[position].assign({field.data() + position, 1});
    }
    for (; position < kPoolSize; ++position)
        setRandomLatinCapital(row.letters[position]);
}

/// Builds `row` from a record line's fields. Returns false, leaving the row alone (and logging why when
/// `logSkip`), when its word cannot be played: no letter, or more letters than answer slots.
bool buildRow(const Fields& fields, PoolRule rule, WordData& row, bool logSkip) {
    const UpperCased word(fields[Word], rule);
    const unsigned int count = letterCountOf(word.text(), rule);
    if (count == 0 || count > kSlotCount) {
        if (logSkip)
            STAGE_LOG_WARN(kTag, "skipping the word \"%.*s\": %u letters, a word needs 1 to %zu",
                           static_cast<int>(fields[Word].size()), fields[Word].data(), count, kSlotCount);
        return false;
    }
    const UpperCased field(fields[Letters], rule);
    row.word.assign(word.text());
    row.letterCount = count;
    if (rule == PoolRule::Cyrillic)
        fillCyrillicPool(word.text(), field.text(), row);
    else
        fillLatinPool(word.text(), field.text(), rule, row);
    for (std::size_t i = 0; i < kPicturesPerLevel; ++i)
        row.images[i].assign(fields[FirstPicture + i]);
    return true;
}

/// The file's text: up to its first NUL byte, without a leading byte-order mark (only its first byte is
/// looked at).
std::string_view textOf(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    if (!bytes.empty() && static_cast<unsigned char>(bytes.front()) == kByteOrderMarkLead)
        bytes.remove_prefix(std::min(kByteOrderMarkBytes, bytes.size()));
    return bytes;
}

} // namespace

PoolRule poolRuleForLanguage(std::string_view language) {
    if (language == "ru") return PoolRule::Cyrillic;
    if (language == "de" || language == "fr") return PoolRule::LatinLetters;
    return PoolRule::LatinBytes;
}

WordsFileReading readWordsFile(std::string_view bytes, PoolRule rule, std::span<WordData> rows,
                               WordsReadMode mode) {
    const bool judging = mode == WordsReadMode::Judge;
    std::string_view text = textOf(bytes);
    WordsFileReading reading;
    if (bytes.find('\0') != std::string_view::npos) reading.stoppedBy = "a NUL byte";
    Fields fields;
    while (!text.empty()) {
        if (reading.rows == rows.size()) {
            reading.stoppedBy = "more lines than the table holds";
            return reading;
        }
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.size() > kMostLineBytes) {
            if (!judging)
                STAGE_LOG_WARN(kTag, "a line of %zu bytes ends the word list after %zu rows", line.size(),
                               reading.rows);
            reading.stoppedBy = "a line over 1023 bytes";
            return reading;
        }
        if (line.size() < kMinLineBytes || mentionsGif(line)) continue;
        const bool split = splitFields(line, fields);
        if (split && buildRow(fields, rule, rows[reading.rows], !judging)) {
            ++reading.rows;
            continue;
        }
        ++reading.skippedRecords;
        if (judging) {
            reading.stoppedBy = "a line that is no playable record";
            return reading;
        }
        if (!split) STAGE_LOG_WARN(kTag, "skipping a line with a field longer than %zu bytes", kFieldBytes);
    }
    return reading;
}
