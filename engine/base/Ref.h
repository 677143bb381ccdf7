#pragma once
// Intrusive reference counting. Objects start with one reference that the
// caller owns; create() hands that reference to the autorelease pool, so an
// object nobody retains is freed when the frame ends.
#include <cstdint>
#include <memory>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++_refCount; }
    // Frees the object when the last reference goes.
    void release();
    // Gives one reference to the current autorelease pool.
    Ref* autorelease();

    // Shared liveness flag used by WeakPtr; created on first use.
    const std::shared_ptr<bool>& aliveFlag();

protected:
    Ref() = default;

private:
    uint32_t _refCount = 1;
    std::shared_ptr<bool> _alive;
};

// Owning pointer: retains on copy, releases on reset.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) {
        if (_p) _p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr(p).swap(*this);
        return *this;
    }
    void reset() {
        T* p = _p;
        _p = nullptr;
        if (p) p->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    operator T*() const { return _p; }

private:
    T* _p = nullptr;
};

// Non-owning pointer that reads null once its target is gone.
template <typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* p) { *this = p; }
    WeakPtr& operator=(T* p) {
        _p = p;
        _alive = p ? static_cast<Ref*>(p)->aliveFlag() : nullptr;
        return *this;
    }
    T* get() const { return (_alive && *_alive) ? _p : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = nullptr; }

private:
    T* _p = nullptr;
    std::shared_ptr<bool> _alive;
};

}  // namespace engine
