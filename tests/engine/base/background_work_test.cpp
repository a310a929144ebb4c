// Work handed to the workers comes back whoever does it; the thread that asks first does work no
// worker has begun, and work a worker is doing outlives nothing it reads. Work posted behind
// other work is still done when only one worker was woken for the lot, and a limit on busy
// workers holds the rest back until it is lifted.
#include "engine/base/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Jobs that hold every worker until released (more of them than there are workers), so that
// work handed over after them waits in the queue.
class BusyWorkers {
public:
    explicit BusyWorkers(int jobs = 8) {
        for (int i = 0; i < jobs; ++i)
            engine::runOnWorker([gate = gate_] {
                std::unique_lock<std::mutex> lock(gate->mutex);
                gate->released.wait(lock, [&gate] { return gate->open; });
            });
    }
    ~BusyWorkers() {
        {
            const std::lock_guard<std::mutex> lock(gate_->mutex);
            gate_->open = true;
        }
        gate_->released.notify_all();
    }

private:
    // Shared with the jobs, which run on after the holder has gone.
    struct Gate {
        std::mutex mutex;
        std::condition_variable released;
        bool open = false;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

TEST(BackgroundWorkTest, EveryResultComesBackToItsAsker) {
    std::vector<std::unique_ptr<engine::BackgroundWork<std::vector<int>>>> works;
    for (int i = 0; i < 64; ++i)
        works.push_back(std::make_unique<engine::BackgroundWork<std::vector<int>>>([i] {
            return std::vector<int>(static_cast<std::size_t>(i % 7 + 1), i);
        }));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(works[static_cast<std::size_t>(i)]->get(), std::vector<int>(static_cast<std::size_t>(i % 7 + 1), i));
}

TEST(BackgroundWorkTest, TheAskerDoesWorkNoWorkerHasBegun) {
    const BusyWorkers busy;
    std::thread::id doneOn;
    engine::BackgroundWork<int> work([&doneOn] {
        doneOn = std::this_thread::get_id();
        return 7;
    });
    EXPECT_EQ(work.get(), 7);
    EXPECT_EQ(doneOn, std::this_thread::get_id());
}

TEST(BackgroundWorkTest, JobsPostedInABurstAreAllDone) {
    auto done = std::make_shared<std::atomic<int>>(0);
    constexpr int kJobs = 64;
    for (int i = 0; i < kJobs; ++i) engine::runOnWorker([done] { ++*done; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (*done < kJobs && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_EQ(*done, kJobs);
}

// An asker that would rather do the work than wait is told when a worker is at it, and is
// handed the result once it is there, or at once when it did the work itself.
TEST(BackgroundWorkTest, AskingWithoutWaitingGivesNothingOnlyWhileAWorkerIsAtIt) {
    std::atomic<bool> started{false}, release{false};
    engine::BackgroundWork<int> underWay([&started, &release] {
        started = true;
        while (!release) std::this_thread::yield();
        return 3;
    });
    while (!started) std::this_thread::yield();
    EXPECT_EQ(underWay.getUnlessUnderWay(), nullptr);
    release = true;
    EXPECT_EQ(underWay.get(), 3);
    ASSERT_NE(underWay.getUnlessUnderWay(), nullptr);
    EXPECT_EQ(*underWay.getUnlessUnderWay(), 3);

    const BusyWorkers busy;
    engine::BackgroundWork<int> notBegun([] { return 4; });
    ASSERT_NE(notBegun.getUnlessUnderWay(), nullptr);
    EXPECT_EQ(*notBegun.getUnlessUnderWay(), 4);
}

// Under a limit of one busy worker, queued jobs wait for the one at work; lifting the limit
// starts them on the idle workers, without waiting for it.
TEST(BackgroundWorkTest, ALimitOfBusyWorkersHoldsQueuedJobsBackUntilLifted) {
    if (std::thread::hardware_concurrency() < 3) GTEST_SKIP() << "fewer than two workers here";
    struct Shared {
        std::atomic<int> started{0};
        std::atomic<bool> open{false};
    };
    auto shared = std::make_shared<Shared>();
    const auto startedWithin = [&shared](int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (shared->started < count && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return shared->started.load();
    };
    engine::limitBusyWorkers(1);
    for (int i = 0; i < 2; ++i)
        engine::runOnWorker([shared] {
            ++shared->started;
            while (!shared->open) std::this_thread::yield();
        });
    EXPECT_EQ(startedWithin(1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(shared->started, 1);
    engine::limitBusyWorkers(0);
    EXPECT_EQ(startedWithin(2), 2);
    shared->open = true;
}

TEST(BackgroundWorkTest, WorkBeingDoneIsWaitedForWhenItsOwnerGoes) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> started{false};
    {
        engine::BackgroundWork<int> work([&started, finished] {
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            *finished = true;
            return 0;
        });
        while (!started) std::this_thread::yield();
    }
    EXPECT_TRUE(*finished);
}

}  // namespace
