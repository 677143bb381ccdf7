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
    // A dead node's entry still standing in a pass is taken over as a new one.
    if (inserted || it->second.serial == 0) {
        it->second.target = target;
        it->second.paused = paused;
        it->second.serial = ++_serials;
        _order.push_back({target, it->second.serial, &it->second});
    }
    it->second.actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (auto& a : it->second.actions)
        drop(a);
    prune(target);
}

void ActionManager::forgetTarget(const Node* target) {
    // A target is retained while its own actions step, so the one dying here is never the
    // element update() is stepping; mid-pass, the emptied element waits for the prune.
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    std::vector<RefPtr<Action>> actions = std::move(it->second.actions);
    if (_updating) {
        it->second.actions.clear();
        it->second.target = nullptr;
        it->second.serial = 0;
        _pruneDue = true;
    } else {
        _targets.erase(it);
        eraseTurnOf(target);
    }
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
    std::vector<Turn> turns = _order;
    for (const Turn& turn : turns)
        removeAllActionsFromTarget(const_cast<Node*>(turn.key));
}

void ActionManager::prune(const Node* target) {
    if (_updating) {
        _pruneDue = true;  // update() prunes when the pass ends
        return;
    }
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    auto& actions = it->second.actions;
    std::erase_if(actions, [](const auto& a) { return !a; });
    if (actions.empty()) {
        _targets.erase(it);
        eraseTurnOf(target);
    }
}

void ActionManager::eraseTurnOf(const Node* target) {
    std::erase_if(_order, [target](const Turn& turn) { return turn.key == target; });
}

void ActionManager::update(float dt) {
    ++_updating;
    // Nothing leaves the order during a pass (prunes wait for its end) and targets made in it
    // join at the back, so the pass walks the turns there were when it began.
    const size_t turns = _order.size();
    for (size_t t = 0; t < turns; ++t) {
        const Turn turn = _order[t];
        // The element's action list may grow while it steps, so it is indexed afresh each time.
        // A target made during the pass at a dead one's address waits for the next pass.
        Element& element = *turn.element;
        if (element.serial != turn.serial || element.paused) continue;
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
                _pruneDue = true;
            }
        }
    }
    --_updating;
    // Most frames end no action: the walk over every target waits for one that did.
    if (_updating == 0 && _pruneDue) pruneAll();
}

void ActionManager::pruneAll() {
    _pruneDue = false;
    std::erase_if(_order, [this](const Turn& turn) {
        auto it = _targets.find(turn.key);
        if (it == _targets.end()) return true;
        // A dead node's turn, its entry taken over by a new node at the same address.
        if (it->second.serial != turn.serial && it->second.serial != 0) return true;
        auto& actions = it->second.actions;
        std::erase_if(actions, [](const auto& a) { return !a; });
        if (!actions.empty()) return false;
        _targets.erase(it);
        return true;
    });
}

}  // namespace engine
