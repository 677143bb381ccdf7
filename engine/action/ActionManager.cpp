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
        it->second.serial = ++_serials;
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

void ActionManager::forgetTarget(const Node* target) {
    // Safe mid-pass: a target is retained while its own actions step, so the one dying here is
    // never the element update() is stepping, and update() finds each target afresh.
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    std::vector<RefPtr<Action>> actions = std::move(it->second.actions);
    _targets.erase(it);
    std::erase(_order, target);
    for (auto& a : actions) drop(a);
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
    for (const Node* key : _order) order.emplace_back(key, _targets.at(key).serial);
    for (const auto& [key, serial] : order) {
        // The element stays put while it steps (its target is retained, and only a dying
        // target leaves mid-pass); its action list may grow, so it is indexed afresh each time.
        // A target made during the pass at a dead one's address waits for the next pass.
        auto it = _targets.find(key);
        if (it == _targets.end() || it->second.serial != serial || it->second.paused) continue;
        Element& element = it->second;
        // A target freed earlier in this pass leaves only emptied slots until
        // the prune: its pointer dangles, so it must not be retained.
        const auto& slots = element.actions;
        if (std::none_of(slots.begin(), slots.end(), [](const auto& a) { return bool(a); })) continue;
        RefPtr<Node> keepTarget(element.target);
        // Actions added while stepping run from the next frame on.
        size_t count = element.actions.size();
        for (size_t i = 0; i < count; ++i) {
            if (element.paused || i >= element.actions.size()) break;
            RefPtr<Action> action = element.actions[i];
            if (!action) continue;
            action->step(dt);
            auto& slot = element.actions[i];
            if (slot.get() == action.get() && action->isDone()) {
                action->stop();
                slot.reset();
            }
        }
    }
    --_updating;
    if (_updating == 0) pruneAll();
}

void ActionManager::pruneAll() {
    std::erase_if(_order, [this](const Node* key) {
        auto it = _targets.find(key);
        if (it == _targets.end()) return true;
        auto& actions = it->second.actions;
        std::erase_if(actions, [](const auto& a) { return !a; });
        if (!actions.empty()) return false;
        _targets.erase(it);
        return true;
    });
}

}  // namespace engine
