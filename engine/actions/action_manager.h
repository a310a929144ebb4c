#pragma once
// Runs actions on their targets. It retains each running action and its target, so neither
// goes away in the middle of a step; actions of nodes that are not running are paused.
#include <cstddef>

#include "engine/actions/action.h"
#include "engine/base/ref_counted.h"
#include "engine/scene/target_entries.h"

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Steps every unpaused action; actions added or removed during the step are handled safely.
    void update(float dt);
    // Whether an action would step in the next update.
    bool hasRunningActions() const;
    void clear();
    std::size_t size() const;

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;  // not retained between frames: the node's destructor removes its entries
        bool paused;
        bool dead = false;
    };
    TargetEntries<Entry> entries_;
};

}  // namespace engine
