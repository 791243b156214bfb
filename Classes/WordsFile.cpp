#include "WordsFile.h"

#include "UpperCase.h"

#include "stage/Log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kTag = "WordsFile";
constexpr std::size_t kMaxLineBytes = 1023;
constexpr std::size_t kMaxFieldBytes = 127;
constexpr std::size_t kMinLineBytes = 5;
constexpr unsigned char kByteOrderMarkLead = 0xEF;
constexpr std::size_t kByteOrderMarkBytes = 3;
constexpr unsigned char kLatinSupplementLead = 0xC3;

enum Field { Word, Letters, FirstPicture, FieldCount = FirstPicture + kPicturesPerLevel };

/// The six fields of a record line, as views into the file's text. A line that gives fewer keeps the
/// earlier line's values for the rest.
using Fields = std::array<std::string_view, FieldCount>;

constexpr std::array<bool, 256> kBlanks = [] {
    std::array<bool, 256> blanks{};
    for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        blanks[c] = true;
    return blanks;
}();

bool isBlank(char c) {
    return kBlanks[static_cast<unsigned char>(c)];
}

/// The first blank at or after `i`. Every blank is a byte at or below ' ', so the scan skips eight bytes
/// at a time while none of them is (this is most of the reading's time); such a byte is then looked at.
std::size_t fieldEnd(std::string_view line, std::size_t i) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    while (i + sizeof(std::uint64_t) <= line.size()) {
        std::uint64_t bytes;
        std::memcpy(&bytes, line.data() + i, sizeof bytes);
        // The high bit of each byte below 0x21; the lowest one marked is exact.
        const std::uint64_t low = (bytes - kOnes * 0x21) & ~bytes & kHighBits;
        if (low == 0) {
            i += sizeof bytes;
            continue;
        }
        i += static_cast<std::size_t>(std::countr_zero(low)) / 8;
        if (isBlank(line[i])) return i;
        ++i;
    }
    while (i < line.size() && !isBlank(line[i]))
        ++i;
    return i;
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
        if (ends[count] - starts[count] > kMaxFieldBytes) return false;
    }
    for (std::size_t k = 0; k < count; ++k)
        fields[k] = line.substr(starts[k], ends[k] - starts[k]);
    return true;
}

/// A field upper-cased the way its language needs, in a buffer of its own (the field itself is kept as
/// read for the lines that inherit it).
class UpperCased {
  public:
    UpperCased(std::string_view field, PoolRule rule) {
        const std::size_t length = std::min(field.size(), kMaxFieldBytes);
        field.copy(bytes_.data(), length);
        bytes_[length] = '\0';
        length_ = static_cast<std::size_t>(rule == PoolRule::Cyrillic ? toUpperCase(bytes_.data())
                                                                      : toUpperCaseC(bytes_.data()));
    }
    std::string_view text() const { return {bytes_.data(), length_}; }

  private:
    std::array<char, kMaxFieldBytes + 1> bytes_;
    std::size_t length_ = 0;
};

/// A pool letter is one or two bytes: one append, which stays in the string's own short buffer
/// (byte-by-byte appends cost the Russian pools a tenth of their reading; `assign` makes GCC 12 warn
/// falsely about overlapping copies when optimising fully).
void setLetter(std::string& letter, std::string_view bytes) {
    letter.clear();
    letter.append(bytes.data(), bytes.size());
}

void setRandomCyrillicCapital(std::string& letter) {
    const long r = lrand48() % 32; // А..Я; Ё lies outside this block and is never drawn
    const char capital[] = {static_cast<char>(0xD0), static_cast<char>(0xAF - r)};
    setLetter(letter, {capital, 2});
}

void setRandomLatinCapital(std::string& letter) {
    const char capital = static_cast<char>('A' + lrand48() % 25); // 'A'..'Y', as the pools have always had
    setLetter(letter, {&capital, 1});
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
        setLetter(row.letters[position], text.substr(i, bytes));
        i += bytes;
    }
    return position;
}

void fillCyrillicPool(std::string_view word, std::string_view field, WordData& row) {
    const std::size_t count = row.letterCount;
    for (std::size_t i = 0; i < count; ++i)
        setLetter(row.letters[i], word.substr(2 * i, 2));
    std::size_t randomFrom = count;
    if (field.find('*') == std::string_view::npos) {
        // The field's pairs follow the word's; a word and field of more than a pool's letters are cut.
        for (std::size_t j = 0; 2 * j < field.size() && count + j < kPoolSize; ++j)
            setLetter(row.letters[count + j], field.substr(2 * j, 2));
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
            setLetter(row.letters[position], field.substr(position, 1));
    }
    for (; position < kPoolSize; ++position)
        setRandomLatinCapital(row.letters[position]);
}

/// Builds `row` from a record line's fields. Returns false, leaving the row alone, when its word cannot
/// be played: no letter, or more letters than answer slots.
bool buildRow(const Fields& fields, PoolRule rule, WordData& row) {
    const UpperCased word(fields[Word], rule);
    const unsigned int count = letterCountOf(word.text(), rule);
    if (count == 0 || count > kSlotCount) {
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

std::size_t readWordsFile(std::string_view bytes, PoolRule rule, std::span<WordData> rows) {
    std::string_view text = textOf(bytes);
    Fields fields;
    std::size_t filled = 0;
    while (filled < rows.size()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) break; // a last line without a line feed is not read
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line.size() > kMaxLineBytes) {
            STAGE_LOG_WARN(kTag, "a line of %zu bytes ends the word list after %zu rows", line.size(),
                           filled);
            break;
        }
        if (line.size() < kMinLineBytes || line.find(".gif") != std::string_view::npos) continue;
        if (!splitFields(line, fields)) {
            STAGE_LOG_WARN(kTag, "skipping a line with a field longer than %zu bytes", kMaxFieldBytes);
            continue;
        }
        if (buildRow(fields, rule, rows[filled])) ++filled;
    }
    return filled;
}
