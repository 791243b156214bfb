#include "RendererEntry.h"

#include "GameApplication.h"

#include <stage/core/Log.h>
#include <stage/core/NotificationCenter.h>
#include <stage/platform/JniSupport.h>
#include <stage/platform/MessageBox.h>
#include <stage/render/SoftwareRenderer.h>
#include <stage/scene/Director.h>
#include <stage/scene/GraphicsView.h>
#include <stage/scene/TouchDispatcher.h>

#include <cstring>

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

void startGame(int width, int height) {
    stage::MessageBox::setHook(showOnHost);
    stage::GraphicsView::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    Director& director = Director::shared();
    director.setFrameRenderer(std::make_unique<stage::SoftwareRenderer>());
    director.setEndHandler([] { g_ended = true; });
    if (!g_application) g_application = new GameApplication();
    g_application->run();
}

// The software renderer keeps every picture in memory, so nothing was lost with the surface: the next
// frame is simply drawn whole again.
void restoreGraphics() {
    if (auto* renderer = dynamic_cast<stage::SoftwareRenderer*>(Director::shared().frameRenderer()))
        renderer->repaintWhole();
    Director::markChanged();
    stage::NotificationCenter::shared().post("event_come_to_foreground");
}

stage::Vec2 toDesign(float x, float y) {
    return stage::GraphicsView::shared().hostToDesign({x, y});
}

} // namespace

void RendererEntry::surfaceReady(int width, int height) {
    if (!Director::shared().graphicsView()) {
        startGame(width, height);
    } else {
        restoreGraphics();
    }
}

bool RendererEntry::frame() {
    Director& director = Director::shared();
    return director.mainLoop(g_clockHeld ? 0.0f : static_cast<float>(director.frameInterval()));
}

void RendererEntry::holdClock(bool held) {
    g_clockHeld = held;
}

bool RendererEntry::copyFrame(std::uint32_t* pixels, int width, int height) {
    auto* renderer = dynamic_cast<stage::SoftwareRenderer*>(Director::shared().frameRenderer());
    if (!renderer || !pixels) return false;
    const stage::FrameBuffer frame = renderer->frameBuffer();
    if (frame.empty() || frame.width() != width || frame.height() != height) return false;
    for (const stage::FrameArea& area : renderer->takeChangedAreas()) {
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
