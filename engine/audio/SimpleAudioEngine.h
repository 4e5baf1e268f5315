#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

namespace cocos2d {
namespace audio {
class AudioClipCache;
class AudioDecoder;
class AudioPlayback;
class AudioStreamer;
} // namespace audio
} // namespace cocos2d

namespace CocosDenshion {

// Background music and sound effects. The one music track streams from its
// file on a worker thread; effects play from decoded data cached by full
// path. A path that does not resolve or decode plays nothing (logged once
// per path); so does a name holding a NUL character, and a play when every
// voice of the output is playing (each logged). Main thread only.
class SimpleAudioEngine {
public:
    enum class EffectState { PLAYING, PAUSED, STOPPED };

    static SimpleAudioEngine* getInstance();
    static bool hasInstance();
    // Destroys the engine: stops its sound and worker and frees its data.
    static void end();

    // Opens the file now, so that the next play of it starts at once.
    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Starts the current music again from its beginning.
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() { return true; }
    bool isBackgroundMusicPlaying();
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }
    const std::string& getBackgroundMusicPath() const { return musicPath_; }
    // Seconds into the music; 0 when none plays.
    double getBackgroundMusicTime();

    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    // Reaches the effects that play as well.
    void setEffectsVolume(float volume);

    // Returns the effect's id (never 0), or 0 when nothing plays. A pitch of
    // 0 or below plays at 1; the pan (-1 to 1) moves mono effects only; the
    // gain is multiplied by the effects volume.
    unsigned int playEffect(const std::string& filePath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const std::string& filePath);
    // Stops the plays of the file and frees its decoded data.
    void unloadEffect(const std::string& filePath);

    // State for observers; an unknown or finished id reads as stopped.
    EffectState getEffectState(unsigned int soundId) const;
    const std::string& getLastEffectPath() const { return lastEffectPath_; }
    bool isEffectPreloaded(const std::string& filePath) const;

    // Refills the music at once (the worker does it on its own).
    void pumpMusic();

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();

    struct Effect {
        std::string fullPath;
        float gain = 1.0f;
        std::shared_ptr<cocos2d::audio::AudioPlayback> playback;
    };

    // The full path of a file, or empty (logged) when it does not resolve or
    // its name holds a NUL character.
    std::string resolve(const std::string& filePath);
    std::unique_ptr<cocos2d::audio::AudioDecoder> openMusic(const std::string& fullPath);
    void forgetFinishedEffects();
    const Effect* findEffect(unsigned int soundId) const;

    std::unique_ptr<cocos2d::audio::AudioClipCache> cache_;
    std::unique_ptr<cocos2d::audio::AudioStreamer> streamer_;
    std::shared_ptr<cocos2d::audio::AudioPlayback> music_;
    std::string preparedPath_;
    std::unique_ptr<cocos2d::audio::AudioDecoder> prepared_;

    std::string musicPath_;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int nextEffectId_ = 1;
    std::map<unsigned int, Effect> effects_;
    std::string lastEffectPath_;
};

} // namespace CocosDenshion
