/*
 * Checks that the decoder turns sound files of several formats into PCM with the right shape, and
 * that damaged or false files are refused or read within bounds. The good files are tones
 * generated into the fixture's game folder; the bad ones are built or altered in memory. Most
 * checks pass bytes through the decode helper, while the tests of mixing down and of the size
 * limit open a file and call readAll themselves.
 */
#include "AudioFixture.h"
#include "audio/AudioDecoder.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace {

using cocos2d::audio::AudioDecoder;
using cocos2d::audio::PcmData;

// Binary mode keeps the bytes unchanged; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Decoded {
    bool opened = false;
    PcmData pcm;
};

// Refused input leaves opened false and the PCM empty. The result of readAll is not looked at, so
// the PCM may be cut off at the limit of 1u << 22, that is 4194304 samples.
Decoded decode(std::vector<uint8_t> bytes) {
    Decoded result;
    std::string error;
    auto decoder = AudioDecoder::open(std::move(bytes), &error);
    if (!decoder) return result;
    result.opened = true;
    decoder->readAll(result.pcm, 1u << 22);
    return result;
}

class Decoding : public AudioFixture {};

TEST_F(Decoding, EveryFormatGivesItsFramesChannelsRateAndDuration) {
    const struct {
        const char* name;
        int format;
        int channels;
        int rate;
        bool exact;
    } cases[] = {
        {"mono16-22050.wav", toneformat::wav16(), 1, 22050, true},
        {"stereo16-44100.wav", toneformat::wav16(), 2, 44100, true},
        {"mono8-44100.wav", toneformat::wav8(), 1, 44100, true},
        {"stereo8-22050.wav", toneformat::wav8(), 2, 22050, true},
        {"tone.flac", toneformat::flac(), 2, 44100, true},
        {"tone.ogg", toneformat::oggVorbis(), 2, 44100, false},
        {"tone.opus", toneformat::oggOpus(), 1, 48000, false},
        {"tone.mp3", toneformat::mp3(), 2, 44100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tone(c.name, 0.25, c.channels, c.rate, c.format);
        const Decoded decoded = decode(readBytes(game.pathOf(c.name)));
        ASSERT_TRUE(decoded.opened);
        EXPECT_EQ(decoded.pcm.channels, c.channels);
        EXPECT_EQ(decoded.pcm.sampleRate, c.rate);
        if (c.exact) {
            // Lossless formats must keep the exact frame count: 44100 * 0.25 is 11025, and 22050 *
            // 0.25 is 5512.5, which llround makes 5513. Frames do not depend on the number of
            // channels.
            EXPECT_EQ(decoded.pcm.frames(), std::llround(c.rate * 0.25));
        } else {
            EXPECT_NEAR(decoded.pcm.duration(), 0.25, 0.06) << "lossy codecs pad a little";
        }
    }
}

TEST_F(Decoding, MoreThanTwoChannelsAreMixedDownToStereo) {
    tone("six.wav", 0.1, 6, 22050);
    std::string error;
    auto decoder = AudioDecoder::openFile(game.pathOf("six.wav"), &error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->channels(), 2);
    PcmData pcm;
    ASSERT_TRUE(decoder->readAll(pcm, 1u << 20));
    EXPECT_EQ(pcm.frames(), 2205);
    // Stereo samples are interleaved, so 200 and 201 are the left and right sample of frame 100.
    EXPECT_EQ(pcm.samples[200], pcm.samples[201]) << "the same tone on every channel";
}

TEST_F(Decoding, ReadingAllStopsAtTheLimit) {
    tone("long.wav", 1.0);
    auto decoder = AudioDecoder::openFile(game.pathOf("long.wav"), nullptr);
    ASSERT_TRUE(decoder);
    PcmData pcm;
    // One second at the default 22050 Hz mono holds 22050 samples, more than the limit, so readAll
    // reports false. It may pass the limit by part of a block, for which the next check allows
    // 4096 samples.
    EXPECT_FALSE(decoder->readAll(pcm, 10000));
    EXPECT_LE(pcm.samples.size(), 10000u + 4096u);
}

// A RIFF/WAVE header of 16-bit PCM with the given fields, and `dataBytes`
// bytes of silence after it.
std::vector<uint8_t> wavHeader(uint16_t channels, uint32_t rate, uint32_t statedDataBytes, size_t dataBytes) {
    std::vector<uint8_t> out;
    // RIFF numbers are little-endian, so the lowest byte goes first.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    text("RIFF");
    // The RIFF size leaves out its own 8 bytes: of the 44 header bytes 36 remain, plus the data.
    // Even the stated length 0xFFFFFF00 gives 0xFFFFFF24 and does not wrap.
    put32(36 + statedDataBytes);
    text("WAVE");
    text("fmt ");
    put32(16);
    put16(1);
    put16(channels);
    put32(rate);
    put32(rate * channels * 2);
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    text("data");
    put32(statedDataBytes);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

// Refused, or (where libsndfile reads a false length as the data's own) no
// more than the data holds.
TEST_F(Decoding, HostileFilesAreRefusedOrReadNoFurtherThanTheirData) {
    tone("good.wav", 0.25);
    const std::vector<uint8_t> good = readBytes(game.pathOf("good.wav"));
    std::mt19937 random(7);
    std::vector<uint8_t> noise(4096);
    for (auto& byte : noise) byte = static_cast<uint8_t>(random());
    // The false length comes with only 100 real bytes, which is 50 frames of 16-bit mono. The
    // truncated case keeps 20 bytes, fewer than the 44 of the header built above. A case with a
    // frame limit also passes when the file is refused.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int64_t framesAtMost; // -1: refused
    } cases[] = {
        {"empty", {}, -1},
        {"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 20), -1},
        {"random bytes", noise, -1},
        {"huge claimed length", wavHeader(1, 22050, 0xFFFFFF00u, 100), 50},
        {"zero channels", wavHeader(0, 22050, 1000, 1000), -1},
        {"zero rate", wavHeader(1, 0, 1000, 1000), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = decode(c.bytes);
        if (c.framesAtMost < 0) {
            EXPECT_FALSE(decoded.opened);
        } else if (decoded.opened) {
            EXPECT_LE(decoded.pcm.frames(), c.framesAtMost);
        }
    }
}

TEST_F(Decoding, RandomAndTruncatedFilesNeverCrash) {
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* name : {"a.wav", "a.ogg", "a.mp3", "a.flac"}) {
        const std::string file = name;
        const int format = file == "a.wav"   ? toneformat::wav16()
                           : file == "a.ogg" ? toneformat::oggVorbis()
                           : file == "a.mp3" ? toneformat::mp3()
                                             : toneformat::flac();
        tone(name, 0.1, 1, 22050, format);
        seeds.push_back(readBytes(game.pathOf(name)));
    }
    // The fixed seed makes a failing round repeat on the next run. The 200 rounds use the four
    // seed files in turn, 50 each.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> bytes = seeds[round % seeds.size()];
        // The + 1 lets the new length be anything from 0 to the full size. Up to 15 bytes are then
        // overwritten, and the check for empty keeps the modulo below from dividing by zero.
        bytes.resize(random() % (bytes.size() + 1));
        for (int flips = random() % 16; flips > 0 && !bytes.empty(); --flips) {
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        }
        const Decoded decoded = decode(bytes);
        if (decoded.opened) {
            EXPECT_LE(decoded.pcm.channels, 2);
        }
    }
}

} // namespace
