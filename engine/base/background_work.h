#pragma once
// Work a cache wants done before its first use, handed to a few worker threads kept for the
// process. Whoever needs the result first does the work: a worker that has not begun it when
// the result is asked for leaves it to the asking thread, so asking is never slower than doing
// the work there. The work must touch nothing shared: it is handed copies and returns a value.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {

// Runs `job` on a worker thread; a build without threads never calls it.
void runOnWorker(std::function<void()> job);
// Whether runOnWorker has threads to run on (a browser without shared memory has none).
bool workersAvailable();
// At most `count` workers run jobs at once from now on, 0 for all of them; queued jobs wait
// their turn (or are done by whoever asks for them first).
void limitBusyWorkers(unsigned count);

template <class T>
class BackgroundWork {
public:
    explicit BackgroundWork(std::function<T()> work) : state_(std::make_shared<State>(std::move(work))) {
        if (workersAvailable()) runOnWorker([state = state_] { state->runUnlessClaimed(); });
    }
    // Work not begun is dropped; work a worker is doing is waited for, so that nothing it reads
    // goes away under it.
    ~BackgroundWork() {
        if (!state_->claim()) state_->waitUntilDone();
    }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // The result, done here when no worker has begun it, else waited for; a sole reader may move
    // it out.
    T& get() {
        state_->runUnlessClaimed();
        state_->waitUntilDone();
        return *state_->result;
    }

    // The same, but null instead of waiting while a worker is doing it: an asker that can do the
    // work faster than it would wait does it itself.
    T* getUnlessUnderWay() {
        state_->runUnlessClaimed();
        const std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->result ? &*state_->result : nullptr;
    }

private:
    struct State {
        explicit State(std::function<T()> w) : work(std::move(w)) {}
        bool claim() { return !claimed.exchange(true); }
        void runUnlessClaimed() {
            if (!claim()) return;
            T value = work();
            const std::lock_guard<std::mutex> lock(mutex);
            result = std::move(value);
            done.notify_all();
        }
        void waitUntilDone() {
            std::unique_lock<std::mutex> lock(mutex);
            done.wait(lock, [this] { return result.has_value(); });
        }
        std::function<T()> work;
        std::atomic<bool> claimed{false};
        std::mutex mutex;
        std::condition_variable done;
        std::optional<T> result;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
