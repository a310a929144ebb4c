#pragma once
// Per-frame and interval callbacks keyed by (node, key). Entries of nodes that are not
// running are paused; a node's cleanup removes them.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/scene/target_entries.h"

namespace engine {

class Node;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Node* owner, std::function<void(float)> callback, float interval, const std::string& key);
    void unschedule(Node* owner, const std::string& key);
    void unscheduleAllFor(Node* owner);
    bool isScheduled(const Node* owner, const std::string& key) const;
    // The time an interval entry has gathered towards its next call (0 for a per-frame or an
    // unknown entry), so its owner can count time it has not been called for yet.
    double secondsSinceLastCall(const Node* owner, const std::string& key) const;
    void pauseTarget(Node* owner);
    void resumeTarget(Node* owner);
    // Advances every entry by dt; safe against callbacks that schedule or unschedule.
    void update(float dt);
    // Time until the next callback is due: 0 with a per-frame one, infinity with none.
    double secondsToNextCall() const;
    void clear();
    std::size_t size() const;

private:
    struct Entry {
        Node* target;
        std::function<void(float)> callback;
        float interval;
        std::string key;
        bool paused;
        double accumulated = 0;
        bool dead = false;
    };
    TargetEntries<Entry> entries_;
};

}  // namespace engine
