#pragma once
// Work started ahead of its first use, each piece on a worker thread of its own: a platform
// starts it before it makes its window and GL context, which take long and read no game files.
// The loader that needs a result takes it instead of doing the work again, waiting for it if it
// is still running. Keys are the names the loaders are asked for. The work must touch nothing
// shared: it is handed full paths and returns plain values.
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Preloads {
public:
    // Starts `work` for `key` unless it was started already.
    template <class Work>
    void start(const std::string& key, Work&& work) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.count(key)) return;
        pending_.emplace(key, std::async(launchPolicy(), std::forward<Work>(work)));
    }

    // The result for `key`, once (waiting for it); nothing when it was never started.
    std::optional<T> take(const std::string& key) {
        std::future<T> result;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            auto found = pending_.find(key);
            if (found == pending_.end()) return std::nullopt;
            result = std::move(found->second);
            pending_.erase(found);
        }
        return result.get();
    }

private:
    // A build without threads (a browser without shared memory) does the work when it is taken.
    static std::launch launchPolicy() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return std::launch::deferred;
#else
        return std::launch::async;
#endif
    }

    std::mutex mutex_;
    std::map<std::string, std::future<T>> pending_;
};

}  // namespace engine
