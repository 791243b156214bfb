#pragma once
// Strict reading of one JSON object of a layout file: typed values with defaults, and an error for
// every key nobody asked for (a misspelt key is a mistake in the file, not something to skip).
//
// A failed read throws `LayoutFault`; the reader catches it at the top and turns it into its one
// error line. Nothing outside the layout reader sees the exception.

#include "stage/core/Geometry.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace stage::layout {

/// The first fault found in a layout file: where (a path into the document) and what.
struct LayoutFault : std::runtime_error {
    LayoutFault(std::string where, const std::string& message)
        : std::runtime_error(message), where(std::move(where)) {}
    std::string where;
};

class FieldReader {
  public:
    /// `where` names the object in messages; `noun` is what its keys are called ("key", "property").
    FieldReader(const nlohmann::json& object, std::string where, std::string noun = "key");

    const std::string& where() const { return where_; }
    bool has(const char* key) const { return object_.contains(key); }
    /// The value under `key`, marked as used; nullptr when absent.
    const nlohmann::json* take(const char* key);

    std::optional<std::string> string(const char* key);
    std::string requiredString(const char* key);
    std::optional<double> number(const char* key);
    std::optional<int> integer(const char* key);
    std::optional<bool> boolean(const char* key);
    std::optional<Vec2> pair(const char* key);
    /// A colour [r, g, b], each an integer 0..255.
    std::optional<Color3B> color(const char* key);
    /// One of `choices`; gives its index.
    std::optional<int> choice(const char* key, std::initializer_list<const char*> choices);

    /// Faults on the first key nobody took.
    void finish() const;
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void failKey(const char* key, const std::string& requirement) const;

  private:
    const nlohmann::json& object_;
    std::string where_;
    std::string noun_;
    std::set<std::string> taken_;
};

/// Checks that `value` is an object, faulting at `where` with what it should have been.
const nlohmann::json& requireObject(const nlohmann::json& value, const std::string& where,
                                    const std::string& what);
/// The number pair in `value`, or nothing when it is not an array of two numbers.
std::optional<Vec2> asPair(const nlohmann::json& value);
/// The colour in `value`, or nothing when it is not [r, g, b] integers 0..255.
std::optional<Color3B> asColor(const nlohmann::json& value);

} // namespace stage::layout
