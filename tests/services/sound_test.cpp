// Sound effects by name with the stored switch, and the music half.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/files/key_value_store.h"
#include "services/sound.h"
#include "tests/support/engine_test.h"
#include "tests/support/recording_audio.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class SoundTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Dropping the values in memory makes the store start from this test's fresh data
        // directory. The base SetUp must have run first.
        engine::KeyValueStore::instance().reset();
        Sound::preLoadSound();
        Sound::preLoadMusic();
        // Last, so the preloads above don't count among a test's events.
        audio_->clear();
    }
    void TearDown() override {
        // The lists are not members of the fixture and would carry their entries into the next
        // test.
        pDictionarySoundList.clear();
        pDictionaryMusicList.clear();
        EngineTest::TearDown();
    }
    // A list file of our own, found before the build's resources.
    void useSoundList(const std::string& content) {
        const std::string dir = dataDir_ + "/assets";
        std::filesystem::create_directories(dir + "/Sound");
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before it is read.
        std::ofstream(dir + "/Sound/SoundList.plist") << content;
        std::vector<std::string> paths = engine::FileUtils::instance().searchPaths();
        paths.insert(paths.begin(), dir);
        engine::FileUtils::instance().setSearchPaths(paths);
    }

    testing_support::RecordingAudio::Installed audio_;
};

TEST_F(SoundTest, AFreshInstallPlaysSounds) {
    EXPECT_TRUE(Sound::isSoundON());
    Sound::playSound("BOTON", 1.0f);
    // The order matters: the volume is set before the sound starts.
    EXPECT_THAT(audio_->events(), ElementsAre("volume 1", AllOf(HasSubstr("play "), HasSubstr("Sound/boton.wav"),
                                                               EndsWith(" loop=0 pitch=1 pan=0 gain=1"))));
}

TEST_F(SoundTest, TheSwitchSilencesEverythingAndSurvivesARestart) {
    Sound::Sound_ON_OFF();
    EXPECT_TRUE(engine::KeyValueStore::instance().getBoolForKey("SONIDO"));
    EXPECT_FALSE(Sound::isSoundON());
    Sound::playSound("BOTON", 0.5f);
    // While sounds are off, an unknown name must leave no event either.
    Sound::playSound("NOT_IN_THE_LIST", 1.0f);
    EXPECT_TRUE(audio_->events().empty()) << "not even the volume changes";

    // What was set above survives this only if it was written to disk.
    engine::KeyValueStore::instance().reset();  // the next launch reads the store's file
    EXPECT_FALSE(Sound::isSoundON());
    Sound::Sound_ON_OFF();
    EXPECT_TRUE(Sound::isSoundON());
    Sound::playSound("BOTON", 1.0f);
    EXPECT_EQ(audio_->eventsStartingWith("play ").size(), 1u);
}

TEST_F(SoundTest, EachPlaySetsTheSharedEffectsVolume) {
    Sound::playSound("UFF", 0.3f);
    Sound::playSound("BOTON", 1.0f);
    EXPECT_THAT(audio_->eventsStartingWith("volume "), ElementsAre("volume 0.3", "volume 1"));
    const std::vector<std::string> plays = audio_->eventsStartingWith("play ");
    // Stops the test here if a play is missing, since the next lines index both entries.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_THAT(plays[0], HasSubstr("Sound/uff.wav"));
    EXPECT_THAT(plays[1], HasSubstr("Sound/boton.wav"));
}

