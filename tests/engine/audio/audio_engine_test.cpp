// The audio engine in front of a backend: one effects volume for all effects, names resolved
// through the files, and silence when there is no backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

// Keeps what a device would: the effects playing with their own gain, and the one volume.
struct FakeDevice {
    struct Effect {
        std::string path;
        float gain;
    };
    std::map<unsigned, Effect> playing;
    std::vector<std::string> preloaded;
    // Both volumes start at -1, outside the 0 to 1 range the tests expect, so a volume that was
    // never handed over cannot pass for a real one.
    float effectsVolume = -1, musicVolume = -1;
    std::string music;
    // Multiplies the effect's own gain by the shared volume on each call, so a later volume change
    // shows at once. An id that was stopped or never played makes at() throw.
    float loudness(unsigned id) const { return playing.at(id).gain * effectsVolume; }
};

// Writes into a device it only refers to, so a test can still read what arrived after the engine
// has taken ownership of the backend.
class FakeBackend : public AudioBackend {
public:
    explicit FakeBackend(FakeDevice& device) : device_(device) {}
    bool preloadEffect(const std::string& path) override {
        device_.preloaded.push_back(path);
        return true;
    }
    unsigned playEffect(const std::string& path, bool, float, float, float gain) override {
        // Ids are raised before use and so start at 1, which leaves 0 free to mean that nothing
        // was played.
        device_.playing[++lastId_] = {path, gain};
        return lastId_;
    }
    void stopEffect(unsigned id) override { device_.playing.erase(id); }
    void setEffectsVolume(float volume) override { device_.effectsVolume = volume; }
    void playBackgroundMusic(const std::string& path, bool) override { device_.music = path; }
    void stopBackgroundMusic(bool) override { device_.music.clear(); }
    void setBackgroundMusicVolume(float volume) override { device_.musicVolume = volume; }
    bool isBackgroundMusicPlaying() const override { return !device_.music.empty(); }

private:
    FakeDevice& device_;
    unsigned lastId_ = 0;
};

class AudioEngineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The engine is a single instance shared by the tests, so volumes left by an earlier one
        // are reset before the new backend is attached.
        audio().setEffectsVolume(1);
        audio().setBackgroundMusicVolume(1);
        audio().setBackend(std::make_unique<FakeBackend>(device_));
    }
    void TearDown() override {
        // The backend refers to device_, which goes with the fixture while the engine lives on, so
        // it is detached here.
        audio().setBackend(nullptr);
        audio().setEffectsVolume(1);
        EngineTest::TearDown();
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }
    FakeDevice device_;
};

// The gains 1 and 0.5 stay as they were played; a volume of 0.3 makes them 0.3 and 0.15 without
// playing either again.
TEST_F(AudioEngineTest, EffectsVolumeReachesEffectsAlreadyPlaying) {
    unsigned loud = audio().playEffect("Sound/boton.wav", true, 1, 0, 1);
    unsigned soft = audio().playEffect("Sound/uff.wav", false, 1, 0, 0.5f);
    ASSERT_NE(loud, 0u);
    ASSERT_NE(soft, loud);
    audio().setEffectsVolume(0.3f);
    EXPECT_FLOAT_EQ(device_.loudness(loud), 0.3f);
    EXPECT_FLOAT_EQ(device_.loudness(soft), 0.15f);
    audio().setEffectsVolume(1);
    EXPECT_FLOAT_EQ(device_.loudness(loud), 1);
}

TEST_F(AudioEngineTest, VolumesStayWithinRangeAndPassToANewBackend) {
    audio().setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1);
    audio().setEffectsVolume(0.25f);
    audio().setBackgroundMusicVolume(-2);
    FakeDevice other;
    // No volume is set after this call, so the 0.25 and the 0 (clamped from -2) can only reach the
    // new device through the attaching itself.
    audio().setBackend(std::make_unique<FakeBackend>(other));
    EXPECT_FLOAT_EQ(other.effectsVolume, 0.25f);
    EXPECT_FLOAT_EQ(other.musicVolume, 0);
}

TEST_F(AudioEngineTest, NamesAreResolvedThroughTheSearchPaths) {
    audio().preloadEffect("Sound/acierto.wav");
    unsigned id = audio().playEffect("Sound/boton.wav");
    audio().playBackgroundMusic("Music/tema.ogg");
    ASSERT_EQ(device_.preloaded.size(), 1u);
    // Only the end of the path is compared, since what precedes the resources directory depends on
    // the machine.
    EXPECT_NE(device_.preloaded[0].find("/resources/Sound/acierto.wav"), std::string::npos);
    EXPECT_NE(device_.playing.at(id).path.find("/resources/Sound/boton.wav"), std::string::npos);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, AMissingFileNeverReachesTheBackendAndIsLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(audio().playEffect("Sound/missing-effect.wav"), 0u);
    EXPECT_EQ(audio().playEffect("Sound/missing-effect.wav"), 0u);
    audio().preloadEffect("Sound/missing-effect.wav");
    EXPECT_TRUE(device_.playing.empty());
    EXPECT_TRUE(device_.preloaded.empty());
    const std::vector<std::string> lines = log.lines();
    // Counts only lines naming the file, so unrelated log output does not matter: two plays and a
    // preload must give one line between them.
    long mentions = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("missing-effect.wav") != std::string::npos;
    });
    EXPECT_EQ(mentions, 1);
}

TEST_F(AudioEngineTest, WithoutABackendEverythingIsSilent) {
    audio().setBackend(nullptr);
    audio().preloadEffect("Sound/boton.wav");
    EXPECT_EQ(audio().playEffect("Sound/boton.wav"), 0u);
    audio().stopEffect(1);
    audio().setEffectsVolume(0.5f);
    // The volume is kept by the engine itself, so it reads back with no backend attached.
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.5f);
    audio().playBackgroundMusic("Music/tema.ogg");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic(true);
    EXPECT_TRUE(device_.playing.empty());
}

}  // namespace
