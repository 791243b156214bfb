#pragma once
// The bindings a read has found, kept until the whole read has succeeded and then asked in file
// order: members first, then selectors and timeline callbacks. A failed read drops them unasked, so
// no game object ever holds a node of a tree that was thrown away.

#include "stage/layout/LayoutBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace stage::layout {

class PendingBindings {
  public:
    /// `place` is "file: path" for the warning when nobody takes the name.
    void member(Ref* target, const std::string& name, Ref* value, std::string place);
    void menuSelector(Ref* target, const std::string& name, std::string place,
                      std::function<void(MenuHandler)> apply);
    void controlSelector(Ref* target, const std::string& name, std::string place,
                         std::function<void(ControlHandler)> apply);
    void timelineCallback(Ref* target, const std::string& name, std::string place,
                          std::function<void(TimelineHandler)> apply);

    /// Asks each target, then the fallbacks (either may be null); logs a warning per name nobody takes.
    void bindAll(MemberBinder* fallbackMembers, SelectorResolver* fallbackSelectors) const;

  private:
    struct Member {
        Ref* target;
        std::string name;
        Ref* value;
        std::string place;
    };
    struct Selector {
        Ref* target;
        std::string name;
        std::string place;
        const char* kind; // for the warning
        /// Asks `resolver`; on an answer, hands the handler over and gives true.
        std::function<bool(SelectorResolver& resolver, Ref* target)> resolveWith;
    };

    std::vector<Member> members_;
    std::vector<Selector> selectors_;
};

} // namespace stage::layout
