#include "stage/testing/SceneDescription.h"

#include "stage/nodes/Label.h"
#include "stage/scene/Director.h"
#include "stage/scene/GraphicsView.h"
#include "stage/scene/Node.h"
#include "stage/scene/Scene.h"
#include "stage/scene/TransitionFade.h"

#include <algorithm>
#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace stage {

namespace {

std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

// The node's content rectangle on the host surface, whatever its transforms.
Rect hostBox(const Node& node) {
    const AffineTransform toWorld = node.nodeToWorldTransform();
    const Size size = node.contentSize();
    const GraphicsView& view = GraphicsView::shared();
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (Vec2 corner :
         {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
        const Vec2 host = view.designToHost(toWorld.apply(corner));
        left = std::min(left, host.x);
        right = std::max(right, host.x);
        top = std::min(top, host.y);
        bottom = std::max(bottom, host.y);
    }
    return {left, top, right - left, bottom - top};
}

std::string labelText(const Node& node) {
    const auto* label = dynamic_cast<const Label*>(&node);
    if (!label) return {};
    std::string text = label->string();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void describe(const Node& node, const std::string& path, bool ancestorsShown, std::string& out) {
    const bool shown = ancestorsShown && node.isVisible();
    const Rect box = hostBox(node);
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, " tag=%d shown=%d box=%.0f,%.0f,%.0f,%.0f text=", node.tag(),
                  shown ? 1 : 0, box.minX(), box.minY(), box.maxX(), box.maxY());
    out += path + " " + className(node) + numbers + labelText(node) + "\n";
    const auto& children = node.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        describe(*children[i], path + "." + std::to_string(i), shown, out);
    }
}

} // namespace

std::string describeRunningScene() {
    Director& director = Director::shared();
    std::string out = "scene stack=" + std::to_string(director.sceneStackSize()) +
                      " transition=" + (director.isInTransition() ? "1" : "0") + "\n";
    const Scene* scene = director.runningScene();
    if (const auto* fade = dynamic_cast<const TransitionFade*>(scene)) scene = fade->incoming();
    if (!scene) return out;
    const auto& children = scene->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        describe(*children[i], std::to_string(i), true, out);
    }
    return out;
}

} // namespace stage
