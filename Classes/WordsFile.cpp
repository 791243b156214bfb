#include "WordsFile.h"

#include "UpperCase.h"

#include "stage/Log.h"

#include <algorithm>
#include <array>
#include <cstdlib>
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

/// The six fields of a record line. A line that gives fewer keeps the earlier line's values for the rest.
using Fields = std::array<std::string, FieldCount>;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// Splits a line into white-space separated fields, as many as there are up to six. Returns false, and
/// changes nothing, when a field is longer than a field may be.
bool splitFields(std::string_view line, Fields& fields) {
    std::array<std::string_view, FieldCount> found;
    std::size_t count = 0;
    std::size_t i = 0;
    while (count < found.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i - start > kMaxFieldBytes) return false;
        found[count++] = line.substr(start, i - start);
    }
    for (std::size_t k = 0; k < count; ++k)
        fields[k].assign(found[k]);
    return true;
}

/// A field upper-cased the way its language needs, in a buffer of its own (the field itself is kept as
/// read for the lines that inherit it).
class UpperCased {
  public:
    UpperCased(const std::string& field, PoolRule rule) {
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

void setRandomCyrillicCapital(std::string& letter) {
    const long r = lrand48() % 32; // А..Я; Ё lies outside this block and is never drawn
    letter.assign({static_cast<char>(0xD0), static_cast<char>(0xAF - r)});
}

void setRandomLatinCapital(std::string& letter) {
    letter.assign(1, static_cast<char>('A' + lrand48() % 25)); // 'A'..'Y', as the pools have always had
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
        row.letters[position].assign(text.substr(i, bytes));
        i += bytes;
    }
    return position;
}

void fillCyrillicPool(std::string_view word, std::string_view field, WordData& row) {
    const std::size_t count = row.letterCount;
    for (std::size_t i = 0; i < count; ++i)
        row.letters[i].assign(word.substr(2 * i, 2));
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
            row.letters[position].assign(1, field[position]);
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
        STAGE_LOG_WARN(kTag, "skipping the word \"%s\": %u letters, a word needs 1 to %zu",
                       fields[Word].c_str(), count, kSlotCount);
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
        row.images[i] = fields[FirstPicture + i];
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
