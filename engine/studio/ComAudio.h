#pragma once

#include "2d/Component.h"

#include <string>

namespace cocostudio {

// Background music and sound effects for a node, over the engine's one
// SimpleAudioEngine, with a file and a loop flag of its own: the plays
// without a file play the component's.
class ComAudio : public cocos2d::Component {
public:
    static constexpr const char* kComponentName = "CCComAudio";

    static ComAudio* create();
    ComAudio() { setName(kComponentName); }

    // Ends the audio engine: its sound stops and its data goes.
    void end();
    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic();
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void stopBackgroundMusic(bool releaseData);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    float getEffectsVolume();
    void setEffectsVolume(float volume);
    unsigned int playEffect();
    unsigned int playEffect(const std::string& filePath);
    unsigned int playEffect(const std::string& filePath, bool loop);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);

    void setFile(const std::string& filePath) { file_ = filePath; }
    const std::string& getFile() const { return file_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool isLoop() const { return loop_; }

private:
    std::string file_;
    bool loop_ = false;
};

} // namespace cocostudio
