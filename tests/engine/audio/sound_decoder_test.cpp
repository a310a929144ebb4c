// Sound files to samples: our WAV reader on good and broken files, and the game's own assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, unsigned v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

struct Wav {
    unsigned format = 1, channels = 1, rate = 22050, bits = 16;
    std::size_t dataBytes = 8;
    const char* riff = "RIFF";
    const char* wave = "WAVE";
    bool oddChunkFirst = false;  // an odd-sized chunk (padded) before the format
    std::size_t cut = 0;         // bytes missing from the end

    Bytes bytes() const {
        Bytes b;
        putTag(b, riff);
        put32(b, 0);  // size: ignored by readers that walk the chunks
        putTag(b, wave);
        if (oddChunkFirst) {
            putTag(b, "LIST");
            put32(b, 3);
            b.insert(b.end(), {1, 2, 3, 0});
        }
        putTag(b, "fmt ");
        put32(b, 16);
        put16(b, format);
        put16(b, channels);
        put32(b, rate);
        put32(b, rate * channels * bits / 8);
        put16(b, channels * bits / 8);
        put16(b, bits);
        putTag(b, "data");
        put32(b, static_cast<std::uint32_t>(dataBytes));
        b.insert(b.end(), dataBytes, 0x40);
        b.resize(b.size() - cut);
        return b;
    }
};

struct DecoderTest : testing_support::EngineTest {};

TEST_F(DecoderTest, WavFilesReadOrFailWithOneLogLine) {
    struct Case {
        const char* name;
        Wav wav;
        bool ok;
        std::size_t samples;  // bytes of samples when ok
    };
    Wav stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    stereo8.dataBytes = 7;  // the last frame is incomplete
    Wav padded;
    padded.oddChunkFirst = true;
    Wav truncatedData;
    truncatedData.cut = 3;
    Wav truncatedHeader;
    truncatedHeader.cut = 8 + 8 + 16 + 8;  // only the RIFF header is left
    Wav wrongHeader;
    wrongHeader.riff = "RIFX";
    Wav notWave;
    notWave.wave = "AVI ";
    Wav floats;
    floats.format = 3;
    Wav deep;
    deep.bits = 24;
    deep.dataBytes = 6;
    Wav surround;
    surround.channels = 6;
    surround.dataBytes = 12;
    Wav silent;
    silent.dataBytes = 0;
    Wav noRate;
    noRate.rate = 0;
    Wav negativeAsInt;
    negativeAsInt.rate = 0x80000000u;
    const Case cases[] = {
        {"mono 16-bit", Wav(), true, 8},
        {"stereo 8-bit", stereo8, true, 6},
        {"padded chunk before the format", padded, true, 8},
        {"truncated data", truncatedData, false, 0},
        {"truncated header", truncatedHeader, false, 0},
        {"wrong header", wrongHeader, false, 0},
        {"not WAVE", notWave, false, 0},
        {"float samples", floats, false, 0},
        {"24-bit", deep, false, 0},
        {"six channels", surround, false, 0},
        {"no samples", silent, false, 0},
        {"no sample rate", noRate, false, 0},
        {"sample rate of 2^31", negativeAsInt, false, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        PcmSound sound;
        bool ok = decodeWav(c.wav.bytes(), "test.wav", sound);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (ok) {
            EXPECT_EQ(sound.channels, static_cast<int>(c.wav.channels)) << c.name;
            EXPECT_EQ(sound.bitsPerSample, static_cast<int>(c.wav.bits)) << c.name;
            EXPECT_EQ(sound.sampleRate, 22050) << c.name;
            EXPECT_EQ(sound.samples.size(), c.samples) << c.name;
            EXPECT_TRUE(log.lines().empty()) << c.name;
        } else {
            ASSERT_EQ(log.lines().size(), 1u) << c.name;
            EXPECT_NE(log.lines()[0].find("test.wav"), std::string::npos) << c.name;
        }
    }
    PcmSound none;
    EXPECT_FALSE(decodeWav(Bytes(), "empty.wav", none));
}

TEST_F(DecoderTest, TheGamesSoundsAndMusicDecode) {
    struct Case {
        const char* file;
        int bits;
    };
    const Case cases[] = {{"Sound/boton.wav", 16}, {"Sound/uff.wav", 16}, {"Music/tema.ogg", 16}};
    for (const Case& c : cases) {
        PcmSound sound;
        ASSERT_TRUE(loadSound(c.file, sound)) << c.file;
        EXPECT_GT(sound.samples.size(), 1000u) << c.file;
        EXPECT_EQ(sound.bitsPerSample, c.bits) << c.file;
        EXPECT_GT(sound.sampleRate, 0) << c.file;
    }
}

// Lengths in the comment header that run past it made stb_vorbis write outside its memory;
// such a file is refused before it is decoded, and the music with its real header still plays.
TEST_F(DecoderTest, OggCommentLengthsBeyondTheHeaderAreRefused) {
    const Bytes music = engine::FileUtils::instance().getData("Music/tema.ogg");
    const char marker[] = "\x03vorbis";
    const auto header = std::search(music.begin(), music.end(), marker, marker + 7);
    ASSERT_NE(header, music.end());
    const std::size_t vendor = static_cast<std::size_t>(header - music.begin()) + 7;
    const std::size_t vendorLength = music[vendor] | music[vendor + 1] << 8;
    const struct Case {
        const char* name;
        std::size_t at;  // a 32-bit length to set to 0xFFFFFFFF
    } cases[] = {{"vendor length", vendor}, {"comment count", vendor + 4 + vendorLength}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes damaged = music;
        for (std::size_t i = 0; i < 4; ++i) damaged[c.at + i] = 0xFF;
        LogCapture log;
        PcmSound sound;
        EXPECT_FALSE(decodeOgg(damaged, "damaged.ogg", sound));
        EXPECT_TRUE(log.contains("damaged comment header"));
    }
    PcmSound sound;
    EXPECT_TRUE(decodeOgg(music, "tema.ogg", sound));
}

// A sine 600 times louder than full scale (encoded by libvorbis from float samples) decodes
// to values that once overflowed stb_vorbis's own conversion to 16 bits, which also turned
// some of the loud negative samples positive. Each sample clamps to full scale with its sign.
TEST_F(DecoderTest, SamplesBeyondFullScaleClampWithTheirSign) {
    const Bytes loud = engine::FileUtils::instance().getData(KANA_SOURCE_DIR "/tests/fuzz/corpus/ogg/loud_sine.ogg");
    PcmSound sound;
    ASSERT_TRUE(decodeOgg(loud, "loud_sine.ogg", sound));
    ASSERT_EQ(sound.bitsPerSample, 16);
    std::vector<std::int16_t> samples(sound.samples.size() / 2);
    std::memcpy(samples.data(), sound.samples.data(), samples.size() * 2);
    const auto lowest = std::count(samples.begin(), samples.end(), -32768);
    const auto highest = std::count(samples.begin(), samples.end(), 32767);
    EXPECT_GT(lowest, static_cast<long>(samples.size()) / 3);
    EXPECT_GT(highest, static_cast<long>(samples.size()) / 3);
}

TEST_F(DecoderTest, UnreadableFilesFailWithALogLine) {
    LogCapture log;
    PcmSound sound;
    EXPECT_FALSE(loadSound("Sound/no-such-sound.wav", sound));
    EXPECT_TRUE(log.contains("no-such-sound.wav"));
    log.clear();
    EXPECT_FALSE(decodeOgg(Wav().bytes(), "fake.ogg", sound));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
