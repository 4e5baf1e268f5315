/*
 * Plays a generated one-second tone through the OpenAL output, from WAV file through decoder, PCM
 * and buffer to a voice, and checks that the offset moves and that pause and stop show in the
 * state.
 */
#include "TempFolder.h"
#include "ToneFiles.h"
#include "audio/AudioDecoder.h"
#include "audio/AudioOutput.h"
#include "audio/OpenALAudioOutput.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace cocos2d::audio;

// Runs on openal-soft's silent device (ALSOFT_DRIVERS=null): it mixes in
// real time without sound hardware.
TEST(OpenALOutput, PlaysAWavAndItsSourceOffsetAdvances) {
    // With the variable set to "null", as other tests have it, acquire would give the silent
    // output and this test would skip.
    unsetenv("ENGINE_AUDIO");
    auto output = AudioOutput::acquire();
    if (std::string(output->name()) != "OpenAL") GTEST_SKIP() << "no OpenAL device opens here";

    TempFolder folder;
    const std::string path = folder.pathOf("tone.wav");
    ASSERT_TRUE(writeTone(path, {toneformat::wav16(), 1, 44100, 1.0}));
    auto decoder = AudioDecoder::openFile(path, nullptr);
    ASSERT_TRUE(decoder);
    PcmData pcm;
    ASSERT_TRUE(decoder->readAll(pcm, 1u << 20));
    auto buffer = output->createBuffer(pcm);
    ASSERT_TRUE(buffer);
    auto voice = output->createVoice();
    ASSERT_TRUE(voice);
    voice->queue(buffer);
    voice->setPan(0.5f);
    voice->play();
    EXPECT_EQ(voice->state(), VoiceState::Playing);
    double offset = 0.0;
    // The device runs in real time, so the offset is polled every 20 ms, for about 2 s at the
    // longest, until it first moves.
    for (int tries = 0; tries < 100 && offset <= 0.0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        offset = voice->offset();
    }
    EXPECT_GT(offset, 0.0);
    EXPECT_LT(offset, 1.0);
    voice->pause();
    EXPECT_EQ(voice->state(), VoiceState::Paused);
    voice->stop();
    EXPECT_EQ(voice->state(), VoiceState::Stopped);
    EXPECT_EQ(voice->unqueueProcessed(), 1u);
}

} // namespace
