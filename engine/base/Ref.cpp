/*
 * Ends an object's life when its count reaches zero, and defers releases through one shared pool.
 * The destructor clears the liveness flag, which weak pointers co-own and can therefore still read
 * after the object is gone.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() {
    if (_alive) *_alive = false;
}

void Ref::release() {
    assert(_refCount > 0);
    if (--_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

const std::shared_ptr<bool>& Ref::aliveFlag() {
    if (!_alive) _alive = std::make_shared<bool>(true);
    return _alive;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    // Takes no reference of its own; each entry stands for one reference to release, so an object
    // added twice is released twice.
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    // Swapping first means a destructor that autoreleases during the loop appends to the new list,
    // not to the one being walked.
    draining.swap(_objects);
    for (Ref* object : draining)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
