/*
 * Drives callbacks for nodes from one entry list. schedule() adds an entry, update() gathers time
 * in it and calls back once its interval is reached, and secondsToNextCall() works from the same
 * gathered time. Paused entries gather none, so they resume where they stopped.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/base/frame_time.h"
#include "engine/base/ref_counted.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Holds `key` by reference, so the test must not outlive the caller's string.
auto keyed(const Node* owner, const std::string& key) {
    return [owner, &key](const auto& entry) { return entry.target == owner && entry.key == key; };
}

}  // namespace

// A replaced entry is only marked: its callback may be the one running right now.
void Scheduler::schedule(Node* owner, std::function<void(float)> callback, float interval, const std::string& key) {
    if (!owner || !callback) return;
    // Keeps at most one live entry per node and key.
    unschedule(owner, key);
    entries_.add(std::make_unique<Entry>(
        Entry{owner, std::move(callback), interval < 0 ? 0 : interval, key, !owner->isRunning()}));
}

void Scheduler::unschedule(Node* owner, const std::string& key) { entries_.remove(keyed(owner, key)); }

void Scheduler::unscheduleAllFor(Node* owner) { entries_.removeTarget(owner); }

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
    return entries_.find(keyed(owner, key)) != nullptr;
}

double Scheduler::secondsSinceLastCall(const Node* owner, const std::string& key) const {
    const Entry* entry = entries_.find(keyed(owner, key));
    return entry ? entry->accumulated : 0;
}

void Scheduler::pauseTarget(Node* owner) { entries_.setPaused(owner, true); }

void Scheduler::resumeTarget(Node* owner) { entries_.setPaused(owner, false); }

// The owner stays alive during its call.
void Scheduler::update(float dt) {
    entries_.step([dt](Entry& entry) {
        float elapsed = dt;
        if (entry.interval > 0) {
            // With interval 0.5, a dt of 1.2 calls once and leaves 0.7, so the next update calls
            // again.
            entry.accumulated += dt;
            // A sum just short of the interval counts as due; the clamp below keeps its remainder
            // from going negative.
            if (entry.accumulated < entry.interval - TIME_EPSILON) return;
            // One call a frame; what is left over counts towards the next one.
            entry.accumulated = std::max(0.0, entry.accumulated - entry.interval);
            elapsed = entry.interval;
        }
        const RefPtr<Node> keep(entry.target);
        entry.callback(elapsed);
    });
}

double Scheduler::secondsToNextCall() const {
    double soonest = std::numeric_limits<double>::infinity();
    entries_.forEach([&soonest](const Entry& entry) {
        // The clamp gives 0, not a negative time, when a backlog exceeds the interval.
        if (!entry.paused) soonest = std::min(soonest, std::max(0.0, entry.interval - entry.accumulated));
    });
    return soonest;
}

void Scheduler::clear() { entries_.clear(); }

std::size_t Scheduler::size() const { return entries_.size(); }

}  // namespace engine
