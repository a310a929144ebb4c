#include "engine/base/background_work.h"

#include <algorithm>
#include <deque>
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

private:
    void serve() {
        for (;;) {
            std::function<void()> job;
            bool more = false;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                more = !jobs_.empty();
            }
            if (more) wake_.notify_one();
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

bool workersAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

void runOnWorker(std::function<void()> job) {
    static Workers workers;  // started by the first job
    workers.post(std::move(job));
}

}  // namespace engine
