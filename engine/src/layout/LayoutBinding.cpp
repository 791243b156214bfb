#include "stage/layout/LayoutBinding.h"

namespace stage {

// A class answers only the questions it has names for; the rest it refuses.
MenuHandler SelectorResolver::resolveMenuSelector(Ref*, const std::string&) {
    return {};
}
ControlHandler SelectorResolver::resolveControlSelector(Ref*, const std::string&) {
    return {};
}
TimelineHandler SelectorResolver::resolveTimelineCallback(Ref*, const std::string&) {
    return {};
}

} // namespace stage
