#pragma once
// Hands host touches to the running layers that take touches.
//
// A new touch asks the layers in order: lower priority numbers first, and among equal priorities the
// one on top on screen (later in draw order) first. A layer that claims the touch (its began answers
// true) hears the touch's moves and its end; a swallowing claimer keeps the touch from the layers after
// it. Layers that start or stop running while a touch is being delivered take part from the next touch.
// Nothing is delivered while a fade runs.
//
// Threading: main thread only.

#include "stage/core/Geometry.h"
#include "stage/core/Ref.h"

#include <functional>
#include <vector>

namespace stage {

class Layer;
class Node;

struct Touch {
    int id = 0;
    /// In design points.
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

class TouchDispatcher {
  public:
    /// The node whose layers a touch goes to: the running scene, or null while input is held.
    using InputRoot = std::function<Node*()>;
    explicit TouchDispatcher(InputRoot inputRoot);

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    /// Forgets every touch in progress.
    void reset();

    /// The layers a new touch would ask, in asking order, under `root`.
    static std::vector<Layer*> touchOrder(Node& root);

  private:
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<Layer>> claimers;
    };
    ActiveTouch* find(int id);
    void finish(int id, Vec2 location, bool cancelled);
    bool inputHeld() const { return inputRoot_() == nullptr; }

    InputRoot inputRoot_;
    std::vector<ActiveTouch> active_;
};

} // namespace stage
