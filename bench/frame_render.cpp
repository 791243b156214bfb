// One frame of a busy screen at 480 × 800 (40 pictures, four of them turned, and 10 labels) drawn by
// the engine, against a plain SDL program drawing the same textured quads with the same calls. The
// figure is the ratio of the two; the engine's walk of the node tree should cost little on top.

#include "stage/nodes/Label.h"
#include "stage/nodes/Sprite.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/Director.h"
#include "stage/scene/GraphicsView.h"
#include "stage/scene/Scene.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 480, kFrameHeight = 800;
constexpr float kDesignWidth = 320, kDesignHeight = 480;
constexpr float kContentScale = 2;
constexpr int kPicturePixels = 96;
constexpr float kLabelPoints = 16;
const std::string kFont = std::string(LEXIVIEW_SOURCE_DIR) + "/Resources/fonts/Nunito-ExtraBold.ttf";

struct PictureSpec {
    float x, y, degrees;
    int picture;
};

struct LabelSpec {
    float x, y;
    std::string text;
};

std::vector<PictureSpec> pictureSpecs() {
    std::vector<PictureSpec> specs;
    for (int i = 0; i < 40; ++i) {
        // Pictures 3, 13, 23 and 33 are turned, by 15, 30, 45 and 60 degrees.
        const float degrees = i % 10 == 3 ? 15.0f * static_cast<float>(i / 10 + 1) : 0.0f;
        // Five columns 64 apart and eight rows 60 apart: i = 7 is column 2, row 1, so it sits at
        // (160, 90) and shows picture 3.
        specs.push_back(
            {32.0f + static_cast<float>(i % 5) * 64, 30.0f + static_cast<float>(i / 5) * 60, degrees, i % 4});
    }
    return specs;
}

std::vector<LabelSpec> labelSpecs() {
    // The loop below indexes this array up to 9, so it must keep at least ten entries.
    const char* texts[] = {"Уровень 12", "Été brûlant", "Score 5500", "ПОДСКАЗКА", "Château",
                           "Münze 30",   "Привет!",     "Ça va?",     "Coins 555", "Ёлка"};
    std::vector<LabelSpec> specs;
    for (int i = 0; i < 10; ++i)
        specs.push_back(
            {20.0f + static_cast<float>(i % 2) * 160, 40.0f + static_cast<float>(i) * 44, texts[i]});
    return specs;
}

// Four gradient pictures, each its own colour.
SDL_Surface* makePicture(int index) {
    // The caller takes over the surface.
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, kPicturePixels, kPicturePixels, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kPicturePixels; ++y) {
        // The pitch is in bytes and may exceed the width times four, so the row's start is found
        // in bytes before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < kPicturePixels; ++x) {
            // The red of pictures 2 and 3 passes 255 and wraps in the cast: picture 3 reaches 256
            // at x = 38 and starts again from 0.
            row[x] = SDL_MapRGBA(pixels->format, static_cast<Uint8>(x * 2 + index * 60),
                                 static_cast<Uint8>(y * 2), static_cast<Uint8>(200 - index * 40), 255);
        }
    }
    return pixels;
}

// ---- the engine ----------------------------------------------------------------------------------

void BM_EngineFrame(benchmark::State& state) {
    stage::GraphicsView& view = stage::GraphicsView::shared();
    view.setFrameSize(kFrameWidth, kFrameHeight);
    view.setDesignResolutionSize(kDesignWidth, kDesignHeight, stage::ResolutionPolicy::NoBorder);
    stage::Director::shared().setContentScaleFactor(kContentScale);

    stage::RefPtr<stage::Scene> scene(stage::Scene::create());
    std::vector<stage::RefPtr<stage::Texture>> pictures;
    for (int i = 0; i < 4; ++i)
        pictures.push_back(stage::Texture::fromSurface(makePicture(i), "picture"));
    for (const PictureSpec& placed : pictureSpecs()) {
        stage::Sprite* sprite =
            stage::Sprite::createWithTexture(pictures[static_cast<std::size_t>(placed.picture)].get());
        sprite->setAnchorPoint(stage::Vec2(0.5f, 0.5f));
        sprite->setPosition(placed.x, placed.y);
        sprite->setRotation(placed.degrees);
        scene->addChild(sprite);
    }
    stage::LabelStyle style;
    style.fontFile = kFont;
    style.fontSize = kLabelPoints;
    for (const LabelSpec& placed : labelSpecs()) {
        stage::Label* label = stage::Label::create(placed.text, style);
        label->setPosition(placed.x, placed.y);
        scene->addChild(label);
    }

    stage::SoftwareRenderer renderer;
    for (auto _ : state) {
        renderer.drawFrame(*scene);
        // Reading the finished frame keeps the compiler from treating the drawing as unused.
        benchmark::DoNotOptimize(renderer.frameBuffer().row(0));
    }
    // The count is taken as a running total over all iterations, hence the division.
    state.counters["draw_calls_per_frame"] =
        static_cast<double>(renderer.drawCalls()) / static_cast<double>(state.iterations());
}

