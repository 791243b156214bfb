#include "stage/platform/MessageBox.h"

#include "stage/core/Log.h"

#include <utility>

namespace stage {

namespace {
struct MessageBoxState {
    MessageBox::Hook hook;
    std::vector<MessageBoxMessage> record;
};
MessageBoxState& state() {
    static MessageBoxState s;
    return s;
}
} // namespace

void MessageBox::show(const std::string& title, const std::string& text) {
    state().record.push_back({title, text});
    if (const Hook hook = state().hook)
        hook(state().record.back());
    else
        STAGE_LOG_WARN("MessageBox", "%s: %s", title.c_str(), text.c_str());
}

MessageBox::Hook MessageBox::setHook(Hook hook) {
    return std::exchange(state().hook, std::move(hook));
}

const std::vector<MessageBoxMessage>& MessageBox::record() {
    return state().record;
}

void MessageBox::clearRecord() {
    state().record.clear();
}

} // namespace stage
