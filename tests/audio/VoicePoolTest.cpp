#include "AudioFixture.h"
#include "app/Director.h"

#include <functional>
#include <vector>

namespace {

using CocosDenshion::SimpleAudioEngine;
using cocos2d::audio::AudioOutput;
using cocos2d::experimental::AudioEngine;

// Both engines over the one silent output, on the stepped clock.
class VoicePool : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        tone("hit.wav", 0.25, 1, 44100);
        tone("tune.wav", 1.0);
    }

    static void nextFrame() { cocos2d::Director::getInstance()->drawScene(); }

    SimpleAudioEngine* simple = SimpleAudioEngine::getInstance();
};

// Plays that each take one voice; true when the play got it.
struct Play {
    const char* name;
    std::function<bool(SimpleAudioEngine*)> play;
};

const std::vector<Play>& everyPlay() {
    static const std::vector<Play> plays = {
        {"simple effect", [](SimpleAudioEngine* simple) { return simple->playEffect("hit.wav") != 0; }},
        {"simple music",
         [](SimpleAudioEngine* simple) {
             simple->playBackgroundMusic("hit.wav");
             return simple->isBackgroundMusicPlaying();
         }},
        {"id-engine sound",
         [](SimpleAudioEngine*) { return AudioEngine::play2d("hit.wav") != AudioEngine::INVALID_AUDIO_ID; }},
    };
    return plays;
}

// Every voice taken by sounds of one kind (a quarter of a second each; the
// music takes one, the other engine's loops the rest), each ended by
// itself, with no call and no frame in between: the next play of any kind
// gets a voice.
TEST_F(VoicePool, SoundsThatEndedGiveTheirVoicesToWhicheverPlayComesNext) {
    const std::vector<std::function<void()>> holders = {
        [this] { while (simple->playEffect("hit.wav") != 0) {} },
        [] { while (AudioEngine::play2d("hit.wav") != AudioEngine::INVALID_AUDIO_ID) {} },
        [this] {
            for (int i = 1; i < AudioOutput::voiceLimit; ++i) AudioEngine::play2d("tune.wav", true);
            simple->playBackgroundMusic("hit.wav");
            simple->pumpMusic();
        },
    };
    for (size_t holder = 0; holder < holders.size(); ++holder) {
        for (const Play& next : everyPlay()) {
            holders[holder]();
            // (A new music stops the old first: it always has the old one's voice.)
            if (holder != 2 || std::string(next.name) != "simple music") {
                EXPECT_FALSE(next.play(simple)) << "holder " << holder << ": every voice is taken";
            }
            playFor(0.3, [this] { simple->pumpMusic(); });
            EXPECT_TRUE(next.play(simple)) << "holder " << holder << ", then " << next.name;
            simple->stopAllEffects();
            simple->stopBackgroundMusic();
            AudioEngine::stopAll();
        }
    }
}

// A refusal says so in one line, a flood of them within a frame too; the
// next frame says it again.
TEST_F(VoicePool, EachRefusalHasItsLineOnceAFrame) {
    for (int i = 0; i < AudioOutput::voiceLimit; ++i) ASSERT_NE(simple->playEffect("hit.wav", true), 0u);
    nextFrame();
    testing::internal::CaptureStdout();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(simple->playEffect("hit.wav"), 0u);
        EXPECT_EQ(AudioEngine::play2d("hit.wav"), AudioEngine::INVALID_AUDIO_ID);
    }
    nextFrame();
    simple->playBackgroundMusic("tune.wav");
    EXPECT_FALSE(simple->isBackgroundMusicPlaying());
    simple->stopAllEffects();
    const std::string nul("hit.wav\0.ogg", 12);
    EXPECT_EQ(simple->playEffect(nul), 0u);
    nextFrame();
    EXPECT_EQ(AudioEngine::play2d(nul), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("missing.wav"), AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setMaxAudioInstance(1);
    EXPECT_NE(AudioEngine::play2d("hit.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("hit.wav"), AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setMaxAudioInstance(AudioEngine::MAX_AUDIOINSTANCES);
    const std::string full = game.path() + "/";
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "audio: \"" + full + "hit.wav\" does not play: all 32 voices are playing\n"
              "audio: \"" + full + "tune.wav\" does not play: all 32 voices are playing\n"
              "audio: \"hit.wav\\0.ogg\" does not play: the name holds a NUL character\n"
              "audio: \"hit.wav\\0.ogg\" does not play: the name holds a NUL character\n"
              "audio: cannot play \"missing.wav\": no such file\n"
              "audio: \"hit.wav\" does not play: the player plays at most 1 sounds at once\n");
}

} // namespace
