#pragma once
// JSON text to a document, with every number with a fraction or an exponent read by std::from_chars:
// the locale the game sets for its Russian letters can never change how a layout reads.

#include <nlohmann/json.hpp>

#include <string_view>

namespace stage::layout {

/// The document `text` holds; throws what nlohmann::json::parse throws for the same text.
nlohmann::json parseJsonText(std::string_view text);

} // namespace stage::layout
