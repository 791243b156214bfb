#pragma once
// Reference counting for engine objects.
//
// An object starts with one reference, owned by whoever created it. `autorelease()` hands that reference
// to the autorelease pool, which drops it when the pool drains (the director drains it at the end of
// every frame; tests drain it through the test host). Containers such as a node's child list take their
// own reference with `retain()`. Our own code holds objects through `RefPtr`, which retains and
// releases for it.
//
// Threading: main thread only.

#include <cstddef>
#include <utility>

namespace stage {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Gives the creator's reference to the autorelease pool. Returns this, for chaining.
    Ref* autorelease();
    unsigned referenceCount() const { return references_; }

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    unsigned references_ = 1;
};

/// The pool of autoreleased objects; each entry is released once when the pool drains.
class AutoreleasePool {
  public:
    static void add(Ref* object);
    static void drain();
    static std::size_t size();
};

/// Owning handle: retains what it holds, releases it when it lets go.
template <class T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { // NOLINT: implicit on purpose, like a raw pointer
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset() {
        if (object_) std::exchange(object_, nullptr)->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }

  private:
    T* object_ = nullptr;
};

/// Adopts the creator's reference of a freshly made object without retaining again.
template <class T> RefPtr<T> adopt(T* object) {
    RefPtr<T> handle(object);
    if (object) object->release();
    return handle;
}

/// A new `T` made from `arguments` and handed to the autorelease pool, as every node, action and
/// loader is made. A class that keeps its constructor from others befriends it:
///     template <class T, class... Arguments> friend T* stage::create(Arguments&&...);
template <class T, class... Arguments> T* create(Arguments&&... arguments) {
    T* object = new T(std::forward<Arguments>(arguments)...);
    object->autorelease();
    return object;
}

} // namespace stage
