/*
 * Counts references in the object itself. autorelease leaves the count alone and queues one
 * release, which drain performs later, so each autorelease must stand for a reference its caller
 * gives up.
 */
#include "engine/base/ref_counted.h"

#include <vector>

namespace engine {

namespace {

std::vector<RefCounted*>& pool() {
    static std::vector<RefCounted*> objects;
    return objects;
}

}  // namespace

RefCounted::~RefCounted() = default;

void RefCounted::retain() { ++refs_; }

void RefCounted::release() {
    if (--refs_ == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
    ReleasePool::add(this);
    return this;
}

void ReleasePool::add(RefCounted* object) { pool().push_back(object); }

void ReleasePool::drain() {
    // Destructors may autorelease more objects; those go in the same drain.
    while (!pool().empty()) {
        std::vector<RefCounted*> batch;
        // Emptying the pool first lets destructors push onto it without invalidating this loop.
        batch.swap(pool());
        for (RefCounted* object : batch) object->release();
    }
}

std::size_t ReleasePool::size() { return pool().size(); }

}  // namespace engine
