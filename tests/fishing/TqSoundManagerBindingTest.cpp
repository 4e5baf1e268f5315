/*
 * Drives the script class TqSoundManager_AUTO through evaluated snippets and checks the outcome
 * both in the returned text and in AudioEngine. SetUp writes two real sound files and leaves a
 * script global named sound, which the tests call; script variables survive from one eval to the
 * next within a test, so ids can be kept there. Playing, stopping and volumes are compared with
 * the engine's own state, while bad calls are compared with the exact error text.
 */
#include "FishingScriptFixture.h"
#include "ToneFiles.h"

namespace {

using cocos2d::experimental::AudioEngine;
using State = AudioEngine::AudioState;

class SoundScript : public FishingScriptFixture {
protected:
    void SetUp() override {
        FishingScriptFixture::SetUp();
        // The empty file brings the sound folder into being before writeTone puts the tones there.
        game.write("sound/.keep", "");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a tone
        // that was not written.
        ASSERT_TRUE(writeTone(game.pathOf("sound/bgm.mp3"), {toneformat::mp3(), 1, 22050, 1.0}));
        ASSERT_TRUE(writeTone(game.pathOf("sound/hit.wav"), {toneformat::wav8(), 1, 11025, 0.5}));
        // The folder is put in front of each name: 'sound/' and 'bgm.mp3' give the path
        // sound/bgm.mp3 that the engine reports.
        eval("var sound = new TqSoundManager_AUTO(); sound.SetFolderPath('sound/');");
    }
    // For results that must be numbers that fit an int: std::stoi throws on text such as
    // "undefined" and on 4294967295, which fails the test.
    int evalInt(const std::string& source) { return std::stoi(eval(source)); }
};

TEST_F(SoundScript, MusicLoopsUnlessToldOtherwiseAndItsIdIsNotReturned) {
    // The call gives no id back, so the tests fetch it through GetCurrentBackgroundMusicID.
    EXPECT_EQ(eval("sound.PlayBackgroundMusic('bgm.mp3')"), "undefined");
    const int looping = evalInt("sound.GetCurrentBackgroundMusicID()");
    EXPECT_EQ(AudioEngine::getFilePath(looping), "sound/bgm.mp3");
    EXPECT_TRUE(AudioEngine::isLoop(looping));
    eval("sound.PlayBackgroundMusic('bgm.mp3', false)");
    const int once = evalInt("sound.GetCurrentBackgroundMusicID()");
    EXPECT_NE(once, looping);
    EXPECT_FALSE(AudioEngine::isLoop(once));
    // Starting music ends the music before it. ERROR is the state the engine gives for an id it no
    // longer knows, so here it means stopped and forgotten.
    EXPECT_EQ(AudioEngine::getState(looping), State::ERROR);

    eval("sound.PauseBackgroundMusic()");
    EXPECT_EQ(AudioEngine::getState(once), State::PAUSED);
    eval("sound.ResumeBackgrounMusic()");
    EXPECT_EQ(AudioEngine::getState(once), State::PLAYING);
    eval("sound.StopBackgroundMusic(true)");
    EXPECT_EQ(AudioEngine::getState(once), State::ERROR);
    // Stopping does not clear the id, so a current id is no sign that music is playing.
    EXPECT_EQ(evalInt("sound.GetCurrentBackgroundMusicID()"), once);
}

TEST_F(SoundScript, EffectsAndTheirIds) {
    EXPECT_EQ(eval("var id = sound.PlayEffect('hit.wav', false); sound.IsPlayingEffect(id)"), "true");
    // Neither an id that was never handed out nor -1 raises an error; both just count as not
    // playing.
    EXPECT_EQ(eval("sound.IsPlayingEffect(id + 100) + ' ' + sound.IsPlayingEffect(-1)"), "false false");
    EXPECT_EQ(eval("sound.StopEffect(id); sound.IsPlayingEffect(id)"), "false");
    // The engine's failure id of -1 reaches the script as an unsigned 32-bit number, 2^32 - 1. The
    // music id below keeps its sign and reads -1, so a script has to test the two differently.
    EXPECT_EQ(eval("sound.PlayEffect('missing.wav', true)"), "4294967295");
    EXPECT_EQ(eval("sound.PlayBackgroundMusic('missing.mp3'); sound.GetCurrentBackgroundMusicID()"), "-1");
}

TEST_F(SoundScript, StopAllEffectsStopsTheMusicButKeepsItsId) {
    // Both sounds loop, the music by default, so neither can run out by itself before
    // StopAllEffects is called.
    eval("sound.PlayBackgroundMusic('bgm.mp3'); var music = sound.GetCurrentBackgroundMusicID();"
         "var effect = sound.PlayEffect('hit.wav', true);");
    // Music and effects share the engine's ids, which is why IsPlayingEffect can be asked about
    // the music too.
    EXPECT_EQ(eval("sound.StopAllEffects(); sound.IsPlayingEffect(music) + ' ' + sound.IsPlayingEffect(effect) + ' ' +"
                   "(sound.GetCurrentBackgroundMusicID() === music)"),
              "false false true");
}

TEST_F(SoundScript, VolumesStartFullAndAreKeptAsSinglePrecision) {
    EXPECT_EQ(eval("sound.GetEffectsVolume() + ' ' + sound.GetBackgroundMusicVolume()"), "1 1");
    // 0.1 has no exact float; the nearest one, widened back to the script's double, prints as
    // 0.10000000149011612.
    EXPECT_EQ(eval("sound.SetBackgroundMusicVolume(0.1); sound.GetBackgroundMusicVolume()"), "0.10000000149011612");
    // A numeric string is converted like a number, and 0.5 is exact in single precision, so it
    // comes back unchanged.
    EXPECT_EQ(eval("sound.SetBackgroundMusicVolume('0.5'); sound.GetBackgroundMusicVolume()"), "0.5");
    // Started before the volume changes, to compare with an effect started after it. The closing
    // "first" is the value eval returns.
    const int effect = evalInt("var first = sound.PlayEffect('hit.wav', false); first");
    eval("sound.SetEffectsVolume(0.25)");
    EXPECT_EQ(AudioEngine::getVolume(effect), 1.0f) << "effects already playing keep their volume";
    EXPECT_EQ(AudioEngine::getVolume(evalInt("sound.PlayEffect('hit.wav', false)")), 0.25f);
    EXPECT_EQ(eval("sound.GetEffectsVolume()"), "0.25");
}

TEST_F(SoundScript, PreloadingPlaysSilentlyAndStops) {
    eval("sound.PreloadBackgroundMusic('bgm.mp3')");
    // Preloading really plays the file, so it shows up as the last path played; the count of zero
    // at the end shows that both sounds were stopped again.
    EXPECT_EQ(AudioEngine::getLastPlayedPath(), "sound/bgm.mp3");
    eval("sound.PreloadEffect('hit.wav')");
    EXPECT_EQ(AudioEngine::getLastPlayedPath(), "sound/hit.wav");
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0u);
}

