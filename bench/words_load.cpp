// Reading a 2000-row words file into the word table, against only reading the same file and counting
// its lines: the reader's own cost is the ratio of the two (goal: at most 2). And the splash's work on
// the largest word list a server can send, judged and kept in the frame its answer arrives in.

#include "GameManager.h"
#include "GameSettingsNaming.h"
#include "WordListUpdate.h"

#include "stage/io/FileUtils.h"
#include "stage/net/HttpClient.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// The game's settings names, before anything reads the settings.
[[maybe_unused]] const bool kSettingsNamed = (nameGameSettings(), true);

constexpr int kRows = 2000;

/// A 2000-row words file made of the rows the content server serves for the language (upper-case words,
/// full pools, real picture names), repeated until there are enough.
std::string wordsFile(bool russian) {
    const std::string served =
        std::string(LEXIVIEW_SOURCE_DIR) +
        (russian ? "/content/images/images_rus.txt" : "/content/images_en/images_en.txt");
    const std::optional<std::string> rows = stage::FileUtils::shared().readWholeFile(served);
    if (!rows || rows->empty() || rows->back() != '\n') std::abort();
    std::string text;
    std::string_view rest;
    for (int row = 0; row < kRows; ++row) {
        if (rest.empty()) rest = *rows;
        const std::size_t end = rest.find('\n') + 1;
        text.append(rest.substr(0, end));
        rest.remove_prefix(end);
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

/// The largest list the word-list request takes: 2000 served rows, each padded with blanks to the
/// longest line the reader reads.
std::string largestServedList() {
    const std::string rows = wordsFile(false);
    std::string list;
    for (std::size_t start = 0, end; (end = rows.find('\n', start)) != std::string::npos; start = end + 1)
        list += rows.substr(start, end - start) + std::string(kMostLineBytes - (end - start), ' ') + "\n";
    return list;
}

void BM_KeepLargestServedList(benchmark::State& state) {
    WordsFolder folder("en");
    const stage::HttpResponse response{.succeeded = true, .statusCode = 200, .body = largestServedList()};
    if (response.body.size() > GameManager::kMostWordListBytes) state.SkipWithError("past the request's cap");
    for (auto _ : state)
        if (!keepWordList(response, "en", kRows)) state.SkipWithError("the list was refused");
    state.SetLabel(std::to_string(response.body.size()) + " bytes");
}

void BM_CountLinesOfLargestServedList(benchmark::State& state) {
    const std::string list = largestServedList();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count(list.begin(), list.end(), '\n'));
}

BENCHMARK(BM_LoadWordTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepLargestServedList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountLinesOfLargestServedList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndCountLines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
