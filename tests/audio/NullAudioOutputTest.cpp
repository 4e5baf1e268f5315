/*
 * Checks the silent output against a clock that the tests step by hand. The fixture holds the
 * output and makes buffers of silence; a test queues them on a voice, plays, steps the time and
 * reads back state and offset. Positions follow from the stepped time and the pitch, so they are
 * compared to within 1e-9.
 */
#include "AudioFixture.h"
#include "audio/NullAudioOutput.h"

namespace {

using cocos2d::audio::AudioOutput;
using cocos2d::audio::AudioVoice;
using cocos2d::audio::PcmData;
using cocos2d::audio::VoiceState;

class NullOutput : public AudioFixture {
protected:
    // A silent buffer of the given length at 1 kHz.
    std::shared_ptr<cocos2d::audio::AudioBuffer> buffer(double seconds) {
        PcmData pcm;
        pcm.channels = 1;
        pcm.sampleRate = 1000;
        // One sample stands for one millisecond, so 0.5 s becomes 500 zeros.
        pcm.samples.assign(static_cast<size_t>(seconds * 1000), 0);
        return output->createBuffer(pcm);
    }

    std::shared_ptr<AudioOutput> output = AudioOutput::acquire();
};

TEST_F(NullOutput, IsChosenBySettingAndSharedWhileHeld) {
    EXPECT_STREQ(output->name(), "null");
    EXPECT_EQ(AudioOutput::acquire(), output);
}

TEST_F(NullOutput, PositionAdvancesWithTheClockAtThePitchAndPauseFreezesIt) {
    auto voice = output->createVoice();
    voice->queue(buffer(1.0));
    EXPECT_EQ(voice->state(), VoiceState::Initial);
    voice->setPitch(2.0f);
    voice->play();
    step(0.1);
    EXPECT_NEAR(voice->offset(), 0.2, 1e-9);
    voice->pause();
    step(0.3);
    EXPECT_EQ(voice->state(), VoiceState::Paused);
    EXPECT_NEAR(voice->offset(), 0.2, 1e-9);
    voice->setPitch(0.5f);
    voice->play();
    step(0.2);
    EXPECT_NEAR(voice->offset(), 0.3, 1e-9);
    // 0.7 s of the buffer is left, and two seconds at pitch 0.5 cover 1.0 s of sound, so playback
    // runs past the end.
    step(2.0);
    EXPECT_EQ(voice->state(), VoiceState::Stopped) << "ends at its duration";
    EXPECT_EQ(voice->unqueueProcessed(), 1u);
}

TEST_F(NullOutput, ALoopWrapsAndNeverEnds) {
    auto voice = output->createVoice();
    voice->queue(buffer(0.5));
    voice->setLooping(true);
    voice->play();
    step(1.25);
    EXPECT_EQ(voice->state(), VoiceState::Playing);
    // 1.25 s is two passes of 0.5 s and 0.25 s of a third.
    EXPECT_NEAR(voice->offset(), 0.25, 1e-9);
}

TEST_F(NullOutput, QueuedBuffersAreProcessedInTurnAndAnOffsetSetWhileStoppedAppliesOnPlay) {
    auto voice = output->createVoice();
    for (int i = 0; i < 3; ++i) voice->queue(buffer(0.1));
    voice->setOffset(0.05);
    voice->play();
    step(0.1);
    // Playback stands at 0.05 + 0.1 = 0.15 s, past the first 0.1 s buffer. Once that one is
    // unqueued the offset counts from the start of the second, which gives 0.05.
    EXPECT_EQ(voice->unqueueProcessed(), 1u);
    EXPECT_NEAR(voice->offset(), 0.05, 1e-9);
    EXPECT_EQ(voice->queuedCount(), 2u);
    voice->stop();
    EXPECT_EQ(voice->unqueueProcessed(), 2u) << "a stop counts every buffer played";
    voice->play();
    EXPECT_EQ(voice->state(), VoiceState::Stopped) << "nothing left to play";
}

TEST_F(NullOutput, VoicesRunOutAndComeBack) {
    std::vector<std::unique_ptr<AudioVoice>> voices;
    while (auto voice = output->createVoice()) voices.push_back(std::move(voice));
    EXPECT_EQ(voices.size(), static_cast<size_t>(AudioOutput::voiceLimit));
    // Destroying a voice gives its place back, so the next createVoice succeeds.
    voices.pop_back();
    EXPECT_NE(output->createVoice(), nullptr);
}

} // namespace
