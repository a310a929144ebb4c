#pragma once
// Work started ahead of its first use, each piece on a worker thread of its own: a platform
// starts it before it makes its window and GL context, which take long and read no game files.
// The loader that needs a result takes it instead of doing the work again, waiting for it if it
// is still running. Keys are the names the loaders are asked for. The work must touch nothing
// shared: it is handed full paths and returns plain values.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

    // Starts each piece whose key was not started already, all in turn on one worker: for small
    // pieces, starting a thread each costs the caller more than the pieces take.
    void startInTurn(std::vector<std::pair<std::string, std::function<T()>>> pieces) {
        if (launchPolicy() == std::launch::deferred) {
            for (auto& [key, work] : pieces) start(key, std::move(work));
            return;
        }
        auto started = std::make_shared<std::vector<std::pair<std::promise<T>, std::function<T()>>>>();
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [key, work] : pieces) {
            if (pending_.count(key)) continue;
            std::promise<T> result;
            pending_.emplace(key, result.get_future());
            started->emplace_back(std::move(result), std::move(work));
        }
        if (started->empty()) return;
        workers_.push_back(std::async(std::launch::async, [started] {
            for (auto& [result, work] : *started) result.set_value(work());
        }));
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
    std::vector<std::future<void>> workers_;  // of startInTurn, kept to the end so that it waits for them
};

}  // namespace engine
