#include "stage/render/DeviceRenderer.h"

#include "render/SceneDrawing.h"
#include "render/SdlCanvas.h"
#include "stage/core/Log.h"

#include <SDL2/SDL.h>

namespace stage {

namespace {
constexpr const char* kTag = "Render";

// The host hands input to the engine itself: what SDL's window collects is nobody's, so it is dropped
// before it can pile up in SDL's queue.
int dropEvent(void*, SDL_Event*) {
    return 0;
}
} // namespace

// A window and the accelerated renderer on it, with SDL's video for as long as they live.
class DeviceRenderer::Window {
  public:
    static std::unique_ptr<Window> open(int width, int height) {
        // In the browser SDL listens for keys on the whole page; the page's own handlers take them, so
        // SDL is pointed at the canvas, which never has the focus.
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            STAGE_LOG_ERROR(kTag, "no video for a device renderer: %s", SDL_GetError());
            return nullptr;
        }
        SDL_SetEventFilter(dropEvent, nullptr);
        // Pictures are drawn in order, never by depth: the window needs no depth buffer.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        auto window = std::unique_ptr<Window>(new Window());
        window->window_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                           height, SDL_WINDOW_OPENGL);
        if (!window->window_) {
            STAGE_LOG_ERROR(kTag, "cannot open a %dx%d window: %s", width, height, SDL_GetError());
            return nullptr;
        }
        window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_ACCELERATED);
        if (!window->renderer_) {
            STAGE_LOG_ERROR(kTag, "no accelerated renderer: %s", SDL_GetError());
            return nullptr;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(window->renderer_, &info);
        STAGE_LOG_INFO(kTag, "drawing through SDL's %s renderer", info.name);
        return window;
    }

    ~Window() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_SetEventFilter(nullptr, nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

std::unique_ptr<DeviceRenderer> DeviceRenderer::onNewWindow(int width, int height, WindowPixels pixels,
                                                            Color3B background) {
    std::unique_ptr<Window> window = Window::open(width, height);
    if (!window) return nullptr;
    SDL_Renderer* renderer = window->renderer();
    return std::unique_ptr<DeviceRenderer>(
        new DeviceRenderer(std::move(window), renderer, pixels, background));
}

std::unique_ptr<DeviceRenderer> DeviceRenderer::onRenderer(SDL_Renderer* renderer, WindowPixels pixels,
                                                           Color3B background) {
    return std::unique_ptr<DeviceRenderer>(new DeviceRenderer(nullptr, renderer, pixels, background));
}

DeviceRenderer::DeviceRenderer(std::unique_ptr<Window> window, SDL_Renderer* renderer, WindowPixels pixels,
                               Color3B background)
    : window_(std::move(window)), canvas_(render::SdlCanvas::onRenderer(renderer)), renderer_(renderer),
      pixels_(pixels), background_(background) {}

DeviceRenderer::~DeviceRenderer() = default;

void DeviceRenderer::drawFrame(Node& runningSceneOrTransition) {
    std::optional<render::DrawList> frame = render::recordViewFrame(runningSceneOrTransition, background_);
    if (!frame) return;
    const std::vector<render::PixelRect> areas = areasToDraw(*frame);
    if (!areas.empty()) {
        canvas_->clipTo(areas);
        frame->paint(*canvas_, render::boxAround(areas));
        canvas_->finish();
        SDL_RenderPresent(renderer_);
        ++framesDrawn_;
    }
    if (pixels_ == WindowPixels::KeptBetweenFrames)
        kept_ = std::make_unique<render::DrawList>(std::move(*frame));
}

std::vector<render::PixelRect> DeviceRenderer::areasToDraw(const render::DrawList& frame) const {
    if (kept_ && kept_->width() == frame.width() && kept_->height() == frame.height())
        return render::changedAreas(*kept_, frame);
    return {{0, 0, frame.width(), frame.height()}};
}

std::optional<Image> DeviceRenderer::capture(const render::DrawList& frame) {
    const int width = frame.width(), height = frame.height();
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        STAGE_LOG_ERROR(kTag, "cannot draw a %dx%d capture on the device: %s", width, height, SDL_GetError());
        if (target) SDL_DestroyTexture(target);
        return std::nullopt;
    }
    canvas_->clipTo({});
    frame.paint(*canvas_, {0, 0, width, height});
    canvas_->finish();
    // ABGR words are R, G, B, A bytes in memory: the image's own order.
    Image image(width, height);
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.data(), width * 4) == 0;
    if (!read) STAGE_LOG_ERROR(kTag, "cannot read the capture back: %s", SDL_GetError());
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    if (!read) return std::nullopt;
    return image;
}

void DeviceRenderer::repaintWhole() {
    kept_.reset();
}

int DeviceRenderer::drawCalls() const {
    return canvas_->counts().total();
}

std::size_t DeviceRenderer::deviceTextures() const {
    return canvas_->deviceCopies();
}

} // namespace stage
