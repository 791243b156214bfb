// The store killed while it writes its balance, 200 times over: "store.balances" always holds a whole
// balance, the one before the purchase that was cut short or the one after it, and the next start of
// the store reads it back through its keyed check. The kills run in eight chains of 25, each chain a
// test of its own in a folder of its own, so that the chains run side by side.

#include "ChildProcess.h"
#include "TestPaths.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;

constexpr int kChains = 8;
constexpr int kRoundsPerChain = 25;
constexpr int kPackCoins = 1000;
constexpr const char* kSecret = "the crash test's secret";

ChildProcess startStore(const std::string& folder) {
    return ChildProcess::start({LEXIVIEW_JAVA, "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC", "-Xshare:auto",
                                "-cp", LEXIVIEW_TEST_CLASS_PATH, "org.morvenix.testing.BalanceWriter", folder,
                                kSecret});
}

/// "loaded N" or "saved N": N, or -1 for any other line.
int balanceIn(const std::optional<std::string>& line, const std::string& word) {
    const std::string prefix = word + " ";
    if (!line || !line->starts_with(prefix)) return -1;
    return std::stoi(line->substr(prefix.size()));
}

/// The balance a whole file holds ("currency_money=N\ncheck=<64 hex digits>\n"), or -1 when the file is
/// torn or not in that form.
int balanceOnDisk(const std::string& path) {
    std::ifstream in(path);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string head = "currency_money=";
    const std::size_t digitsEnd = text.find_first_not_of("0123456789", head.size());
    if (!text.starts_with(head) || digitsEnd == head.size() || digitsEnd == std::string::npos) return -1;
    const std::string check = text.substr(digitsEnd);
    const std::string checkHead = "\ncheck=";
    const bool whole = check.size() == checkHead.size() + 64 + 1 && check.starts_with(checkHead) &&
                       check.back() == '\n' &&
                       check.find_first_not_of("0123456789abcdef", checkHead.size()) == check.size() - 1;
    return whole ? std::stoi(text.substr(head.size(), digitsEnd - head.size())) : -1;
}

class BalanceCrash : public testing::TestWithParam<int> {};

TEST_P(BalanceCrash, AKillAtAnyMomentLeavesTheOldBalanceOrTheNewOneAndItPassesTheCheck) {
    testing_support::ScratchFolder data;
    const std::string file = data.path() + "store.balances";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pause(0, 5000); // microseconds after the first save
    int onDisk = 0;
    for (int round = 0; round <= kRoundsPerChain; ++round) {
        ChildProcess store = startStore(data.path());
        // The store's own start is the check: a balance that failed it would load as 0 and be put aside.
        ASSERT_EQ(balanceIn(store.readLine(60s), "loaded"), onDisk) << "round " << round;
        ASSERT_FALSE(std::filesystem::exists(file + ".refused")) << "round " << round;
        if (round == kRoundsPerChain) break; // the last start only reads back what the last kill left

        ASSERT_EQ(balanceIn(store.readLine(60s), "saved"), onDisk + kPackCoins) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const std::vector<std::string> unread = store.kill();
        const int reported = unread.empty() ? onDisk + kPackCoins : balanceIn(unread.back(), "saved");

        const int found = balanceOnDisk(file);
        ASSERT_TRUE(found == reported || found == reported + kPackCoins)
            << "round " << round << ": reported " << reported << ", on disk " << found;
        onDisk = found;
    }
}

INSTANTIATE_TEST_SUITE_P(EachChain, BalanceCrash, testing::Range(0, kChains));

} // namespace
