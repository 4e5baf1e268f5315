#pragma once

#include <map>
#include <set>
#include <string>

namespace CocosDenshion {

// Background music and sound effects. This build plays no sound: it keeps
// the state that scripts and tests observe (what plays, what is paused or
// stopped, the volumes, the ids of effects and the paths last played).
class SimpleAudioEngine {
public:
    enum class EffectState { PLAYING, PAUSED, STOPPED };

    static SimpleAudioEngine* getInstance();
    static void end();

    void preloadBackgroundMusic(const char* filePath);
    void playBackgroundMusic(const char* filePath, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() { return true; }
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }
    const std::string& getBackgroundMusicPath() const { return musicPath_; }

    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // Returns the effect's id (never 0).
    unsigned int playEffect(const char* filePath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const char* filePath);
    void unloadEffect(const char* filePath);

    // State for observers; an unknown id reads as stopped.
    EffectState getEffectState(unsigned int soundId) const;
    const std::string& getLastEffectPath() const { return lastEffectPath_; }
    bool isEffectPreloaded(const std::string& filePath) const { return preloaded_.count(filePath) != 0; }

private:
    SimpleAudioEngine() = default;

    struct Effect {
        std::string path;
        bool loop = false;
        EffectState state = EffectState::PLAYING;
    };

    std::string musicPath_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int nextEffectId_ = 1;
    std::map<unsigned int, Effect> effects_;
    std::set<std::string> preloaded_;
    std::string lastEffectPath_;
};

} // namespace CocosDenshion
