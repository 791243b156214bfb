#include "stage/scene/TouchDispatcher.h"

#include "stage/scene/Layer.h"

#include <algorithm>
#include <utility>

namespace stage {

namespace {
struct Candidate {
    Layer* layer;
    std::size_t drawIndex;
};

/// Walks the tree in draw order (children behind, the node, children in front), numbering the layers
/// that take touches. Invisible nodes still count: a layer decides for itself what it hits.
void collectInDrawOrder(Node& node, std::vector<Candidate>& found, std::size_t& index) {
    for (Node* child : node.childrenBehind())
        collectInDrawOrder(*child, found, index);
    if (auto* layer = dynamic_cast<Layer*>(&node); layer && layer->takesTouches())
        found.push_back({layer, index});
    ++index;
    for (Node* child : node.childrenInFront())
        collectInDrawOrder(*child, found, index);
}
} // namespace

TouchDispatcher::TouchDispatcher(InputRoot inputRoot) : inputRoot_(std::move(inputRoot)) {}

std::vector<Layer*> TouchDispatcher::touchOrder(Node& root) {
    std::vector<Candidate> found;
    std::size_t index = 0;
    collectInDrawOrder(root, found, index);
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.layer->touchPriority() != b.layer->touchPriority())
            return a.layer->touchPriority() < b.layer->touchPriority();
        return a.drawIndex > b.drawIndex; // on top first
    });
    std::vector<Layer*> order;
    for (const Candidate& c : found)
        order.push_back(c.layer);
    return order;
}

TouchDispatcher::ActiveTouch* TouchDispatcher::find(int id) {
    auto found =
        std::find_if(active_.begin(), active_.end(), [id](const ActiveTouch& t) { return t.touch.id == id; });
    return found == active_.end() ? nullptr : &*found;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (find(id)) touchCancelled(id); // the host lost an end; start afresh
    Node* root = inputRoot_();
    if (!root) return;
    ActiveTouch active{{id, location, location, location}, {}};
    // Retained for the whole delivery: a handler may remove other layers.
    std::vector<RefPtr<Layer>> order;
    for (Layer* layer : touchOrder(*root))
        order.emplace_back(layer);
    for (const RefPtr<Layer>& layer : order) {
        if (!layer->takesTouches()) continue; // left during this delivery
        if (!layer->onTouchBegan(active.touch)) continue;
        active.claimers.push_back(layer);
        if (layer->swallowsTouches()) break;
    }
    if (!active.claimers.empty()) active_.push_back(std::move(active));
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    ActiveTouch* active = find(id);
    if (!active) return;
    if (inputHeld()) {
        touchCancelled(id);
        return;
    }
    active->touch.previousLocation = active->touch.location;
    active->touch.location = location;
    const ActiveTouch snapshot = *active;
    for (const RefPtr<Layer>& layer : snapshot.claimers)
        if (layer->takesTouches()) layer->onTouchMoved(snapshot.touch);
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    finish(id, location, inputHeld());
}

void TouchDispatcher::touchCancelled(int id) {
    if (const ActiveTouch* active = find(id)) finish(id, active->touch.location, true);
}

void TouchDispatcher::finish(int id, Vec2 location, bool cancelled) {
    ActiveTouch* active = find(id);
    if (!active) return;
    ActiveTouch ending = std::move(*active);
    active_.erase(active_.begin() + (active - active_.data()));
    ending.touch.previousLocation = ending.touch.location;
    ending.touch.location = location;
    for (const RefPtr<Layer>& layer : ending.claimers) {
        if (!layer->takesTouches()) continue;
        if (cancelled)
            layer->onTouchCancelled(ending.touch);
        else
            layer->onTouchEnded(ending.touch);
    }
}

void TouchDispatcher::reset() {
    active_.clear();
}

} // namespace stage
