#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// A removed action is stopped, so a composite whose child removed the node
// sees it and runs nothing further.
void drop(RefPtr<Action>& slot) {
    RefPtr<Action> action = std::move(slot);
    if (action) action->stop();
}
}  // namespace

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto [it, inserted] = _targets.try_emplace(target);
    if (inserted) {
        it->second.target = target;
        it->second.paused = paused;
        it->second.serial = ++_nextSerial;
        _order.push_back(target);
    }
    it->second.actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& [node, element] : _targets) {
        for (auto& a : element.actions) {
            if (a.get() == action) {
                drop(a);
                prune(node);
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (auto& a : it->second.actions)
        drop(a);
    prune(target);
}

void ActionManager::forgetTarget(Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    // Dropped from the entry first: a stopping action may look its target up again.
    std::vector<RefPtr<Action>> actions = std::move(it->second.actions);
    _targets.erase(it);
    std::erase(_order, target);
    for (auto& a : actions)
        drop(a);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (auto& a : it->second.actions) {
        if (a && a->getTag() == tag) {
            drop(a);
            break;
        }
    }
    prune(target);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (auto& a : it->second.actions)
        if (a && a->getTag() == tag) drop(a);
    prune(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return nullptr;
    for (const auto& a : it->second.actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return 0;
    return std::count_if(it->second.actions.begin(), it->second.actions.end(),
                         [](const auto& a) { return bool(a); });
}

void ActionManager::pauseTarget(Node* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = false;
}

void ActionManager::removeAllActions() {
    std::vector<const Node*> targets = _order;
    for (const Node* t : targets)
        removeAllActionsFromTarget(const_cast<Node*>(t));
}

void ActionManager::prune(const Node* target) {
    if (_updating) return;  // update() prunes when the pass ends
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    auto& actions = it->second.actions;
    std::erase_if(actions, [](const auto& a) { return !a; });
    if (actions.empty()) {
        _targets.erase(it);
        std::erase(_order, target);
    }
}

void ActionManager::update(float dt) {
    ++_updating;
    std::vector<std::pair<const Node*, uint64_t>> order;
    order.reserve(_order.size());
    for (const Node* key : _order)
        order.emplace_back(key, _targets.at(key).serial);
    for (const auto& [key, serial] : order) {
        auto it = _targets.find(key);
        // A target made during this pass at a freed one's address waits for the next frame.
        if (it == _targets.end() || it->second.serial != serial || it->second.paused) continue;
        // A target freed earlier in this pass leaves only emptied slots until
        // the prune: its pointer dangles, so it must not be retained.
        const auto& slots = it->second.actions;
        if (std::none_of(slots.begin(), slots.end(), [](const auto& a) { return bool(a); })) continue;
        RefPtr<Node> keepTarget(it->second.target);
        // Actions added while stepping run from the next frame on.
        size_t count = it->second.actions.size();
        for (size_t i = 0; i < count; ++i) {
            auto found = _targets.find(key);
            if (found == _targets.end() || found->second.serial != serial || found->second.paused ||
                i >= found->second.actions.size())
                break;
            RefPtr<Action> action = found->second.actions[i];
            if (!action) continue;
            action->step(dt);
            found = _targets.find(key);
            if (found == _targets.end() || found->second.serial != serial) break;
            auto& slot = found->second.actions[i];
            if (slot.get() == action.get() && action->isDone()) {
                action->stop();
                slot.reset();
            }
        }
    }
    --_updating;
    if (_updating == 0) {
        for (const auto& entry : order)
            prune(entry.first);
    }
}

}  // namespace engine