TEST_F(SoundTest, EverySoundTheGamePlaysIsInTheList) {
    for (const char* name : {"BOTON", "BOTON2", "BOTONLARGO", "CLICK2", "UFF", "ACIERTO2", "ACIERTO", "ACIERTOCORTO",
                             "GAMEOVER2"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so that the count of one belongs to this name alone.
        audio_->clear();
        Sound::playSound(name, 1.0f);
        EXPECT_EQ(audio_->eventsStartingWith("play ").size(), 1u);
    }
}

TEST_F(SoundTest, ThePreloadLogsAndLoadsEveryEntry) {
    engine::LogCapture log;
    Sound::preLoadSound();
    const std::vector<std::string> preloads = audio_->eventsStartingWith("preload ");
    // SetUp's own preload was cleared from the record, so these lines come from the second preload
    // only, one for each entry.
    EXPECT_EQ(preloads.size(), pDictionarySoundList.size());
    EXPECT_GE(preloads.size(), 9u);
    const std::vector<std::string>& lines = log.lines();
    // One line for each entry, plus the opening and closing star lines.
    ASSERT_EQ(lines.size(), pDictionarySoundList.size() + 2);
    EXPECT_THAT(lines.front(), EndsWith("preload sound*************************"));
    EXPECT_THAT(lines.back(), HasSubstr("end preload sound*************************"));
    EXPECT_TRUE(log.contains("          BOTON -- Sound/boton.wav"));
}

TEST_F(SoundTest, ANameOutsideTheListPlaysNothingWithOneLogLine) {
    engine::LogCapture log;
    Sound::playSound("NOT_IN_THE_LIST", 1.0f);
    EXPECT_TRUE(audio_->eventsStartingWith("play ").empty());
    // The capture began after SetUp, so its preload lines are not counted.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SoundTest, AMissingOrDamagedListIsEmpty) {
    for (const char* content : {"", "<plist><dict><key>BOTON</key>"}) {
        SCOPED_TRACE(content);
        // The first pass has no list file at all: the search path shrinks to the data directory,
        // which holds none. The second pass puts the folder with the cut-off list in front of that
        // short path, so the build's list can't be found in either pass.
        if (*content) useSoundList(content);
        else engine::FileUtils::instance().setSearchPaths({dataDir_});
        engine::LogCapture log;
        Sound::preLoadSound();
        // SetUp had filled the list, so this also shows that a failed read leaves no old entries
        // behind.
        EXPECT_TRUE(pDictionarySoundList.empty());
        EXPECT_TRUE(log.contains("preload sound*"));
        EXPECT_TRUE(log.contains("end preload sound*"));
        EXPECT_EQ(log.lines().size(), 3u) << "the two star lines and the reader's one";
        Sound::playSound("BOTON", 1.0f);
        EXPECT_TRUE(audio_->eventsStartingWith("play ").empty());
    }
}

TEST_F(SoundTest, AnEntryWithoutItsFileIsSkipped) {
    // The XML declaration has to be the very first thing in the file, so the raw string opens
    // right before it with no line break. The entry gives its path under the key FileName, and the
    // test expects neither a preload nor a play from it, although the build's resources are still
    // on the search path.
    useSoundList(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>BOTON</key><dict><key>FileName</key><string>Sound/boton.wav</string></dict></dict></plist>)");
    // Needed to replace the build's list, which SetUp has already read.
    Sound::preLoadSound();
    EXPECT_TRUE(audio_->eventsStartingWith("preload ").empty());
    Sound::playSound("BOTON", 1.0f);
    EXPECT_TRUE(audio_->eventsStartingWith("play ").empty());
}

TEST_F(SoundTest, TheMusicSwitchStopsAndRestartsTheTune) {
    EXPECT_TRUE(Sound::isMusicON());
    Sound::Music_ON_OFF("TEMA");
    EXPECT_TRUE(engine::KeyValueStore::instance().getBoolForKey("MUSICA"));
    EXPECT_FALSE(Sound::isMusicON());
    // Switching off only stops the music. The name passed in matters when switching on, where it
    // picks the tune to start.
    EXPECT_THAT(audio_->events(), ElementsAre("stop music release=0"));
    audio_->clear();
    Sound::Music_ON_OFF("TEMA");
    // The default of true is there to make a missing key fail: only a stored false passes.
    EXPECT_FALSE(engine::KeyValueStore::instance().getBoolForKey("MUSICA", true));
    EXPECT_THAT(audio_->events(), ElementsAre(AllOf(HasSubstr("music "), HasSubstr("Music/tema.ogg"), EndsWith(" loop=1")),
                                              "music volume 1"));  // the engine keeps volumes to 0..1
}

}  // namespace
