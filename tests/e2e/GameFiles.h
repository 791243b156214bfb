#pragma once
// The player's files as the end-to-end tests look at them: the save file and the words files.

#include <optional>
#include <string>
#include <vector>

namespace e2e {

/// The fourteen numbers of "game.save" in the data folder, or nothing when it does not read whole.
std::optional<std::vector<int>> readSaveFile(const std::string& dataFolder);
void writeSaveFile(const std::string& dataFolder, const std::vector<int>& fields);

/// The words file's row for `level` (counted from 1): word, letters and the four picture names.
std::vector<std::string> wordsRow(const std::string& wordsFilePath, int level);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

} // namespace e2e
