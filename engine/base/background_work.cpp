#include "engine/base/background_work.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <thread>
#include <vector>

namespace engine {

namespace {

// Enough to take a screen's glyphs and the files it reads off the main thread.
constexpr unsigned kMostWorkers = 3;

class Workers {
public:
    Workers() {
        const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u);
        for (unsigned i = 0; i < std::min(cores - 1, kMostWorkers); ++i) threads_.emplace_back([this] { serve(); });
    }
    // Jobs still queued are dropped; their BackgroundWork does them when asked.
    ~Workers() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    // Waking a worker costs the poster a system call: a job posted behind others is left to the
    // worker already woken for them, which wakes the next one when it finds more.
    void post(std::function<void()> job) {
        bool first = false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            first = jobs_.empty();
            jobs_.push_back(std::move(job));
        }
        if (first) wake_.notify_one();
    }

    void limitBusy(unsigned count) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            mostBusy_ = count > 0 ? count : std::numeric_limits<unsigned>::max();
        }
        wake_.notify_all();  // workers held back by a lower limit may start
    }

private:
    void serve() {
        for (;;) {
            std::function<void()> job;
            bool more = false;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || (!jobs_.empty() && busy_ < mostBusy_); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                ++busy_;
                more = !jobs_.empty() && busy_ < mostBusy_;
            }
            if (more) wake_.notify_one();
            job();
            const std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    unsigned busy_ = 0, mostBusy_ = std::numeric_limits<unsigned>::max();
    std::vector<std::thread> threads_;
};

Workers& workers() {
    static Workers pool;  // started by its first use
    return pool;
}

}  // namespace

bool workersAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

void runOnWorker(std::function<void()> job) { workers().post(std::move(job)); }

void limitBusyWorkers(unsigned count) {
    if (workersAvailable()) workers().limitBusy(count);
}

}  // namespace engine
