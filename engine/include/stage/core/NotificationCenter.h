#pragma once
// Named notifications: observers register a function under a name; posting the name calls them all,
// in registration order, with the posted object (which may be null).
//
// Observers added or removed while a notification is being delivered take part from the next post.
// Threading: main thread only.

#include <functional>
#include <string>
#include <vector>

namespace stage {

class Ref;

class NotificationCenter {
  public:
    using Observer = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    /// `owner` identifies the observer for removal; it is not retained.
    void addObserver(const void* owner, const std::string& name, Observer observer);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void post(const std::string& name, Ref* object = nullptr);
    std::size_t observerCount(const std::string& name) const;
    /// Forgets every observer (for tests).
    void reset() { observers_.clear(); }

  private:
    struct Registration {
        const void* owner;
        std::string name;
        Observer observer;
        unsigned id;
    };
    std::vector<Registration> observers_;
    unsigned nextId_ = 0;
};

} // namespace stage
