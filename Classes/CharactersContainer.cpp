#include "CharactersContainer.h"

bool CharactersContainer::bindMember(stage::Ref*, const std::string&, stage::Ref*) {
    return false;
}

stage::ControlHandler CharactersContainer::resolveControlSelector(stage::Ref* target,
                                                                  const std::string& name) {
    if (target != this || name != "onClick") return {};
    // This is a callable that does nothing, unlike the empty handler returned above for an unknown
    // name or another target.
    return [](stage::Node*, stage::ControlEvent) {};
}
