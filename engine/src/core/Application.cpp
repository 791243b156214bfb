#include "stage/core/Application.h"

#include "stage/core/Log.h"

#include <cassert>

namespace stage {

namespace {
Application* current = nullptr;
}

Application* Application::shared() {
    return current;
}

Application::Application() {
    assert(!current && "one application object per process");
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

bool Application::run() {
    if (applicationDidFinishLaunching()) return true;
    STAGE_LOG_ERROR("Application", "launching failed");
    return false;
}

} // namespace stage
