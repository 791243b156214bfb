// The desktop build's frames of the menu and of level 1 at one frame size, for the browser test that
// compares the page's frames with them (tests/web/frames.test.mjs). The test library is driven as the
// desktop host drives it, and brought to the same moments as that test brings the page: the letter
// pool's shuffle seeded from a fixed time; the clock held once a screen shows; `settle` frames, so
// every entering timeline has ended; the timelines started again; `phase` frames more.
//
//   lexiview_desktop_frames WIDTH HEIGHT CONTENT_URL OUT_FOLDER SETTLE PHASE SHUFFLE_SECONDS
//
// Writes OUT_FOLDER/menu.png and OUT_FOLDER/level.png.

#include "LibraryHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Moment {
    int settleFrames;
    int phaseFrames;
};

struct FrameWriter {
    e2e::LibraryHost& host;
    int width, height;
    std::filesystem::path folder;
    std::vector<std::uint32_t> pixels;

    void write(const std::string& name) {
        host.copyFrame(pixels, width, height);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!surface) throw std::runtime_error(SDL_GetError());
        const std::string path = (folder / (name + ".png")).string();
        const int written = IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
        if (written != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
    }
};

/// The screen that shows, held at the same moment as the browser test holds it.
void holdAtMoment(e2e::LibraryHost& host, const Moment& moment) {
    host.holdClock(true);
    host.runFrames(moment.settleFrames);
    host.restartTimelines();
    host.runFrames(moment.phaseFrames);
    host.frame(); // the host's next frame, which shows it
}

bool onSettledGameScreen(const e2e::SceneView& view) {
    return !view.inTransition() && view.has("GameLayer") && !view.has("WinLayer");
}

void writeFrames(char** argument) {
    const int width = std::atoi(argument[1]), height = std::atoi(argument[2]);
    // Made whole before the host enters the source folder.
    const std::filesystem::path folder = std::filesystem::absolute(argument[4]);
    const Moment moment{std::atoi(argument[5]), std::atoi(argument[6])};
    std::filesystem::create_directories(folder);
    const std::filesystem::path data = folder / "data/";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    e2e::LaunchOptions options;
    options.dataFolder = data.string();
    options.contentUrl = argument[3];
    options.width = width;
    options.height = height;
    e2e::LibraryHost host(options);
    host.fixShuffle(std::atol(argument[7]));
    FrameWriter writer{host, width, height, folder, {}};

    if (!host.runUntilShowing("MainMenuLayer")) throw std::runtime_error("the menu did not come up");
    holdAtMoment(host, moment);
    writer.write("menu");

    host.holdClock(false);
    const e2e::SceneNode* play = host.scene().firstOfClass("stage::ControlButton");
    if (!play) throw std::runtime_error("no play button on the menu");
    host.tap(*play);
    if (!host.runUntil(onSettledGameScreen)) throw std::runtime_error("the game screen did not come up");
    holdAtMoment(host, moment);
    writer.write("level");
    std::filesystem::remove_all(data);
}

} // namespace

int main(int count, char** argument) {
    if (count != 8) {
        std::fprintf(
            stderr,
            "usage: %s WIDTH HEIGHT CONTENT_URL OUT_FOLDER SETTLE_FRAMES PHASE_FRAMES SHUFFLE_SECONDS\n",
            argument[0]);
        return 2;
    }
    try {
        writeFrames(argument);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "desktop frames: %s\n", error.what());
        return 1;
    }
}
