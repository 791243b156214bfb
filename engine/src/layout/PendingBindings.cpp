#include "layout/PendingBindings.h"

#include "stage/core/Log.h"
#include "stage/core/Ref.h"

namespace stage::layout {

namespace {

constexpr const char* kTag = "LayoutReader";

// Hides the handler type behind one signature, so menu, control and timeline selectors can share a
// single list. `resolve` is a pointer to the `SelectorResolver` method that fits the handler,
// called on whichever resolver `bindAll` offers.
template <class Handler, class Resolve>
std::function<bool(SelectorResolver&, Ref*)> resolving(std::string name, Resolve resolve,
                                                       std::function<void(Handler)> apply) {
    return
        [name = std::move(name), resolve, apply = std::move(apply)](SelectorResolver& resolver, Ref* target) {
            Handler handler = (resolver.*resolve)(target, name);
            // An empty handler means this resolver does not know the name; `apply` is left
            // uncalled, so the fallback can still be asked.
            if (!handler) return false;
            apply(std::move(handler));
            return true;
        };
}

} // namespace

void PendingBindings::member(Ref* target, const std::string& name, Ref* value, std::string place) {
    members_.push_back({target, name, value, std::move(place)});
}

void PendingBindings::menuSelector(Ref* target, const std::string& name, std::string place,
                                   std::function<void(MenuHandler)> apply) {
    selectors_.push_back(
        {target, name, std::move(place), "menu selector",
         resolving<MenuHandler>(name, &SelectorResolver::resolveMenuSelector, std::move(apply))});
}

void PendingBindings::controlSelector(Ref* target, const std::string& name, std::string place,
                                      std::function<void(ControlHandler)> apply) {
    selectors_.push_back(
        {target, name, std::move(place), "control selector",
         resolving<ControlHandler>(name, &SelectorResolver::resolveControlSelector, std::move(apply))});
}

void PendingBindings::timelineCallback(Ref* target, const std::string& name, std::string place,
                                       std::function<void(TimelineHandler)> apply) {
    selectors_.push_back(
        {target, name, std::move(place), "timeline callback",
         resolving<TimelineHandler>(name, &SelectorResolver::resolveTimelineCallback, std::move(apply))});
}

void PendingBindings::bindAll(MemberBinder* fallbackMembers, SelectorResolver* fallbackSelectors) const {
    for (const Member& member : members_) {
        // A target takes part only if its class also implements `MemberBinder`. A null target
        // casts to null as well, which leaves just the fallback.
        auto* binder = dynamic_cast<MemberBinder*>(member.target);
        // The fallback is asked only when the target has not taken the member, so at most one of
        // them binds it. It still receives the original target, to tell whose member is meant.
        const bool bound =
            (binder && binder->bindMember(member.target, member.name, member.value)) ||
            (fallbackMembers && fallbackMembers->bindMember(member.target, member.name, member.value));
        if (!bound)
            STAGE_LOG_WARN(kTag, "%s: nobody binds member '%s'", member.place.c_str(), member.name.c_str());
    }
    for (const Selector& selector : selectors_) {
        // The same two steps as for members; an accepted handler has already been applied by the
        // time `resolveWith` returns true.
        auto* resolver = dynamic_cast<SelectorResolver*>(selector.target);
        const bool resolved =
            (resolver && selector.resolveWith(*resolver, selector.target)) ||
            (fallbackSelectors && selector.resolveWith(*fallbackSelectors, selector.target));
        if (!resolved) {
            STAGE_LOG_WARN(kTag, "%s: nobody resolves %s '%s'", selector.place.c_str(), selector.kind,
                           selector.name.c_str());
        }
    }
}

} // namespace stage::layout
