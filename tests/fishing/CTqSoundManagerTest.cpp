/*
 * Plays generated tones through the sound manager and asks the audio engine what became of them.
 * The fixture writes the tones into a temporary folder, makes that folder the search path and
 * gives the manager the prefix "sound/", so a bare name such as "hit.wav" becomes "sound/hit.wav".
 * The ids the manager returns are engine ids, which lets a test check state, loop flag and volume
 * on the engine directly. Playback time comes from a clock variable that the tests advance
 * themselves.
 */
#include "CTqSoundManager.h"
#include "TempFolder.h"
#include "ToneFiles.h"
#include "audio/AudioEngine.h"
#include "audio/AudioOutput.h"
#include "files/FileUtils.h"

#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>

namespace {

using cocos2d::experimental::AudioEngine;
using State = AudioEngine::AudioState;

// Generated tones on the silent output, whose clock moves when a test steps it.
class SoundManager : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ENGINE_AUDIO", "null", 1);
        cocos2d::audio::AudioOutput::setClock([] { return now.load(); });
        game.write("sound/.keep", "");
        for (const char* name : {"sound/bgm.mp3", "sound/other.mp3"}) {
            ASSERT_TRUE(writeTone(game.pathOf(name), {toneformat::mp3(), 2, 44100, 1.0}));
        }
        // A quarter of a second long, exactly the two steps of 0.125 that the test of an ended
        // effect takes.
        ASSERT_TRUE(writeTone(game.pathOf("sound/hit.wav"), {toneformat::wav16(), 1, 44100, 0.25}));
        cocos2d::FileUtils::getInstance()->setSearchPaths({game.path()});
        manager.SetFolderPath("sound/");
    }
    void TearDown() override {
        // The engine ends while the test clock is still installed; the clock and the search path
        // are reset afterwards.
        AudioEngine::end();
        cocos2d::audio::AudioOutput::setClock(nullptr);
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
    }

    // Static, so the captureless clock lambda can read it. Its value carries over between tests in
    // one process, so a test adds to it and must not count on starting from 0.
    static inline std::atomic<double> now{0.0};
    TempFolder game;
    TqFish::CTqSoundManager manager;
};

TEST_F(SoundManager, StartsWithFullVolumesAndNoMusic) {
    TqFish::CTqSoundManager fresh;
    EXPECT_EQ(fresh.GetBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(fresh.GetEffectsVolume(), 1.0f);
    EXPECT_EQ(fresh.GetCurrentBackgroundMusicID(), -1);
}

TEST_F(SoundManager, NewMusicStopsTheMusicStartedLast) {
    const int first = manager.PlayBackgroundMusic("bgm.mp3", true);
    EXPECT_EQ(AudioEngine::getFilePath(first), "sound/bgm.mp3");
    EXPECT_TRUE(AudioEngine::isLoop(first));
    const int second = manager.PlayBackgroundMusic("other.mp3", false);
    EXPECT_NE(first, second);
    EXPECT_EQ(AudioEngine::getState(first), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(second), State::PLAYING);
    EXPECT_FALSE(AudioEngine::isLoop(second));
    EXPECT_EQ(manager.GetCurrentBackgroundMusicID(), second);
}

TEST_F(SoundManager, StoppedMusicKeepsItsIdAndIgnoresPauseAndResume) {
    const int music = manager.PlayBackgroundMusic("bgm.mp3", true);
    manager.PauseBackgroundMusic();
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    manager.ResumeBackgroundMusic();
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
    manager.StopBackgroundMusic(true);
    EXPECT_EQ(AudioEngine::getState(music), State::ERROR);
    // The id outlives the stop, so a current id other than -1 does not prove that music is
    // playing.
    EXPECT_EQ(manager.GetCurrentBackgroundMusicID(), music);
    manager.ResumeBackgroundMusic();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0u);
}

TEST_F(SoundManager, StopAllEffectsStopsTheMusicToo) {
    const int music = manager.PlayBackgroundMusic("bgm.mp3", true);
    const uint32_t effect = manager.PlayEffect("hit.wav", false);
    EXPECT_TRUE(manager.IsPlayingEffect(static_cast<int>(effect)));
    // This reaches past the effects: the music ends as well, though its id stays recorded.
    manager.StopAllEffects();
    EXPECT_FALSE(manager.IsPlayingEffect(static_cast<int>(effect)));
    EXPECT_FALSE(manager.IsPlayingEffect(music));
    EXPECT_EQ(manager.GetCurrentBackgroundMusicID(), music);
}

TEST_F(SoundManager, VolumesApplyAsEachKindExpects) {
    const int music = manager.PlayBackgroundMusic("bgm.mp3", true);
    const int before = static_cast<int>(manager.PlayEffect("hit.wav", false));
    manager.SetEffectsVolume(0.5f);
    EXPECT_EQ(AudioEngine::getVolume(before), 1.0f) << "effects already playing keep their volume";
    EXPECT_EQ(AudioEngine::getVolume(static_cast<int>(manager.PlayEffect("hit.wav", true))), 0.5f);

    manager.SetBackgroundMusicVolume(0.25f);
    EXPECT_EQ(AudioEngine::getVolume(music), 0.25f) << "the music changes at once";
    EXPECT_EQ(AudioEngine::getVolume(manager.PlayBackgroundMusic("other.mp3", true)), 0.25f);
}

TEST_F(SoundManager, AShortEffectThatEndedIsNotPlaying) {
    const auto effect = static_cast<int>(manager.PlayEffect("hit.wav", false));
    const int music = manager.PlayBackgroundMusic("bgm.mp3", true);
    now = now + 0.125;
    EXPECT_TRUE(manager.IsPlayingEffect(effect));
    // The second step brings the effect to 0.25 s, its full length, and reaching the end already
    // counts as ended.
    now = now + 0.125;
    EXPECT_FALSE(manager.IsPlayingEffect(effect));
    EXPECT_TRUE(manager.IsPlayingEffect(music)) << "the looping music plays on";
}

TEST_F(SoundManager, MissingFilesGiveTheInvalidIdUnchecked) {
    EXPECT_EQ(manager.PlayBackgroundMusic("none.mp3", true), -1);
    EXPECT_EQ(manager.GetCurrentBackgroundMusicID(), -1);
    // The effect id is unsigned, so -1 arrives as 2^32 - 1 = 4294967295, and a check for a
    // negative value would miss it.
    EXPECT_EQ(manager.PlayEffect("none.wav", false), 4294967295u);
    EXPECT_FALSE(manager.IsPlayingEffect(-1));
}

TEST_F(SoundManager, PreloadPlaysSilentlyAndStopsAtOnce) {
    manager.PreloadBackgroundMusic("bgm.mp3");
    EXPECT_EQ(AudioEngine::getLastPlayedPath(), "sound/bgm.mp3");
    manager.PreloadEffect("hit.wav");
    EXPECT_EQ(AudioEngine::getLastPlayedPath(), "sound/hit.wav");
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0u);
    // The id used for the silent play is not recorded as the current music.
    EXPECT_EQ(manager.GetCurrentBackgroundMusicID(), -1);
    EXPECT_TRUE(AudioEngine::isCached("sound/bgm.mp3")) << "the decoded data stays for the next play";
    EXPECT_TRUE(AudioEngine::isCached("sound/hit.wav"));
}

} // namespace
