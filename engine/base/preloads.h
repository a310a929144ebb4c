#pragma once
// Work started ahead of its first use on the engine's workers (background_work): a platform
// starts it before it makes its window and GL context, which take long and read no game files.
// The loader that needs a result takes it instead of doing the work again: it waits for a worker
// that is doing it, and does it itself when no worker has begun it. Keys are the names the
// loaders are asked for. The work must touch nothing shared: it is handed full paths and returns
// plain values.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/background_work.h"

namespace engine {

template <class T>
class Preloads {
public:
    // Starts `work` for `key` unless it was started already.
    void start(const std::string& key, std::function<T()> work) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!pending_.count(key)) pending_.emplace(key, std::make_unique<BackgroundWork<T>>(std::move(work)));
    }

    // The result for `key`, once; nothing when it was never started.
    std::optional<T> take(const std::string& key) {
        std::unique_ptr<BackgroundWork<T>> work;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            auto found = pending_.find(key);
            if (found == pending_.end()) return std::nullopt;
            work = std::move(found->second);
            pending_.erase(found);
        }
        return std::move(work->get());
    }

private:
    std::mutex mutex_;
    // Dropped at exit: work no worker has begun is dropped, work under way is waited for.
    std::map<std::string, std::unique_ptr<BackgroundWork<T>>> pending_;
};

}  // namespace engine
