// Reading a 2000-row words file into the word table, against only reading the same file and counting
// its lines: the reader's own cost is the ratio of the two (goal: at most 2).

#include "GameManager.h"

#include "stage/FileUtils.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int kRows = 2000;

/// A words file as the content tools make them: a word of 3 to 8 letters, a pool field that starts with
/// the word, four picture names. Russian pools are left to the reader's random fillers half the time.
std::string wordsFile(bool russian) {
    std::mt19937 random(7);
    const std::string latin = "abcdefghijklmnopqrstuvwxyz";
    const std::string cyrillic = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
    auto letter = [&] {
        if (!russian) return latin.substr(random() % latin.size(), 1);
        return cyrillic.substr(2 * (random() % (cyrillic.size() / 2)), 2);
    };
    std::string text = "\xEF\xBB\xBF";
    for (int row = 0; row < kRows; ++row) {
        std::string word;
        for (unsigned i = 0, n = 3 + random() % 6; i < n; ++i)
            word += letter();
        std::string pool;
        if (russian && row % 2) {
            pool = "*";
        } else {
            for (unsigned i = 0, n = russian ? 14 - static_cast<unsigned>(word.size() / 2)
                                             : 14 - static_cast<unsigned>(word.size());
                 i < n; ++i)
                pool += letter();
            if (!russian) pool = word + pool;
        }
        text.append(word).append(" ").append(pool);
        for (int p = 1; p <= 4; ++p)
            text.append(" ")
                .append(std::to_string(row + 1))
                .append("_")
                .append(std::to_string(p))
                .append(".jpg");
        text.append("\r\n");
    }
    return text;
}

/// The data folder holds one words file for the benchmark's language.
class WordsFolder {
  public:
    explicit WordsFolder(const char* language) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexiview-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern + "/";
        stage::FileUtils::shared().setWritablePath(folder_);
        path_ = folder_ + language + "_wordsUTF8.txt";
        std::ofstream(path_, std::ios::binary) << wordsFile(std::strcmp(language, "ru") == 0);
        std::strcpy(GameManager::sharedGameManager()->language, language);
    }
    ~WordsFolder() { std::filesystem::remove_all(folder_); }
    const std::string& path() const { return path_; }

  private:
    std::string folder_;
    std::string path_;
};

const char* languageOf(const benchmark::State& state) {
    return state.range(0) ? "ru" : "en";
}

void BM_LoadWordTable(benchmark::State& state) {
    WordsFolder folder(languageOf(state));
    GameManager& game = *GameManager::sharedGameManager();
    for (auto _ : state) {
        game.loadWordsData();
        benchmark::DoNotOptimize(GameManager::wordsLoaded);
    }
    if (GameManager::wordsLoaded != kRows) state.SkipWithError("not every row was read");
    state.SetLabel(languageOf(state));
}

void BM_ReadAndCountLines(benchmark::State& state) {
    WordsFolder folder(languageOf(state));
    for (auto _ : state) {
        const auto text = stage::FileUtils::shared().readWholeFile(folder.path());
        benchmark::DoNotOptimize(std::count(text->begin(), text->end(), '\n'));
    }
    state.SetLabel(languageOf(state));
}

BENCHMARK(BM_LoadWordTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndCountLines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
