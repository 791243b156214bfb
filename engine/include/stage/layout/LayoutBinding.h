#pragma once
// How a layout file's names reach the game's objects.
//
// While it reads a file, the layout reader asks the file's targets (the document root or the reader's
// owner) to take nodes and values for named members, and to turn selector names into handlers. A game
// class answers by deriving from `MemberBinder` and/or `SelectorResolver`. The target is passed in so
// that an object can answer only for itself; a name it does not know is refused (false, or an empty
// handler), and the reader then asks its own fallback handlers, when it has any.
//
// Threading: main thread only.

#include <functional>
#include <string>

namespace stage {

class Node;
class Ref;
enum class ControlEvent; // ControlButton.h

/// Called with the menu item on release inside.
using MenuHandler = std::function<void(Node* sender)>;
/// Called with the button and the event it heard.
using ControlHandler = std::function<void(Node* sender, ControlEvent event)>;
/// Called when a timeline reaches the callback's time.
using TimelineHandler = std::function<void()>;

class MemberBinder {
  public:
    /// Takes `value` (a node, a boxed `Integer`, an `AnimationManager`) for the member called `name`
    /// of `target`. Answers true when the name is known, even when `value` is not of the member's class.
    virtual bool bindMember(Ref* target, const std::string& name, Ref* value) = 0;

  protected:
    ~MemberBinder() = default;
};

class SelectorResolver {
  public:
    /// The handler that the menu selector `name` of `target` stands for; empty when none.
    virtual MenuHandler resolveMenuSelector(Ref* target, const std::string& name);
    /// The handler that the control selector `name` of `target` stands for; empty when none.
    virtual ControlHandler resolveControlSelector(Ref* target, const std::string& name);
    /// The handler that the timeline callback `name` of `target` stands for; empty when none.
    virtual TimelineHandler resolveTimelineCallback(Ref* target, const std::string& name);

  protected:
    ~SelectorResolver() = default;
};

} // namespace stage
