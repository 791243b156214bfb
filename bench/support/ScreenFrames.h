#pragma once
// A frame of each of the game's screens, repainted whole, measured by playing the real game to each
// screen in turn, and the floor of a frame of that size: one full-frame blend of one picture over
// another by plain code the compiler vectorises. The native benchmark (bench/screen_frames.cpp) and the
// browser's (bench/web/) measure with this same code.
//
// The game runs with the renderer the caller chooses (software unless told otherwise), no content
// server and the shipped first level. It is played to each screen in turn: splash, main menu, game
// screen, a tile in flight, the hint, coin-store, share, rate-us and downloader dialogs over the game
// screen, and the level-complete screen. On each, every frame runs the game's frame at the host's
// interval (so what moves, moves: the menu's pulse, the tile, the rays) and has the renderer paint all
// of it, not only what changed. The splash alone stands still, since its next frame would leave it.
//
// A repetition is the mean of 20 frames; each screen is measured five times. A frame's time runs until
// the drawing's `finishFrame` returns: a renderer that hands its work to a graphics chip has the chip's
// part counted too, not only the calls that queued it.
//
// Threading: the engine's main thread. The game launches once per process: one size a process.

#include <functional>
#include <memory>

namespace stage {
class FrameRenderer;
}

namespace bench_support {

constexpr int kRepetitions = 5;

enum Screen {
    kFloor,
    kSplash,
    kMenu,
    kGameScreen,
    kTileInFlight,
    kHintDialog,
    kStoreDialog,
    kShareDialog,
    kRateUsDialog,
    kDownloader,
    kLevelComplete,
    kScreens
};

/// The screens' names, as the benchmarks name them.
inline constexpr const char* kScreenNames[kScreens] = {
    "Floor",       "Splash",      "Menu",         "GameScreen", "TileInFlight", "HintDialog",
    "StoreDialog", "ShareDialog", "RateUsDialog", "Downloader", "LevelComplete"};

/// Seconds per frame of each screen's repetitions.
struct Measures {
    double seconds[kScreens][kRepetitions] = {};
};

struct FrameSize {
    int width, height;
};

/// How the frames are drawn: the renderer made for a frame of a size, and what each frame waits for
/// once drawn, before its time is taken.
struct Drawing {
    std::function<std::unique_ptr<stage::FrameRenderer>(FrameSize)> makeRenderer;
    std::function<void()> finishFrame = [] {};
};

/// The software renderer, painting with `bandThreads` threads beside the main one (-1: as many as pay
/// on this machine); its frame is done when it has been drawn.
Drawing softwareDrawing(int bandThreads = -1);

/// Plays the game to each screen at `size` and measures its frames, and the floor; false (with a line
/// on stderr) when a screen did not come up or the renderer could not be made. `resources` is the
/// folder of the shipped resources.
bool measureScreens(FrameSize size, const char* resources, Measures& measures,
                    const Drawing& drawing = softwareDrawing());

} // namespace bench_support
