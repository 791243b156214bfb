#include "stage/core/Ref.h"

#include <gtest/gtest.h>

namespace {

struct Counted : stage::Ref {
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    int deaths = 0;
    auto* object = new Counted(&deaths);
    object->autorelease();
    object->retain(); // taken by a container
    // The count is 2 here, one owed to the pool and one retained; draining takes away only the
    // pool's.
    stage::AutoreleasePool::drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(object->referenceCount(), 1u);
    object->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, RefPtrRetainsAndReleases) {
    int deaths = 0;
    {
        // Adopting takes over the reference that new created, so the count stays 1.
        stage::RefPtr<Counted> handle = stage::adopt(new Counted(&deaths));
        EXPECT_EQ(handle->referenceCount(), 1u);
        stage::RefPtr<Counted> copy = handle;
        EXPECT_EQ(handle->referenceCount(), 2u);
        copy.reset();
        EXPECT_EQ(handle->referenceCount(), 1u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, DrainingReleasesObjectsAutoreleasedByDestructors) {
    int deaths = 0;
    struct Parent : Counted {
        using Counted::Counted;
        // Adds to the pool while it is being drained, so the drain must go on until nothing is
        // left. Two deaths are counted, the parent's and this object's.
        ~Parent() override { (new Counted(deaths_))->autorelease(); }
    };
    (new Parent(&deaths))->autorelease();
    stage::AutoreleasePool::drain();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(stage::AutoreleasePool::size(), 0u);
}

} // namespace
