#include "stage/sound/SoundEngine.h"
#include "stage/testing/RecordingSoundBackend.h"

#include "LogCapture.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using stage::RecordingSoundBackend;
using stage::SoundEngine;

class SoundEngineTest : public testing::Test {
  protected:
    void SetUp() override { SoundEngine::shared().setEffectsVolume(1.0f); }
    void TearDown() override { SoundEngine::shared().shutdown(); }
};

TEST_F(SoundEngineTest, RecorderSeesPreloadsPlaysAndStops) {
    auto& sounds = RecordingSoundBackend::install();
    SoundEngine& engine = SoundEngine::shared();
    EXPECT_TRUE(engine.preloadEffect("sounds/click.mp3"));
    EXPECT_TRUE(engine.playEffect("sounds/click.mp3"));
    engine.setEffectsVolume(0.0f);
    engine.playEffect("sounds/win.mp3");
    engine.stopAllEffects();

    EXPECT_EQ(sounds.preloads(), std::vector<std::string>{"sounds/click.mp3"});
    // A silent play is still recorded, so both plays are expected. Each entry holds the volume at
    // the time it was started: 1 for the click, 0 for the win sound.
    ASSERT_EQ(sounds.plays().size(), 2u);
    EXPECT_EQ(sounds.plays()[0].path, "sounds/click.mp3");
    EXPECT_FLOAT_EQ(sounds.plays()[0].volume, 1.0f);
    EXPECT_EQ(sounds.plays()[1].path, "sounds/win.mp3");
    EXPECT_FLOAT_EQ(sounds.plays()[1].volume, 0.0f);
    EXPECT_EQ(sounds.stopAllCount(), 1);
    EXPECT_FLOAT_EQ(sounds.volume(), 0.0f);
}

TEST_F(SoundEngineTest, VolumeIsClampedAndHandedToANewBackend) {
    SoundEngine& engine = SoundEngine::shared();
    // Requests outside 0 to 1 are moved to the nearer end: -3 is kept as 0 and 7 as 1.
    const struct {
        float asked;
        float kept;
    } rows[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {-3.0f, 0.0f}, {7.0f, 1.0f}};
    for (const auto& row : rows) {
        engine.setEffectsVolume(row.asked);
        EXPECT_FLOAT_EQ(engine.effectsVolume(), row.kept) << "asked " << row.asked;
    }
    engine.setEffectsVolume(0.0f);
    // The recorder arrives after the volume was set, so the 0 it reports must have been passed on
    // at installation.
    auto& sounds = RecordingSoundBackend::install();
    EXPECT_FLOAT_EQ(sounds.volume(), 0.0f);
}

TEST_F(SoundEngineTest, StoppingBeforeAnyPlayOpensNoDevice) {
    SoundEngine::shared().stopAllEffects();
    SoundEngine::shared().setEffectsVolume(0.5f);
    // No backend was made: installing one hands back nothing.
    EXPECT_EQ(SoundEngine::shared().setBackend(nullptr), nullptr);
}

// The real mixer on whatever device the machine has, or on the silent driver when it has none.
// beep.mp3 is a 0.1 s sine made with sox; broken.mp3 is text with an mp3 name.
TEST_F(SoundEngineTest, MixerPlaysAnMp3AndLogsABrokenFileOnce) {
    testing_support::LogCapture errors(stage::LogLevel::Error);
    SoundEngine& engine = SoundEngine::shared();
    const std::string beep = testing_support::sourcePath("tests/fixtures/sounds/beep.mp3");
    const std::string broken = testing_support::sourcePath("tests/fixtures/sounds/broken.mp3");

    EXPECT_TRUE(engine.preloadEffect(beep));
    EXPECT_TRUE(engine.playEffect(beep));
    engine.stopAllEffects();
    // The broken file fails twice, on preload and on play, but may log only once. With the one
    // message for the missing file that makes the two lines counted below.
    EXPECT_FALSE(engine.preloadEffect(broken));
    EXPECT_FALSE(engine.playEffect(broken));
    // A missing file makes playEffect return false.
    EXPECT_FALSE(engine.playEffect(testing_support::sourcePath("tests/fixtures/sounds/missing.mp3")));

    ASSERT_EQ(errors.lines().size(), 2u);
    EXPECT_NE(errors.lines()[0].find("broken.mp3"), std::string::npos);
    EXPECT_NE(errors.lines()[1].find("missing.mp3"), std::string::npos);
}

} // namespace
