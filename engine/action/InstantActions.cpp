/*
 * Each action does its whole job in one update call and ignores the time passed in.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc();
    a->_function = std::move(function);
    return autoreleased(a, true);
}

void CallFunc::update(float) {
    // The call may stop this action and drop the last reference to it.
    RefPtr<CallFunc> keep(this);
    // An empty std::function would throw when called, so it is skipped.
    if (_function) _function();
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf(), true);
}

void RemoveSelf::update(float) {
    // Removal may drop the last other reference to the node, so this one keeps it alive until the
    // call returns.
    RefPtr<Node> keep(_target);
    keep->removeFromParentAndCleanup(true);
}

Show* Show::create() {
    return autoreleased(new Show(), true);
}

void Show::update(float) {
    _target->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide(), true);
}

void Hide::update(float) {
    _target->setVisible(false);
}

}  // namespace engine
