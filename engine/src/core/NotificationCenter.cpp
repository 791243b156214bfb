#include "stage/core/NotificationCenter.h"

#include "stage/core/Ref.h"

#include <algorithm>

namespace stage {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Observer observer) {
    observers_.push_back({owner, name, std::move(observer), nextId_++});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(observers_, [&](const Registration& r) { return r.owner == owner && r.name == name; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    std::erase_if(observers_, [&](const Registration& r) { return r.owner == owner; });
}

void NotificationCenter::post(const std::string& name, Ref* object) {
    const RefPtr<Ref> keep(object);
    std::vector<Registration> delivery;
    std::copy_if(observers_.begin(), observers_.end(), std::back_inserter(delivery),
                 [&](const Registration& r) { return r.name == name; });
    for (const Registration& registration : delivery) {
        // Skip an observer removed by an earlier one during this delivery.
        const bool stillThere = std::any_of(observers_.begin(), observers_.end(),
                                            [&](const Registration& r) { return r.id == registration.id; });
        if (stillThere) registration.observer(object);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(observers_.begin(), observers_.end(),
                         [&](const Registration& r) { return r.name == name; });
}

} // namespace stage
