#pragma once
// Intrusive reference counting for engine objects (nodes, actions, textures, listeners).
// A new object starts with one reference held by its creator. `autorelease()` hands that
// reference to the release pool, which drops it at the end of the frame: whatever nobody
// retained by then (a parent, an action manager, a cache) is freed.
#include <cstddef>
#include <utility>

namespace engine {

class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain();
    void release();  // deletes the object when the count reaches zero
    RefCounted* autorelease();
    unsigned referenceCount() const { return refs_; }

protected:
    RefCounted() = default;
    virtual ~RefCounted();

private:
    unsigned refs_ = 1;
};

// Objects handed to `autorelease()`; drained once per frame by the director.
class ReleasePool {
public:
    static void add(RefCounted* object);
    static void drain();
    static std::size_t size();
};

// Owning smart handle for a RefCounted object (retains on copy, releases on drop).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    // Takes over a reference the caller already holds (a new object's first one) instead of
    // adding one.
    static RefPtr adopt(T* p) {
        RefPtr handle;
        handle.p_ = p;
        return handle;
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// The usual factory tail: an initialised object goes to the release pool; a failed
// initialisation frees the half-made object and yields null.
template <class T>
T* autoreleasedIf(T* object, bool initialised) {
    if (initialised) {
        object->autorelease();
        return object;
    }
    RefPtr<T>::adopt(object);  // drops the creator's reference; destructors stay protected
    return nullptr;
}

// The same tail for an object whose init() takes no arguments.
template <class T>
T* initAndAutorelease(T* object) {
    return object ? autoreleasedIf(object, object->init()) : nullptr;
}

}  // namespace engine
