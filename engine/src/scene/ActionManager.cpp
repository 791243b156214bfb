#include "ActionManager.h"

#include "core/RemovedEntries.h"

#include <algorithm>
#include <cassert>

namespace stage {

void ActionManager::add(Action* action, Node* target, unsigned long frame) {
    assert(action && target);
    assert(!action->target() && "an action runs on one node at a time");
    entries_.push_back({target, action, frame});
    action->start(target);
}

void ActionManager::drop(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    entry.action->stop();
}

void ActionManager::remove(Action* action) {
    for (Entry& entry : entries_)
        if (entry.action == action) drop(entry);
    compact();
}

void ActionManager::removeByTag(int tag, const Node* target) {
    for (Entry& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->tag() == tag) {
            drop(entry);
            break;
        }
    }
    compact();
}

void ActionManager::removeAll(const Node* target) {
    for (Entry& entry : entries_)
        if (entry.target == target) drop(entry);
    compact();
}

Action* ActionManager::byTag(int tag, const Node* target) const {
    for (const Entry& entry : entries_)
        if (!entry.removed && entry.target == target && entry.action->tag() == tag) return entry.action.get();
    return nullptr;
}

std::size_t ActionManager::count(const Node* target) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const Entry& entry) { return !entry.removed && entry.target == target; });
}

void ActionManager::update(float dt, unsigned long frame) {
    updating_ = true;
    // Index loop: steps may start new actions, which are appended (and wait for the next frame).
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed || entries_[i].startFrame == frame || !entries_[i].target->isRunning())
            continue;
        const RefPtr<Node> keepTarget = entries_[i].target;
        const RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) drop(entries_[i]);
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (updating_) return;
    eraseRemoved(entries_);
}

void ActionManager::clear() {
    // Stopped first, so that an action someone else still holds no longer names a node that the
    // reset is about to let go.
    for (Entry& entry : entries_)
        drop(entry);
    std::vector<Entry> gone;
    gone.swap(entries_);
}

} // namespace stage
