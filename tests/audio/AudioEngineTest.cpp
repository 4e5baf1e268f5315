/*
 * Checks the audio engine that addresses sounds by id: how they end, pause, loop, seek, stream and
 * report back. Time is the fixture's hand-stepped clock, so positions can be compared closely. Two
 * things move separately: step advances the sounds, while nextFrame runs the director's scheduler,
 * which delivers finish and preload callbacks. Long sounds also need their streams pumped between
 * steps, which play does. A sound that has ended or was stopped reports the ERROR state, which the
 * tests use as the sign that its id is gone.
 */
#include "AudioFixture.h"
#include "app/Director.h"
#include "base/Scheduler.h"

#include <thread>
#include <vector>

namespace {

using cocos2d::experimental::AudioEngine;
using State = AudioEngine::AudioState;

class IdEngine : public AudioFixture {
protected:
    void SetUp() override {
        // The base sets up the null output, the clock and the search path; the 0.25 s tone is the
        // length the tests calculate with.
        AudioFixture::SetUp();
        tone("hit.wav", 0.25, 1, 44100);
    }
    void TearDown() override {
        // The cap is static and would otherwise carry over into later tests.
        AudioEngine::setMaxAudioInstance(AudioEngine::MAX_AUDIOINSTANCES);
        AudioFixture::TearDown();
    }
    // One frame of the engine's loop.
    static void nextFrame() { cocos2d::Director::getInstance()->getScheduler()->update(0.0f); }
    static void play(double seconds) { playFor(seconds, AudioEngine::pumpStreams); }
};

struct Finished {
    int id;
    std::string path;
    std::thread::id thread;
};

// Two steps of 0.125 s reach the 0.25 s end exactly. The state already changes on the clock alone,
// but the callback needs a frame; the second nextFrame shows that it is not repeated.
TEST_F(IdEngine, AnEffectEndsAtItsDurationAndItsCallbackRunsOnceAtTheNextFrame) {
    std::vector<Finished> finished;
    const int id = AudioEngine::play2d("hit.wav");
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setFinishCallback(id, [&](int done, const std::string& path) {
        finished.push_back({done, path, std::this_thread::get_id()});
    });
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 0.25f);
    step(0.125);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.125, 1e-4);
    step(0.125);
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR) << "a sound that ended is unknown";
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0u);
    EXPECT_TRUE(finished.empty()) << "the callback waits for the next frame";
    nextFrame();
    nextFrame();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].id, id);
    EXPECT_EQ(finished[0].path, "hit.wav");
    EXPECT_EQ(finished[0].thread, std::this_thread::get_id());
}

TEST_F(IdEngine, CallbacksComeOnTheSchedulerAScriptSwappedInAndNeverOnTheOldOne) {
    std::vector<std::string> heard;
    const int id = AudioEngine::play2d("hit.wav");
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { heard.push_back("finished"); });
    AudioEngine::preload("hit.wav", [&](bool ok) { heard.push_back(ok ? "preloaded" : "not preloaded"); });
    cocos2d::Scheduler* old = cocos2d::Director::getInstance()->getScheduler();
    // The director gives up its reference when the scheduler is replaced, and the test still
    // updates the old one. The new scheduler is released once the director holds it. It stays
    // installed after the test, which does no harm to nextFrame because that asks the director for
    // the scheduler at the time of the call.
    old->retain();
    auto* swapped = new cocos2d::Scheduler();
    cocos2d::Director::getInstance()->setScheduler(swapped);
    swapped->release();
    step(0.25);
    // The old scheduler goes first and must add nothing. The second round shows that neither
    // callback comes twice.
    for (int frame = 0; frame < 2; ++frame) {
        const size_t before = heard.size();
        old->update(0.0f);
        EXPECT_EQ(heard.size(), before) << "the old scheduler ran the engine's frame";
        swapped->update(0.0f);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"finished", "preloaded"}));
    old->release();
}

TEST_F(IdEngine, AStopCallsNoCallback) {
    int calls = 0;
    const int id = AudioEngine::play2d("hit.wav");
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++calls; });
    AudioEngine::stop(id);
    // Moves far past the end of the tone, where a callback that was still pending would be due.
    step(1.0);
    nextFrame();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
}

