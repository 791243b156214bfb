#include "stage/core/Ref.h"

#include <cassert>
#include <vector>

namespace stage {

namespace {
// Never destroyed: objects still waiting at process exit stay owned by the pool, and a static whose
// destructor autoreleases cannot find the pool already gone.
std::vector<Ref*>& pool() {
    static auto* objects = new std::vector<Ref*>;
    return *objects;
}
} // namespace

void Ref::retain() {
    assert(references_ > 0 && "retain of a deleted object");
    ++references_;
}

void Ref::release() {
    assert(references_ > 0 && "release of a deleted object");
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    pool().push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may delete objects whose destructors autorelease others: keep draining until empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* object : batch)
            object->release();
    }
}

std::size_t AutoreleasePool::size() {
    return pool().size();
}

} // namespace stage
