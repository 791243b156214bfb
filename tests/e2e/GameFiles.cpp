#include "GameFiles.h"

#include "TestPaths.h"

#include <fstream>
#include <sstream>

namespace e2e {

std::optional<std::vector<int>> readSaveFile(const std::string& dataFolder) {
    std::istringstream numbers(readFile(dataFolder + "game.save"));
    std::vector<int> fields;
    for (int field = 0; numbers >> field;)
        fields.push_back(field);
    // Stopping anywhere but at the end of the text means something that is no number was met.
    if (fields.size() != 14 || !numbers.eof()) return std::nullopt;
    return fields;
}

std::string englishWordList() {
    return readFile(testing_support::sourcePath("content/images_en/images_en.txt"));
}

std::string englishWord(int level) {
    std::istringstream lines(englishWordList());
    std::string line;
    for (int row = 1; std::getline(lines, line); ++row) {
        // A row without a space is taken whole.
        if (row == level) return line.substr(0, line.find(' '));
    }
    return {};
}

std::vector<std::string> picturesOfLevel(const std::string& list, int level) {
    std::istringstream lines(list);
    std::string line;
    for (int row = 1; std::getline(lines, line); ++row) {
        if (row != level) continue;
        std::istringstream fields(line);
        std::vector<std::string> values;
        for (std::string field; fields >> field;)
            values.push_back(field);
        return {values.begin() + 2, values.end()};
    }
    return {};
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace e2e
