#pragma once
// Runs every node's actions once per frame. A target and its running action
// are retained while the action steps, so a node may remove itself (or its
// parent) from inside its own action. Targets are not owned otherwise: a
// node's destructor removes its actions.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    // A node being destroyed: its entry is emptied at once, even mid-pass, so a node made later
    // at the same address starts afresh (last in the order) instead of inheriting the dead one's place.
    void forgetTarget(const Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAllActions();

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        uint64_t serial = 0;  // tells a target apart from an earlier one at the same address; 0: dead
    };
    void prune(const Node* target);
    void eraseTurnOf(const Node* target);
    // After a pass: drops emptied slots, and targets left without actions.
    void pruneAll();
    std::unordered_map<const Node*, Element> _targets;
    // Targets in the order they got their first action. A pass steps each through its element
    // without a look-up: elements stay put until a prune, which never runs inside a pass, and
    // the serial tells the target apart from a later one at the same address.
    struct Turn {
        const Node* key;
        uint64_t serial;
        Element* element;
    };
    std::vector<Turn> _order;
    int _updating = 0;
    bool _pruneDue = false;  // a slot emptied during a pass
    uint64_t _serials = 0;
};

}  // namespace engine
