#pragma once
// The player's files as the end-to-end tests look at them: the save file and the words files.

#include <optional>
#include <string>
#include <vector>

namespace e2e {

/// The fourteen numbers of "game.save" in the data folder, or nothing when it does not read whole.
std::optional<std::vector<int>> readSaveFile(const std::string& dataFolder);

/// The English word list as the content server serves it (the shipped copy is the same).
std::string englishWordList();
/// The English word of `level` (counted from 1).
std::string englishWord(int level);
/// The four picture names of `level` (counted from 1) in a word list; none past its end.
std::vector<std::string> picturesOfLevel(const std::string& list, int level);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

} // namespace e2e
