// The kana recordings: one for every kana of the table, each short, audible and decodable, and
// played (or not) like the other sounds.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/audio_decoder.h"
#include "engine/files/file_utils.h"
#include "kana/symbol.h"
#include "services/kana_voice.h"
#include "services/sound.h"
#include "tests/support/engine_test.h"
#include "tests/support/recording_audio.h"

namespace {

// Walks the whole kana table in both syllabaries, decodes the recording of each filled cell and
// measures its length and loudness, then checks that speakKana plays such a file. Rows count from
// 1 and positions from 0, the same numbering that getSymbol, kanaVoiceFile and speakKana take.
constexpr int kRows = 27, kVowels = 5;

struct Heard {
    double seconds = 0;
    double rms = 0;  // of full scale
};

Heard listen(const engine::PcmSound& sound) {
    // The samples are held as bytes, two for each 16-bit sample, so the caller must check
    // bitsPerSample first. The count covers all channels together.
    const std::size_t count = sound.samples.size() / 2;
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::int16_t sample;
        // Copying the two bytes avoids reading a 16-bit value through a pointer that may not be
        // aligned for it.
        std::memcpy(&sample, &sound.samples[2 * i], 2);
        sum += double(sample) * sample;
    }
    Heard heard;
    // With 88200 bytes in stereo at 44100 Hz, count is 44100 and the result is 44100 / 2 / 44100 =
    // 0.5 s.
    heard.seconds = double(count) / sound.channels / sound.sampleRate;
    // An empty sound gets 0 instead of 0 / 0, so it fails the loudness check rather than yielding
    // NaN.
    heard.rms = count ? std::sqrt(sum / count) / 32768.0 : 0;
    return heard;
}

class RecordingsTest : public testing_support::EngineTest {};

TEST_F(RecordingsTest, EveryKanaOfBothSyllabariesHasAShortAudibleRecordingOfItsOwn) {
    std::set<std::string> files;
    int kana = 0;
    for (int kind : {TS_HIRAGANA, TS_KATAKANA}) {
        for (int row = 1; row <= kRows; ++row) {
            for (int position = 0; position < kVowels; ++position) {
                const std::string symbol = Symbol::getSymbol(kind, row, position);
                const std::string file = kanaVoiceFile(kind, row, position);
                // A gap in the table must be a gap in the recordings too.
                if (symbol.empty()) {
                    EXPECT_EQ(file, "") << row << "/" << position;
                    continue;
                }
                ++kana;
                SCOPED_TRACE(symbol + " " + file);
                ASSERT_NE(file, "");
                files.insert(file);
                engine::PcmSound sound;
                ASSERT_TRUE(engine::loadSound(engine::FileUtils::instance().fullPathForFilename(file), sound));
                ASSERT_EQ(sound.bitsPerSample, 16);
                const Heard heard = listen(sound);
                EXPECT_GE(heard.seconds, 0.2);
                EXPECT_LE(heard.seconds, 1.5);
                // On the 16-bit scale this is about 655 of 32768.
                EXPECT_GT(heard.rms, 0.02);  // well above the noise floor of a silent file
            }
        }
    }
    // Each syllabary has 27 * 5 = 135 cells, of which 104 hold a kana and 31 are empty.
    EXPECT_EQ(kana, 2 * 104);
    // The set drops repeated names, so equal counts mean that no two kana share a file.
    EXPECT_EQ(files.size(), static_cast<std::size_t>(kana));
    // Nothing else lies in the folder: every file is a kana's.
    const std::string folder = std::filesystem::path(engine::FileUtils::instance().fullPathForFilename(*files.begin()))
                                   .parent_path()
                                   .string();
    EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                     std::filesystem::directory_iterator())),
              files.size());
}

TEST_F(RecordingsTest, ASpokenKanaPlaysItsFileAtFullVolumeUnlessSoundsAreOff) {
    testing_support::RecordingAudio::Installed audio;
    audio->clear();
    speakKana(TS_KATAKANA, 2, 1);
    speakKana(TS_ROMAJI, 2, 1);     // a reading has no recording
    speakKana(TS_HIRAGANA, 11, 3);  // nor an empty position
    // Both events come from the first call. The other two must leave nothing, not even a volume
    // change.
    ASSERT_EQ(audio->events().size(), 2u);
    EXPECT_EQ(audio->events()[0], "volume 1");
    EXPECT_THAT(audio->events()[1], testing::EndsWith("/Voice/k02_1.ogg loop=0 pitch=1 pan=0 gain=1"));
    audio->clear();
    Sound::Sound_ON_OFF();
    speakKana(TS_HIRAGANA, 1, 0);
    EXPECT_TRUE(audio->events().empty());
    // The call flips the switch rather than setting it, so a second one turns sounds back on.
    Sound::Sound_ON_OFF();
}

}  // namespace
