#pragma once
// A key-to-text table read from an XML property list, such as a language's localisation table:
//
//     <plist version="1.0"><dict>
//         <key>$(Play)</key><string>Играть</string>
//     </dict></plist>
//
// Only string values are kept (other value kinds are skipped); texts are UTF-8 as in the file. A file
// that is missing or malformed gives an empty table and one log line, so a screen keeps its own texts.
// A value type: copy it freely. Threading: main thread, as it reads through `FileUtils`.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace stage {

class Dictionary {
  public:
    Dictionary() = default;

    /// Reads a resource-relative or absolute path through `FileUtils`.
    static Dictionary fromFile(std::string_view path);
    /// Parses a document held in memory; `source` names it in the log line.
    static Dictionary fromXml(std::string_view document, std::string_view source);

    /// The text for the key, or nothing when the table has no such key.
    std::optional<std::string> text(std::string_view key) const;
    std::size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }

  private:
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
};

} // namespace stage
