#include "AudioFixture.h"
#include "HeapPeak.h"
#include "app/Director.h"

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace {

using CocosDenshion::SimpleAudioEngine;
using cocos2d::audio::AudioOutput;
using cocos2d::experimental::AudioEngine;
using State = AudioEngine::AudioState;

// A sound too long to keep decoded (4.5 million 8-bit samples, a file of
// 4.5 MB), which every play streams from its file, beside a short effect.
// The heap is counted in the sanitized builds only.
class StreamedSound : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        simple = SimpleAudioEngine::getInstance();
        if (!HeapPeak::available()) GTEST_SKIP() << "this build does not count the heap";
        tone("long.wav", 102.0, 1, 44100, toneformat::wav8());
        tone("hit.wav", 0.25, 1, 44100);
        struct stat info {};
        ASSERT_EQ(stat(game.pathOf("long.wav").c_str(), &info), 0);
        fileBytes = static_cast<size_t>(info.st_size);
    }
    void TearDown() override {
        AudioEngine::setMaxAudioInstance(AudioEngine::MAX_AUDIOINSTANCES);
        AudioFixture::TearDown();
    }

    void pumpBoth() {
        AudioEngine::pumpStreams();
        simple->pumpMusic();
    }

    SimpleAudioEngine* simple = nullptr;
    size_t fileBytes = 0;
};

// Each kind of play of the long sound that is refused takes no more heap
// than its log line: the file is not opened (an opened stream takes some
// 20 KB), let alone read whole.
TEST_F(StreamedSound, ARefusedPlayTakesNothingFromTheFile) {
    const struct {
        const char* name;
        std::function<void(SimpleAudioEngine*)> fill;
        std::function<bool(SimpleAudioEngine*)> play;
    } cases[] = {
        {"the player's own limit, id engine",
         [](SimpleAudioEngine*) {
             AudioEngine::setMaxAudioInstance(1);
             AudioEngine::play2d("hit.wav", true);
         },
         [](SimpleAudioEngine*) { return AudioEngine::play2d("long.wav", true) != AudioEngine::INVALID_AUDIO_ID; }},
        {"every voice taken, id engine",
         [](SimpleAudioEngine* simple) { while (simple->playEffect("hit.wav", true) != 0) {} },
         [](SimpleAudioEngine*) { return AudioEngine::play2d("long.wav", true) != AudioEngine::INVALID_AUDIO_ID; }},
        {"every voice taken, simple effect",
         [](SimpleAudioEngine*) { while (AudioEngine::play2d("hit.wav", true) != AudioEngine::INVALID_AUDIO_ID) {} },
         [](SimpleAudioEngine* simple) { return simple->playEffect("long.wav", true) != 0; }},
        {"every voice taken, simple music",
         [](SimpleAudioEngine*) { while (AudioEngine::play2d("hit.wav", true) != AudioEngine::INVALID_AUDIO_ID) {} },
         [](SimpleAudioEngine* simple) {
             simple->playBackgroundMusic("long.wav", true);
             return simple->isBackgroundMusicPlaying();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill(simple);
        for (int round = 0; round < 2; ++round) {
            HeapPeak heap;
            for (int play = 0; play < 10; ++play) EXPECT_FALSE(c.play(simple));
            EXPECT_LT(heap.bytes(), 4096u) << "round " << round;
        }
        AudioEngine::stopAll();
        simple->stopAllEffects();
        AudioEngine::setMaxAudioInstance(AudioEngine::MAX_AUDIOINSTANCES);
    }
}

// 32 looping plays of the long sound, of both engines, hold less than one
// copy of its file, and keep the time, the loop, pause and resume of a
// sound that streams.
TEST_F(StreamedSound, EveryVoiceStreamingTheFileHoldsLessThanTheFile) {
    HeapPeak heap;
    std::vector<int> ids;
    for (int i = 0; i < AudioOutput::voiceLimit - 2; ++i) ids.push_back(AudioEngine::play2d("long.wav", true));
    const unsigned int effect = simple->playEffect("long.wav", true);
    simple->playBackgroundMusic("long.wav", true);
    EXPECT_NE(effect, 0u);
    EXPECT_TRUE(simple->isBackgroundMusicPlaying());
    for (int id : ids) ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(AudioEngine::isCached("long.wav"));

    pumpBoth();
    playFor(1.0, [this] { pumpBoth(); });
    AudioEngine::pause(ids[0]);
    ASSERT_TRUE(AudioEngine::setCurrentTime(ids[1], 101.75f));
    pumpBoth();
    playFor(0.5, [this] { pumpBoth(); });
    AudioEngine::resume(ids[0]);
    playFor(0.25, [this] { pumpBoth(); });

    EXPECT_EQ(AudioEngine::getState(ids[0]), State::PLAYING);
    EXPECT_NEAR(AudioEngine::getCurrentTime(ids[0]), 1.25, 1e-3) << "paused for half a second";
    EXPECT_NEAR(AudioEngine::getCurrentTime(ids[1]), 0.5, 1e-3) << "looped past the end";
    EXPECT_NEAR(AudioEngine::getCurrentTime(ids[2]), 1.75, 1e-3);
    EXPECT_NEAR(simple->getBackgroundMusicTime(), 1.75, 1e-3);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), ids.size());
    EXPECT_LT(heap.bytes(), fileBytes) << "a playing stream holds its buffers, not its file";
}

} // namespace
