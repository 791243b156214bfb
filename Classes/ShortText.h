#pragma once
// Text of a few bytes held in place, for the fields of the word table: reading two thousand rows then
// copies bytes into the rows instead of filling twenty strings each.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

template <std::size_t Capacity> class ShortText {
    static_assert(Capacity <= UINT8_MAX);

  public:
    ShortText() = default;
    ShortText(std::string_view text) { assign(text); }
    ShortText(const std::string& text) { assign(text); }
    ShortText(const char* text) { assign(text); }

    /// Keeps the first `Capacity` bytes of a longer text; the word table's fields are sized so that
    /// every field the reader keeps fits.
    void assign(std::string_view text) {
        size_ = static_cast<std::uint8_t>(std::min(text.size(), Capacity));
        std::copy_n(text.data(), size_, bytes_.data());
    }

    std::string_view view() const { return {bytes_.data(), size_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    friend bool operator==(const ShortText& text, std::string_view other) { return text.view() == other; }
    friend std::ostream& operator<<(std::ostream& out, const ShortText& text) { return out << text.view(); }

  private:
    std::array<char, Capacity> bytes_{};
    std::uint8_t size_ = 0;
};
