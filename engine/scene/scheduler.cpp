#include "engine/scene/scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/base/frame_time.h"
#include "engine/base/ref_counted.h"
#include "engine/scene/node.h"

namespace engine {

struct Scheduler::Entry {
    Node* owner;
    std::function<void(float)> callback;
    float interval;
    std::string key;
    bool paused;
    double accumulated = 0;
    bool dead = false;

    bool is(const Node* node, const std::string& k) const { return !dead && owner == node && key == k; }
};

Scheduler::~Scheduler() { clear(); }

// A replaced entry is only marked: its callback may be the one running right now.
void Scheduler::schedule(Node* owner, std::function<void(float)> callback, float interval, const std::string& key) {
    if (!owner || !callback) return;
    unschedule(owner, key);
    entries_.push_back(new Entry{owner, std::move(callback), interval < 0 ? 0 : interval, key, !owner->isRunning()});
}

void Scheduler::unschedule(Node* owner, const std::string& key) {
    for (Entry* entry : entries_) {
        if (entry->is(owner, key)) entry->dead = true;
    }
    if (!updating_) sweep();
}

void Scheduler::unscheduleAllFor(Node* owner) {
    for (Entry* entry : entries_) {
        if (entry->owner == owner) entry->dead = true;
    }
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry* e) { return e->is(owner, key); });
}

void Scheduler::pauseTarget(Node* owner) {
    for (Entry* entry : entries_) {
        if (entry->owner == owner) entry->paused = true;
    }
}

void Scheduler::resumeTarget(Node* owner) {
    for (Entry* entry : entries_) {
        if (entry->owner == owner) entry->paused = false;
    }
}

// Entries added by a callback wait for the next frame; the owner stays alive during its call.
void Scheduler::update(float dt) {
    updating_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i];
        if (entry->dead || entry->paused) continue;
        float elapsed = dt;
        if (entry->interval > 0) {
            entry->accumulated += dt;
            if (entry->accumulated < entry->interval - TIME_EPSILON) continue;
            // One call a frame; what is left over counts towards the next one.
            entry->accumulated = std::max(0.0, entry->accumulated - entry->interval);
            elapsed = entry->interval;
        }
        RefPtr<Node> keep(entry->owner);
        entry->callback(elapsed);
    }
    updating_ = false;
    sweep();
}

double Scheduler::secondsToNextCall() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Entry* entry : entries_) {
        if (entry->dead || entry->paused) continue;
        soonest = std::min(soonest, std::max(0.0, entry->interval - entry->accumulated));
    }
    return soonest;
}

void Scheduler::clear() {
    for (Entry* entry : entries_) entry->dead = true;
    if (!updating_) sweep();
}

std::size_t Scheduler::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry* e) { return !e->dead; }));
}

// Callbacks are destroyed outside the list, so whatever their captures free cannot reach it half-changed.
void Scheduler::sweep() {
    std::vector<Entry*> dead;
    auto live = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry* e) { return !e->dead; });
    dead.assign(live, entries_.end());
    entries_.erase(live, entries_.end());
    for (Entry* entry : dead) delete entry;
}

}  // namespace engine
