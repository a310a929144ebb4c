// The audio backend whose device opens on a worker: nothing waits for the device, what was
// asked for before it opened reaches it when it does, a failed device leaves everything silent,
// and a backend dropped while its device is still opening closes that device.
#include "engine/audio/arriving_backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/recording_audio.h"

using engine::ArrivingBackend;
using testing_support::RecordingAudio;

namespace {

// A device that opens when the test lets it: `open` decides whether it opens or fails.
class Device {
public:
    explicit Device(bool opens = true) : opens_(opens), gate_(letGo_.get_future().share()) {}
    ArrivingBackend::Opener opener() {
        return [this, gate = gate_]() -> std::unique_ptr<engine::AudioBackend> {
            ++openings;
            gate.wait();
            if (!opens_) return nullptr;
            auto backend = std::make_unique<Closing>(closed);
            recorder = backend.get();
            return backend;
        };
    }
    void letGo() { letGo_.set_value(); }

    // A recorder that says when it is closed.
    class Closing : public RecordingAudio {
    public:
        explicit Closing(std::atomic<bool>& closed) : closed_(closed) {}
        ~Closing() override { closed_ = true; }

    private:
        std::atomic<bool>& closed_;
    };

    std::atomic<int> openings{0};
    std::atomic<bool> closed{false};
    RecordingAudio* recorder = nullptr;  // written by the worker before its result is ready

private:
    bool opens_;
    std::promise<void> letGo_;
    std::shared_future<void> gate_;
};

// Plays until an effect is heard: the first call that finds the device open hands it over.
bool playsOnceOpen(ArrivingBackend& audio) {
    for (int i = 0; i < 20000; ++i) {
        if (audio.playEffect("/s/click.wav", false, 1, 0, 1) != 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(ArrivingBackendTest, WhatWasAskedBeforeTheDeviceOpenedReachesItWhenItDoes) {
    Device device;
    ArrivingBackend audio(device.opener());
    audio.preloadEffect("/s/a.wav");
    audio.setEffectsVolume(0.5f);
    audio.open();
    // The device is still opening: nothing waits, nothing is heard.
    audio.preloadEffect("/s/b.wav");
    audio.preloadEffect("/s/a.wav");
    EXPECT_EQ(audio.playEffect("/s/lost.wav", false, 1, 0, 1), 0u);
    audio.playBackgroundMusic("/m/first.ogg", true);
    audio.stopBackgroundMusic(false);
    audio.playBackgroundMusic("/m/theme.ogg", true);
    audio.setBackgroundMusicVolume(0.25f);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    device.letGo();
    ASSERT_TRUE(playsOnceOpen(audio));
    const std::vector<std::string> expected = {"volume 0.5",        "music volume 0.25",        "preload /s/a.wav",
                                               "preload /s/b.wav",  "music /m/theme.ogg loop=1",
                                               "play /s/click.wav loop=0 pitch=1 pan=0 gain=1"};
    EXPECT_EQ(device.recorder->events(), expected);
    // From now on every call goes straight through.
    audio.setEffectsVolume(1);
    audio.preloadEffect("/s/c.wav");
    EXPECT_EQ(device.recorder->events().back(), "preload /s/c.wav");
    EXPECT_EQ(device.openings, 1);
}

TEST(ArrivingBackendTest, NothingOpensUntilAskedAndOnlyOnce) {
    Device device;
    device.letGo();
    ArrivingBackend audio(device.opener());
    audio.preloadEffect("/s/a.wav");
    EXPECT_EQ(audio.playEffect("/s/click.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(device.openings, 0);
    audio.open();
    audio.open();
    ASSERT_TRUE(playsOnceOpen(audio));
    audio.open();
    EXPECT_EQ(device.openings, 1);
}

TEST(ArrivingBackendTest, ADeviceThatFailsToOpenLeavesEverythingSilent) {
    Device device(false);
    ArrivingBackend audio(device.opener());
    audio.open();
    device.letGo();
    audio.preloadEffect("/s/a.wav");
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(audio.playEffect("/s/click.wav", false, 1, 0, 1), 0u);
        audio.playBackgroundMusic("/m/theme.ogg", true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.stopEffect(1);
        audio.setEffectsVolume(0.5f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(device.openings, 1);
}

TEST(ArrivingBackendTest, DroppedWhileTheDeviceOpensItWaitsAndClosesTheDevice) {
    Device device;
    std::thread later;
    {
        ArrivingBackend audio(device.opener());
        audio.open();
        later = std::thread([&device] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            device.letGo();
        });
    }
    EXPECT_TRUE(device.closed);
    later.join();
}

TEST(ArrivingBackendTest, DroppedBeforeOpeningItOpensNothing) {
    Device device;
    { ArrivingBackend audio(device.opener()); }
    EXPECT_EQ(device.openings, 0);
    device.letGo();
}

}  // namespace
