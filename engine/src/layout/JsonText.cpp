#include "layout/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

namespace stage::layout {

using nlohmann::json;

namespace {

/// A double from the whole of `written`, whatever the locale; nothing when it is not one or is out of
/// a double's range. The browser build's C++ library reads only integers with from_chars, and its C
/// library knows no locale but "C", so there strtod reads the point the same way.
std::optional<double> wholeDouble(const std::string& written) {
    double value = 0;
#if defined(__EMSCRIPTEN__)
    errno = 0;
    char* end = nullptr;
    value = std::strtod(written.c_str(), &end);
    const bool whole = errno == 0 && end == written.c_str() + written.size();
#else
    const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
    const bool whole = error == std::errc() && end == written.data() + written.size();
#endif
    if (!whole) return std::nullopt;
    return value;
}

/// The JSON library's own document builder, but for the numbers with a fraction or an exponent.
class LocaleFreeBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
  public:
    using json_sax_dom_parser::json_sax_dom_parser;

    /// `token` is the number as written, except that the JSON library's reading has put the locale's
    /// decimal point for the '.'; a JSON number holds no other character outside digits, signs and
    /// exponents, so any such character is the point.
    bool number_float(double libraryValue, const std::string& token) {
        std::string written = token;
        std::replace_if(
            written.begin(), written.end(),
            [](char c) { return !(c >= '0' && c <= '9') && c != '-' && c != '+' && c != 'e' && c != 'E'; },
            '.');
        // Out of a double's range the library's reading stands: zero, or infinity, which it refuses.
        return json_sax_dom_parser::number_float(wholeDouble(written).value_or(libraryValue), token);
    }
};

} // namespace

json parseJsonText(std::string_view text) {
    json document;
    LocaleFreeBuilder builder(document);
    json::sax_parse(text, &builder);
    return document;
}

} // namespace stage::layout
