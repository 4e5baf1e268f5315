/*
 * Drives SimpleAudioEngine's music and effects on a stepped clock and checks the times and states
 * it reports. Music is streamed, so its tests also have to pump: pumpMusic refills the voice's
 * queue, and time stepped without it lets the stream run dry. Effects need no pump, and their
 * tests step the clock directly. The fixture writes one long and one short tone that the tests
 * refer to by name.
 */
#include "AudioFixture.h"

namespace {

using CocosDenshion::SimpleAudioEngine;
using EffectState = SimpleAudioEngine::EffectState;

class SimpleEngine : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        tone("music.wav", 2.0);
        // The effect tests step in halves of this length, 0.125 s.
        tone("hit.wav", 0.25, 1, 44100);
    }
    void play(double seconds) {
        // Music is pumped while the time passes; a single long step would outrun the buffers
        // queued.
        playFor(seconds, [this] { audio->pumpMusic(); });
    }

    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
};

TEST_F(SimpleEngine, MusicStreamsAcrossManyBuffersPausesAndEnds) {
    audio->playBackgroundMusic("music.wav");
    audio->pumpMusic();
    play(1.5);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NEAR(audio->getBackgroundMusicTime(), 1.5, 1e-3) << "2 s at 22,050 Hz is eleven stream buffers";
    audio->pauseBackgroundMusic();
    play(1.0);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_NEAR(audio->getBackgroundMusicTime(), 1.5, 1e-3);
    audio->resumeBackgroundMusic();
    play(0.25);
    EXPECT_NEAR(audio->getBackgroundMusicTime(), 1.75, 1e-3);
    // 1.75 s plus 0.5 s goes past the 2 s of the tone.
    play(0.5);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "music that does not loop ends";
}

TEST_F(SimpleEngine, MusicThatRanDryStartsAgainWhereItsDataStopped) {
    audio->playBackgroundMusic("music.wav");
    audio->pumpMusic();
    // One step with no pump in between: the four queued buffers of 4096 frames last 16384 / 22050
    // = 0.743 s, so the voice runs out before the second is over.
    step(1.0);
    const double queued = 4 * 4096 / 22050.0;
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a stream that ran dry has not ended";
    audio->pumpMusic();
    play(0.25);
    // Time goes on from the end of the data played, 0.743 + 0.25 = 0.993 s; the silent gap is not
    // counted.
    EXPECT_NEAR(audio->getBackgroundMusicTime(), queued + 0.25, 1e-3);
}

TEST_F(SimpleEngine, LoopingMusicWrapsAndRewindStartsAgain) {
    audio->playBackgroundMusic("music.wav", true);
    audio->pumpMusic();
    play(2.5);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // 2.5 s is one pass of 2 s and 0.5 s of the next, so the time reported is the position within
    // the file.
    EXPECT_NEAR(audio->getBackgroundMusicTime(), 0.5, 1e-3);
    audio->rewindBackgroundMusic();
    audio->pumpMusic();
    play(0.25);
    EXPECT_NEAR(audio->getBackgroundMusicTime(), 0.25, 1e-3);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "rewind plays the stopped music again";
}

TEST_F(SimpleEngine, PathsThatDoNotResolveOrDecodePlayNothing) {
    // The file exists and starts with Ogg's page marker, so here it is decoding that has to fail,
    // not finding the file.
    game.write("broken.ogg", "OggS and then nothing");
    EXPECT_EQ(audio->playEffect("missing.wav"), 0u);
    EXPECT_EQ(audio->playEffect("broken.ogg"), 0u);
    audio->playBackgroundMusic("broken.ogg");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("missing.ogg", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SimpleEngine, AFinishedEffectReadsAsStoppedAndPitchSetsItsPace) {
    const unsigned int normal = audio->playEffect("hit.wav");
    // The third argument is the pitch. All three effects start at the same moment, which lets one
    // step tell their paces apart.
    const unsigned int zeroPitch = audio->playEffect("hit.wav", false, 0.0f);
    const unsigned int doubled = audio->playEffect("hit.wav", false, 2.0f, -1.0f, 0.5f);
    EXPECT_NE(normal, 0u);
    step(0.125);
    // At pitch 2 the 0.25 s tone lasts 0.125 s, so it has just ended while the other two are
    // halfway.
    EXPECT_EQ(audio->getEffectState(doubled), EffectState::STOPPED);
    EXPECT_EQ(audio->getEffectState(normal), EffectState::PLAYING);
    EXPECT_EQ(audio->getEffectState(zeroPitch), EffectState::PLAYING) << "a pitch of 0 plays at 1";
    audio->pauseEffect(normal);
    step(0.125);
    EXPECT_EQ(audio->getEffectState(normal), EffectState::PAUSED);
    EXPECT_EQ(audio->getEffectState(zeroPitch), EffectState::STOPPED);
    audio->resumeEffect(normal);
    // The pause kept the second half of the tone, 0.125 s, and this step plays it out.
    step(0.125);
    EXPECT_EQ(audio->getEffectState(normal), EffectState::STOPPED);
}

TEST_F(SimpleEngine, EffectsLoopPauseAllAndStop) {
    const unsigned int looping = audio->playEffect("hit.wav", true);
    // Four times the length of the tone, so without the loop it would have ended long before.
    step(1.0);
    EXPECT_EQ(audio->getEffectState(looping), EffectState::PLAYING);
    audio->pauseAllEffects();
    EXPECT_EQ(audio->getEffectState(looping), EffectState::PAUSED);
    audio->resumeAllEffects();
    EXPECT_EQ(audio->getEffectState(looping), EffectState::PLAYING);
    audio->stopEffect(looping);
    EXPECT_EQ(audio->getEffectState(looping), EffectState::STOPPED);
}

TEST_F(SimpleEngine, UnloadingAnEffectStopsItsPlaysAndFreesItsData) {
    audio->preloadEffect("hit.wav");
    EXPECT_TRUE(audio->isEffectPreloaded("hit.wav"));
    // It loops and no time is stepped, so a STOPPED state below can come only from the unload.
    const unsigned int id = audio->playEffect("hit.wav", true);
    audio->unloadEffect("hit.wav");
    EXPECT_FALSE(audio->isEffectPreloaded("hit.wav"));
    EXPECT_EQ(audio->getEffectState(id), EffectState::STOPPED);
}

TEST_F(SimpleEngine, EndStopsEverythingAndTheNextUseStartsAfresh) {
    audio->playBackgroundMusic("music.wav", true);
    audio->playEffect("hit.wav", true);
    SimpleAudioEngine::end();
    // The instance is fetched again after end(), since the old pointer must not be relied on past
    // it.
    audio = SimpleAudioEngine::getInstance();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getEffectState(1), EffectState::STOPPED);
    // Effect ids count from 1 again after end().
    EXPECT_EQ(audio->playEffect("hit.wav"), 1u);
}

} // namespace
