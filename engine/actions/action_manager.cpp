/*
 * Pairs actions with nodes and advances them by dt. An action is started when it is added, stepped
 * by update until it reports that it is done, then marked dead and stopped. Lookup, pausing and
 * removal are passed on to the shared entry list, mostly as predicates over its entries. An entry
 * holds a counted reference to its action but a bare pointer to its node.
 */
#include "engine/actions/action_manager.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Matches the live actions of `target` that carry `tag`.
auto taggedOn(int tag, const Node* target) {
    return [tag, target](const auto& entry) { return entry.target == target && entry.action->getTag() == tag; };
}

}  // namespace

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (entries_.find([action](const Entry& entry) { return entry.action.get() == action; })) {
        logTagged("actions", "an action can run on one node at a time; ignored");
        return;
    }
    // The entry takes its reference before the action starts. A paused action is started too, so
    // it records the node's values now and not when it is resumed.
    entries_.add(std::make_unique<Entry>(Entry{action, target, paused}));
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    entries_.remove([action](const Entry& entry) { return entry.action.get() == action; });
}

void ActionManager::removeActionByTag(int tag, Node* target) { entries_.remove(taggedOn(tag, target), true); }

void ActionManager::removeAllActionsByTag(int tag, Node* target) { entries_.remove(taggedOn(tag, target)); }

void ActionManager::removeAllActionsFromTarget(Node* target) { entries_.removeTarget(target); }

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = entries_.find(taggedOn(tag, target));
    return entry ? entry->action.get() : nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return entries_.count([target](const Entry& entry) { return entry.target == target; });
}

void ActionManager::pauseTarget(Node* target) { entries_.setPaused(target, true); }

void ActionManager::resumeTarget(Node* target) { entries_.setPaused(target, false); }

// The action and its node are held while it steps, so a callback may remove anything.
void ActionManager::update(float dt) {
    entries_.step([dt](Entry& entry) {
        const RefPtr<Action> action = entry.action;
        const RefPtr<Node> target(entry.target);
        action->step(dt);
        // The step may have removed this very action, in which case it is already dead and is not
        // stopped here. The mark is set before stop() so the entry already counts as finished by
        // then.
        if (!entry.dead && action->isDone()) {
            entry.dead = true;
            action->stop();
        }
    });
}

void ActionManager::clear() { entries_.clear(); }

bool ActionManager::hasRunningActions() const { return entries_.anyRunning(); }

std::size_t ActionManager::size() const { return entries_.size(); }

}  // namespace engine
