#include "layout/JsonText.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace stage::layout {

using nlohmann::json;

namespace {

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
        double value = 0;
        const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
        // Out of a double's range the library's reading stands: zero, or infinity, which it refuses.
        const bool whole = error == std::errc() && end == written.data() + written.size();
        return json_sax_dom_parser::number_float(whole ? value : libraryValue, token);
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
