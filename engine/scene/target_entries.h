#pragma once
// The list the scheduler and the action manager keep of their entries, each for one target
// node. While the list is stepped, removed entries are only marked; they leave the list after
// the step, and are destroyed outside it, so a callback may add or remove anything and what a
// destroyed entry frees cannot reach the list half-changed. Entries added during a step wait
// for the next one.
//
// An Entry has `Node* target`, `bool paused` and `bool dead` (false when added).
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

class Node;

template <class Entry>
class TargetEntries {
public:
    TargetEntries() = default;
    ~TargetEntries() { clear(); }
    TargetEntries(const TargetEntries&) = delete;
    TargetEntries& operator=(const TargetEntries&) = delete;

    void add(std::unique_ptr<Entry> entry) { entries_.push_back(std::move(entry)); }

    // Removes the live entries that pass `test`: every one, or only the first.
    template <class Test>
    void remove(Test test, bool firstOnly = false) {
        for (const std::unique_ptr<Entry>& entry : entries_) {
            if (entry->dead || !test(*entry)) continue;
            entry->dead = true;
            if (firstOnly) break;
        }
        if (!stepping_) sweep();
    }
    void removeTarget(const Node* target) {
        remove([target](const Entry& entry) { return entry.target == target; });
    }
    void clear() {
        remove([](const Entry&) { return true; });
    }
    void setPaused(const Node* target, bool paused) {
        for (const std::unique_ptr<Entry>& entry : entries_)
            if (entry->target == target) entry->paused = paused;
    }

    // The first live entry that passes `test`; null when none does.
    template <class Test>
    Entry* find(Test test) const {
        for (const std::unique_ptr<Entry>& entry : entries_)
            if (!entry->dead && test(*entry)) return entry.get();
        return nullptr;
    }
    template <class Test>
    std::size_t count(Test test) const {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& entry) {
            return !entry->dead && test(*entry);
        }));
    }
    std::size_t size() const {
        return count([](const Entry&) { return true; });
    }
    // Whether a step would reach any entry.
    bool anyRunning() const {
        return find([](const Entry& entry) { return !entry.paused; }) != nullptr;
    }
    // Visits every live entry, paused ones included.
    template <class Visit>
    void forEach(Visit visit) const {
        for (const std::unique_ptr<Entry>& entry : entries_)
            if (!entry->dead) visit(*entry);
    }

    // Runs `stepEntry` on every live, unpaused entry that was there when the step began.
    template <class Step>
    void step(Step stepEntry) {
        stepping_ = true;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (!entry.dead && !entry.paused) stepEntry(entry);
        }
        stepping_ = false;
        sweep();
    }

private:
    void sweep() {
        const auto live = std::stable_partition(entries_.begin(), entries_.end(),
                                                [](const std::unique_ptr<Entry>& entry) { return !entry->dead; });
        std::vector<std::unique_ptr<Entry>> dead(std::make_move_iterator(live),
                                                 std::make_move_iterator(entries_.end()));
        entries_.erase(live, entries_.end());
    }  // `dead` goes here, out of the list

    std::vector<std::unique_ptr<Entry>> entries_;
    bool stepping_ = false;
};

}  // namespace engine
