#pragma once
#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by autorelease() until the frame ends.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    // Releases everything collected so far; objects autoreleased while
    // draining are kept for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
