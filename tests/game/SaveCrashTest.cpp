// The game killed while it saves, 200 times over: "game.save" always reads back whole, as the progress
// from just before the save that was cut short or from that save itself, never a torn mix.

#include "ChildProcess.h"
#include "GameStateFixture.h"
#include "SaveFile.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {

using G = GameManager;
using namespace std::chrono_literals;

constexpr int kRounds = 200;

/// The save numbers of progress step `k`: every field moves with `k`, so a file mixed from two steps
/// matches no step.
std::array<int, kSaveFieldCount> fieldsOfStep(int k) {
    return {k % 2, (k / 2) % 2, (k / 3) % 2, k,           10 * k, 500 - k,     3 * k,
            k % 7, k % 4,       (k / 4) % 2, (k / 5) % 2, 1,      (k / 6) % 2, (k / 7) % 2};
}

void setStep(int k) {
    const auto fields = fieldsOfStep(k);
    int* leading[] = {
        &G::soundOn, &G::hintOpenLetterUsed, &G::hintRemoveLettersUsed, &G::level,         &G::score,
        &G::money,   &G::moneyVendra,        &G::moneySponsorPay,       &G::openImageCount};
    for (std::size_t i = 0; i < std::size(leading); ++i)
        *leading[i] = fields[i];
    for (std::size_t i = 0; i < kPicturesPerLevel; ++i)
        G::imageOpened[i] = static_cast<unsigned char>(fields[std::size(leading) + i]);
    G::rated = fields[kSaveFieldCount - 1];
}

/// Goes on from the saved step, saving one step after the other and reporting each once it is on disk.
void saveStepsUntilKilled(int out) {
    GameManager& game = *G::sharedGameManager();
    int step = game.loadGameFromFile() ? G::level : 0;
    for (;;) {
        setStep(++step);
        if (!game.saveGameToFile()) testing_support::writeLine(out, "failed");
        testing_support::writeLine(out, std::to_string(step));
    }
}

int lastReported(int before, const std::vector<std::string>& lines) {
    return lines.empty() ? before : std::stoi(lines.back());
}

class SaveCrash : public testing_support::GameStateTest {};

TEST_F(SaveCrash, AKillAtAnyMomentLeavesTheOldSaveOrTheNewOne) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pause(0, 3000); // microseconds after the first save
    int saved = 0;                                     // the step known to be on disk
    for (int round = 0; round < kRounds; ++round) {
        testing_support::ChildProcess child = testing_support::ChildProcess::run(saveStepsUntilKilled);
        const std::optional<std::string> first = child.readLine(20s);
        ASSERT_TRUE(first) << "round " << round << ": the child never saved";
        ASSERT_EQ(*first, std::to_string(saved + 1))
            << "round " << round << ": it did not go on from the file";
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const std::vector<std::string> unread = child.kill();
        ASSERT_EQ(std::count(unread.begin(), unread.end(), "failed"), 0) << "round " << round;
        const int reported = lastReported(saved + 1, unread);

        const SaveNumbers numbers = readSaveNumbers(readSaveFile());
        ASSERT_EQ(numbers.count, kSaveFieldCount) << "round " << round << ": a torn file: " << readSaveFile();
        const int onDisk = numbers.values[3];
        ASSERT_TRUE(onDisk == reported || onDisk == reported + 1)
            << "round " << round << ": reported " << reported << ", on disk " << onDisk;
        ASSERT_EQ(numbers.values, fieldsOfStep(onDisk)) << "round " << round << ": " << readSaveFile();
        saved = onDisk;
    }
    // Kills in the middle of writing leave at most the one half-written file beside the save.
    int filesInTheDataFolder = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(savePath()).parent_path()))
        ++filesInTheDataFolder;
    EXPECT_LE(filesInTheDataFolder, 2);
    // And the game itself reads the last one back as that step.
    ASSERT_TRUE(game().loadGameFromFile());
    EXPECT_EQ(G::level, saved);
    EXPECT_EQ(G::money, 500 - saved);
}

} // namespace