TEST_F(SoundScript, WrongArgumentCountsNameTheFunctionsPrefix) {
    // The texts are compared whole, and their prefixes differ from function to function, so they
    // can't be built from the call's name. Where an argument is optional the message names the
    // smaller count: PlayBackgroundMusic takes one or two, yet three arguments are answered with
    // "expecting 1".
    const struct {
        const char* call;
        const char* message;
    } cases[] = {
        {"SetFolderPath()", "CTqSoundManager_AUTO_SetFolderPath : wrong number of arguments: 0, was expecting 1"},
        {"PlayBackgroundMusic()",
         "CTqSoundManager_AUTO_PlayBackgroundMusic : wrong number of arguments: 0, was expecting 1"},
        {"PlayBackgroundMusic('a', true, 1)",
         "CTqSoundManager_AUTO_PlayBackgroundMusic : wrong number of arguments: 3, was expecting 1"},
        {"StopBackgroundMusic(1, 2)",
         "TqSoundManager_AUTO_StopBackgroundMusic : wrong number of arguments: 2, was expecting 0"},
        {"PauseBackgroundMusic(1)",
         "CTqSoundManager_AUTO_PauseBackgroundMusic : wrong number of arguments: 1, was expecting 0"},
        {"ResumeBackgrounMusic(1)",
         "CTqSoundManager_AUTO_ResumeBackgrounMusic : wrong number of arguments: 1, was expecting 0"},
        {"PlayEffect('hit.wav')", "TqSoundManager_AUTO_PlayEffect : wrong number of arguments: 1, was expecting 2"},
        {"StopEffect()", "TqSoundManager_AUTO_StopEffect : wrong number of arguments: 0, was expecting 1"},
        {"StopAllEffects(1)", "TqSoundManager_AUTO : wrong number of arguments: 1, was expecting 0"},
        {"IsPlayingEffect()", "TqSoundManager_AUTO_IsPlayingEffect : wrong number of arguments: 0, was expecting 1"},
        {"GetEffectsVolume(1)",
         "TqSoundManager_AUTO_GetEffectsVolume : wrong number of arguments: 1, was expecting 0"},
        {"SetEffectsVolume()",
         "TqSoundManager_AUTO_SetEffectsVolume : wrong number of arguments: 0, was expecting 1"},
        {"GetBackgroundMusicVolume(1)",
         "TqSoundManager_AUTO_getBackgroundMusicVolume : wrong number of arguments: 1, was expecting 0"},
        {"SetBackgroundMusicVolume(1, 2)",
         "TqSoundManager_AUTO_SetBackgroundMusicVolume : wrong number of arguments: 2, was expecting 1"},
        {"PreloadBackgroundMusic()",
         "TqSoundManager_AUTO_PreloadBackgroundMusic : wrong number of arguments: 0, was expecting 1"},
        {"PreloadEffect()", "TqSoundManager_AUTO_PreloadEffect : wrong number of arguments: 0, was expecting 1"},
        {"GetCurrentBackgroundMusicID(1)",
         "jTqSoundManager_AUTO_GetCurrentBackgroundMusicID : wrong number of arguments: 1, was expecting 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(thrownMessage(std::string("sound.") + c.call), c.message) << c.call;
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0u) << "no call that was refused played anything";
}

TEST_F(SoundScript, ConversionFailuresAreReportedInTheBindingForm) {
    // The function name in the log and the prefix of the message are separate fields because they
    // don't always match. A null message marks the calls whose conversion itself throws in the
    // script, by a throwing valueOf or a Symbol turned into a number; that exception is kept and
    // the binding's own is not expected.
    const struct {
        const char* call;
        const char* function;
        const char* message;
    } cases[] = {
        {"SetFolderPath({})", "SetFolderPath", "CTqSoundManager_AUTO_SetFolderPath"},
        {"PlayBackgroundMusic(null)", "PlayBackgroundMusic", "CTqSoundManager_AUTO_PlayBackgroundMusic"},
        {"PlayEffect(undefined, true)", "PlayEffect", "TqSoundManager_AUTO_PlayEffect"},
        {"StopEffect({valueOf: function () { throw new Error('mine'); }})", "StopEffect", nullptr},
        {"IsPlayingEffect(Symbol())", "IsPlayingEffect", nullptr},
        {"SetEffectsVolume('loud')", "SetEffectsVolume", "TqSoundManager_AUTO_SetEffectsVolume"},
        {"SetBackgroundMusicVolume('x')", "SetBackgroundMusicVolume", "TqSoundManager_AUTO_SetBackgroundMusicVolume"},
        {"PreloadBackgroundMusic(false)", "PreloadBackgroundMusic", "TqSoundManager_AUTO_PreloadBackgroundMusic"},
        {"PreloadEffect([])", "PreloadEffect", "jTqSoundManager_AUTO_PreloadEffect"},
    };
    for (const auto& c : cases) {
        // Output is captured anew for each call, so a log line can't be credited to another case.
        // gtest allows one stdout capture at a time, so it must be fetched before the next round
        // begins.
        testing::internal::CaptureStdout();
        const std::string thrown = thrownMessage(std::string("sound.") + c.call);
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string logLine = std::string(", Function: TqSoundManager_AUTO::") + c.function + "\n";
        // The match ends before the line number, so edits that move code within the binding don't
        // break the test.
        EXPECT_NE(printed.find("jsb: ERROR: File ..\\Classes\\Fishing\\TqSoundManager_AUTO.cpp: Line: "),
                  std::string::npos)
            << c.call;
        EXPECT_NE(printed.find(logLine), std::string::npos) << c.call << printed;
        if (c.message) {
            const std::string message = std::string(c.message) + " : Error processing arguments";
            EXPECT_EQ(thrown, message) << c.call;
            EXPECT_NE(printed.find(message + "\n"), std::string::npos) << c.call;
        } else {
            EXPECT_NE(thrown, "no exception") << "the pending exception stays: " << c.call;
        }
    }
}

TEST_F(SoundScript, CallsOnObjectsWithoutTheirNativeAreRefused) {
    // The prototype has the methods but no native object behind it.
    EXPECT_EQ(thrownMessage("TqSoundManager_AUTO.prototype.GetEffectsVolume()"),
              "Invalid object call for function GetEffectsVolume");
    // Here there is a native object, but of another class; it must be refused as well, not used as
    // a sound manager.
    EXPECT_EQ(thrownMessage("sound.PlayEffect.call(new TqFishScript_AUTO(), 'hit.wav', false)"),
              "Invalid object call for function PlayEffect");
}

TEST_F(SoundScript, TheEndOfTheContextSilencesEveryManagersSound) {
    // Three sounds play because each manager has its own current music: the second manager's start
    // does not stop the first's. All three loop, so the count can't drop through a sound ending.
    eval("sound.PlayBackgroundMusic('bgm.mp3'); sound.PlayEffect('hit.wav', true);"
         "var second = new TqSoundManager_AUTO(); second.SetFolderPath('sound/'); second.PlayBackgroundMusic('bgm.mp3');");
    ASSERT_EQ(AudioEngine::getPlayingAudioCount(), 3u);
    restartHost();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0u);
}

} // namespace
