#include "RendererEntry.h"

#include "GameApplication.h"

#include <stage/core/Log.h>
#include <stage/core/NotificationCenter.h>
#include <stage/platform/JniSupport.h>
#include <stage/platform/MessageBox.h>
#include <stage/render/DeviceRenderer.h>
#include <stage/render/SoftwareRenderer.h>
#include <stage/scene/Director.h>
#include <stage/scene/GraphicsView.h>
#include <stage/scene/TouchDispatcher.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using stage::Director;

// Made by the first surface and kept for the whole process (or until the host shuts down).
GameApplication* g_application = nullptr;
bool g_ended = false;
bool g_clockHeld = false;

// Message boxes go to the host's dialog; a host without one leaves them in the log.
void showOnHost(const stage::MessageBoxMessage& message) {
    if (!stage::JniSupport::showMessageBox(message.title, message.text)) {
        STAGE_LOG_ERROR("lexiview", "message box %s: %s", message.title.c_str(), message.text.c_str());
    }
}

std::unique_ptr<stage::FrameRenderer> makeRenderer(int width, int height, RendererEntry::Drawing wanted) {
    if (wanted != RendererEntry::Drawing::Software) {
        const auto pixels = wanted == RendererEntry::Drawing::DeviceKeepingFrames
                                ? stage::DeviceRenderer::WindowPixels::KeptBetweenFrames
                                : stage::DeviceRenderer::WindowPixels::LostEachFrame;
        if (auto device = stage::DeviceRenderer::onNewWindow(width, height, pixels)) return device;
        STAGE_LOG_WARN("lexiview", "no device renderer: frames are drawn in software");
    }
    return std::make_unique<stage::SoftwareRenderer>();
}

stage::FrameArea boxAround(const std::vector<stage::FrameArea>& areas) {
    if (areas.empty()) return {};
    stage::FrameArea box = areas.front();
    for (const stage::FrameArea& area : areas) {
        box = {std::min(box.left, area.left), std::min(box.top, area.top), std::max(box.right, area.right),
               std::max(box.bottom, area.bottom)};
    }
    return box;
}

void startGame(int width, int height, RendererEntry::Drawing wanted) {
    stage::MessageBox::setHook(showOnHost);
    stage::GraphicsView::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    Director& director = Director::shared();
    director.setFrameRenderer(makeRenderer(width, height, wanted));
    director.setEndHandler([] { g_ended = true; });
    if (!g_application) g_application = new GameApplication();
    g_application->run();
}

// The renderers keep every picture in memory, so nothing was lost with the surface: the next frame is
// simply drawn whole again.
void restoreGraphics() {
    if (stage::FrameRenderer* renderer = Director::shared().frameRenderer()) renderer->repaintWhole();
    Director::markChanged();
    stage::NotificationCenter::shared().post("event_come_to_foreground");
}

stage::Vec2 toDesign(float x, float y) {
    return stage::GraphicsView::shared().hostToDesign({x, y});
}

} // namespace

void RendererEntry::surfaceReady(int width, int height, Drawing wanted) {
    if (!Director::shared().graphicsView()) {
        startGame(width, height, wanted);
    } else {
        restoreGraphics();
    }
}

bool RendererEntry::drawsOnDevice() {
    return dynamic_cast<stage::DeviceRenderer*>(Director::shared().frameRenderer()) != nullptr;
}

bool RendererEntry::frame() {
    Director& director = Director::shared();
    return director.mainLoop(g_clockHeld ? 0.0f : static_cast<float>(director.frameInterval()));
}

void RendererEntry::holdClock(bool held) {
    g_clockHeld = held;
}

bool RendererEntry::copyFrame(std::uint32_t* pixels, int width, int height, stage::FrameArea* copied) {
    auto* renderer = dynamic_cast<stage::SoftwareRenderer*>(Director::shared().frameRenderer());
    if (!renderer || !pixels) return false;
    const stage::FrameBuffer frame = renderer->frameBuffer();
    if (frame.empty() || frame.width() != width || frame.height() != height) return false;
    const std::vector<stage::FrameArea> areas = renderer->takeChangedAreas();
    if (copied) *copied = boxAround(areas);
    for (const stage::FrameArea& area : areas) {
        const auto columns = static_cast<std::size_t>(area.right - area.left);
        for (int y = area.top; y < area.bottom; ++y) {
            std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + area.left,
                        frame.row(y) + area.left, sizeof(std::uint32_t) * columns);
        }
    }
    return true;
}

bool RendererEntry::hasEnded() {
    return g_ended;
}

void RendererEntry::touchBegan(int id, float x, float y) {
    Director::shared().touchDispatcher().touchBegan(id, toDesign(x, y));
}

void RendererEntry::touchMoved(int id, float x, float y) {
    Director::shared().touchDispatcher().touchMoved(id, toDesign(x, y));
}

void RendererEntry::touchEnded(int id, float x, float y) {
    Director::shared().touchDispatcher().touchEnded(id, toDesign(x, y));
}

void RendererEntry::backKey() {
    Director::shared().dispatchBackKey();
}

void RendererEntry::pause() {
    // Before the application exists, or after `shutdown`, this does nothing.
    if (g_application) g_application->applicationDidEnterBackground();
}

void RendererEntry::resume() {
    if (g_application) g_application->applicationWillEnterForeground();
}

void RendererEntry::shutdown() {
    delete g_application;
    g_application = nullptr;
    g_ended = false;
    g_clockHeld = false;
}