TEST_F(IdEngine, PauseFreezesTimeAndALoopWraps) {
    const int id = AudioEngine::play2d("hit.wav", true);
    step(0.1);
    AudioEngine::pause(id);
    // These 5 s must not count: the position stays at 0.1 s, and after 0.2 s more it is 0.3 - 0.25
    // = 0.05 s. With the loop then switched off, another 0.25 s passes the end.
    step(5.0);
    EXPECT_EQ(AudioEngine::getState(id), State::PAUSED);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.1, 1e-4);
    AudioEngine::resume(id);
    step(0.2);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.05, 1e-4) << "0.3 s into a 0.25 s loop";
    AudioEngine::setLoop(id, false);
    step(0.25);
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
}

TEST_F(IdEngine, CurrentTimeCanBeSetWithinTheSound) {
    const int id = AudioEngine::play2d("hit.wav");
    EXPECT_TRUE(AudioEngine::setCurrentTime(id, 0.125f));
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.125, 1e-4);
    // 0.3 s lies beyond the 0.25 s tone. The refused calls leave the position at 0.125 s, so the
    // last step of 0.125 s ends the sound. id + 1 was never handed out and stands for an unknown
    // sound.
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, 0.3f));
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, -1.0f));
    EXPECT_FALSE(AudioEngine::setCurrentTime(id + 1, 0.1f));
    EXPECT_EQ(AudioEngine::getCurrentTime(id + 1), AudioEngine::TIME_UNKNOWN);
    EXPECT_EQ(AudioEngine::getDuration(id + 1), AudioEngine::TIME_UNKNOWN);
    step(0.125);
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
}

TEST_F(IdEngine, StopAllEndsEverySound) {
    const int first = AudioEngine::play2d("hit.wav", true);
    const int second = AudioEngine::play2d("hit.wav");
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(first), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(second), State::ERROR);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0u);
}

TEST_F(IdEngine, APlayBeyondTheCapOrOfAFileThatDoesNotDecodeGetsTheInvalidId) {
    game.write("broken.wav", "RIFF but nothing more");
    EXPECT_EQ(AudioEngine::play2d("broken.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("missing.wav"), AudioEngine::INVALID_AUDIO_ID);
    // The two failed plays above take up no place, so both places of the new cap are free.
    AudioEngine::setMaxAudioInstance(2);
    EXPECT_NE(AudioEngine::play2d("hit.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(AudioEngine::play2d("hit.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("hit.wav"), AudioEngine::INVALID_AUDIO_ID);
    step(0.25);
    EXPECT_NE(AudioEngine::play2d("hit.wav"), AudioEngine::INVALID_AUDIO_ID) << "ended sounds leave room";
}

TEST_F(IdEngine, PreloadReportsAtTheNextFrameAndUncacheStopsTheFilesSounds) {
    std::vector<bool> results;
    AudioEngine::preload("hit.wav", [&](bool ok) { results.push_back(ok); });
    AudioEngine::preload("missing.wav", [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());
    nextFrame();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(AudioEngine::isCached("hit.wav"));

    const int id = AudioEngine::play2d("hit.wav", true);
    AudioEngine::uncache("hit.wav");
    EXPECT_FALSE(AudioEngine::isCached("hit.wav"));
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    // The play loads the data again after uncache, and the stop ends the sound without dropping
    // that data.
    AudioEngine::stop(AudioEngine::play2d("hit.wav", false, 0.0f));
    EXPECT_TRUE(AudioEngine::isCached("hit.wav")) << "a silent play and stop leaves the data cached";
    AudioEngine::uncacheAll();
    EXPECT_FALSE(AudioEngine::isCached("hit.wav"));
}

TEST_F(IdEngine, ALongSoundStreamsAcrossManyBuffersAndSeeks) {
    tone("long.wav", 45.0, 2, 48000);
    const int id = AudioEngine::play2d("long.wav");
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(AudioEngine::isCached("long.wav")) << "too long to keep decoded";
    EXPECT_NEAR(AudioEngine::getDuration(id), 45.0, 1e-3);
    // Fills the stream before the clock moves; the same is done after the seek, so that the new
    // position has data to play.
    AudioEngine::pumpStreams();
    play(1.0);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 1.0, 1e-3);
    ASSERT_TRUE(AudioEngine::setCurrentTime(id, 44.5f));
    AudioEngine::pumpStreams();
    play(0.25);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 44.75, 1e-3);
    // From 44.75 s this runs to 45.25 s, past the end at 45 s.
    play(0.5);
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR) << "the stream ends with its file";
}

} // namespace