// ---- the same quads through plain SDL ------------------------------------------------------------

struct PlainQuad {
    // Not owned: ten quads share each picture's texture, and the renderer frees them all.
    SDL_Texture* texture;
    SDL_FRect target;
    double degrees;
    bool scaled;
};

void BM_PlainSdlFrame(benchmark::State& state) {
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // No border: the larger uniform scale, the design area centred.
    const float scale = std::fmax(kFrameWidth / kDesignWidth, kFrameHeight / kDesignHeight);
    // The scale is the larger of 1.5 and 1.667, so the design area is 533.3 pixels wide and left
    // is -26.7, cutting both sides; bottom is 0.
    const float left = (kFrameWidth - kDesignWidth * scale) / 2,
                bottom = (kFrameHeight - kDesignHeight * scale) / 2;
    auto screenX = [&](float x) { return left + x * scale; };
    // SDL's y grows downwards, so y = 30 becomes 800 - 50 = 750.
    auto screenY = [&](float y) { return kFrameHeight - (bottom + y * scale); };

    std::vector<PlainQuad> quads;
    std::vector<SDL_Texture*> pictures;
    for (int i = 0; i < 4; ++i) {
        SDL_Surface* pixels = makePicture(i);
        pictures.push_back(SDL_CreateTextureFromSurface(renderer, pixels));
        SDL_FreeSurface(pixels);
    }
    // 96 pixels are 48 design units, or 80 pixels on the frame.
    const float side = kPicturePixels / kContentScale * scale;
    for (const PictureSpec& placed : pictureSpecs()) {
        // SDL places a rectangle by its top left corner, so half a side is taken off to centre it
        // on the position.
        quads.push_back({pictures[static_cast<std::size_t>(placed.picture)],
                         {screenX(placed.x) - side / 2, screenY(placed.y) - side / 2, side, side},
                         placed.degrees,
                         true});
    }
    TTF_Init();
    // Text is rasterised at 32 points, twice its design size, and the content scale is divided out
    // of its width and height below.
    TTF_Font* font = TTF_OpenFont(kFont.c_str(), static_cast<int>(kLabelPoints * kContentScale));
    for (const LabelSpec& placed : labelSpecs()) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, placed.text.c_str(), {255, 255, 255, 255});
        const float width = static_cast<float>(text->w) / kContentScale * scale;
        const float height = static_cast<float>(text->h) / kContentScale * scale;
        // The position is the label's lower left corner, so the top edge lies one height above it.
        quads.push_back({SDL_CreateTextureFromSurface(renderer, text),
                         {screenX(placed.x), screenY(placed.y) - height, width, height},
                         0,
                         true});
        SDL_FreeSurface(text);
    }
    for (const PlainQuad& quad : quads)
        SDL_SetTextureBlendMode(quad.texture, SDL_BLENDMODE_BLEND);

    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const PlainQuad& quad : quads) {
            // These states are set again for each quad although they never change, so their cost
            // is part of the timed frame.
            SDL_SetTextureColorMod(quad.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(quad.texture, 255);
            SDL_SetTextureScaleMode(quad.texture, quad.scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            // Turned quads take the dearer call; its null centre means rotation about the middle
            // of the target.
            if (quad.degrees == 0)
                SDL_RenderCopyF(renderer, quad.texture, nullptr, &quad.target);
            else
                SDL_RenderCopyExF(renderer, quad.texture, nullptr, &quad.target, quad.degrees, nullptr,
                                  SDL_FLIP_NONE);
        }
        // SDL may queue draw commands; flushing makes the pixels get written within this
        // iteration.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(frame->pixels);
    }
    TTF_CloseFont(font);
    // This also destroys the textures made with the renderer, and must precede freeing the surface
    // it draws into.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMicrosecond);

// Prints the figure that matters after the usual table: engine time over plain SDL time.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Times come in each benchmark's own unit, so both must be registered with the same one for
    // the ratio to hold. A repeated name keeps its last time.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            secondsPerFrame_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A benchmark left out by a filter reads as 0 here, and no ratio is printed. The keys must
        // match the reported names exactly, and options such as UseRealTime add a suffix to those.
        const double engine = secondsPerFrame_["BM_EngineFrame"],
                     plain = secondsPerFrame_["BM_PlainSdlFrame"];
        if (engine > 0 && plain > 0)
            std::printf("engine / plain SDL frame time: %.2f (goal <= 1.30)\n", engine / plain);
    }

  private:
    std::map<std::string, double> secondsPerFrame_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Passing a reporter replaces the default console one, which is why the class calls its base
    // to keep the usual table.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
