#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

struct ActionManager::Entry {
    Action* action;  // retained
    Node* target;    // not retained between frames: the node's destructor removes its entries
    bool paused;
    bool dead = false;

    bool runs(const Node* node) const { return !dead && target == node; }
};

ActionManager::~ActionManager() { clear(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    const bool running = std::any_of(entries_.begin(), entries_.end(),
                                     [action](const Entry* e) { return !e->dead && e->action == action; });
    if (running) {
        logTagged("actions", "an action can run on one node at a time; ignored");
        return;
    }
    action->retain();
    entries_.push_back(new Entry{action, target, paused});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry* entry : entries_) {
        if (!entry->dead && entry->action == action) entry->dead = true;
    }
    if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry* entry : entries_) {
        if (entry->runs(target) && entry->action->getTag() == tag) {
            entry->dead = true;
            break;
        }
    }
    if (!updating_) sweep();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    for (Entry* entry : entries_) {
        if (entry->runs(target) && entry->action->getTag() == tag) entry->dead = true;
    }
    if (!updating_) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry* entry : entries_) {
        if (entry->target == target) entry->dead = true;
    }
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry* entry : entries_) {
        if (entry->runs(target) && entry->action->getTag() == tag) return entry->action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [target](const Entry* e) { return e->runs(target); }));
}

void ActionManager::pauseTarget(Node* target) {
    for (Entry* entry : entries_) {
        if (entry->target == target) entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    for (Entry* entry : entries_) {
        if (entry->target == target) entry->paused = false;
    }
}

// Actions added during the step wait for the next frame. Removed ones are only marked, and
// the action and its node are retained while it steps, so a callback may remove anything.
void ActionManager::update(float dt) {
    updating_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i];
        if (entry->dead || entry->paused) continue;
        RefPtr<Action> action(entry->action);
        RefPtr<Node> target(entry->target);
        action->step(dt);
        if (!entry->dead && action->isDone()) {
            entry->dead = true;
            action->stop();
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::clear() {
    for (Entry* entry : entries_) entry->dead = true;
    if (!updating_) sweep();
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry* e) { return !e->dead && !e->paused; });
}

std::size_t ActionManager::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry* e) { return !e->dead; }));
}

// Out of the list first, then released: an action's last release may free nodes whose
// destructors come back here.
void ActionManager::sweep() {
    auto live = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry* e) { return !e->dead; });
    std::vector<Entry*> dead(live, entries_.end());
    entries_.erase(live, entries_.end());
    for (Entry* entry : dead) {
        entry->action->release();
        delete entry;
    }
}

}  // namespace engine
