#include "studio/ComAudio.h"

#include "2d/CreateInitialised.h"
#include "audio/SimpleAudioEngine.h"

namespace cocostudio {

namespace {

CocosDenshion::SimpleAudioEngine* audioEngine() { return CocosDenshion::SimpleAudioEngine::getInstance(); }

} // namespace

ComAudio* ComAudio::create() { return cocos2d::createInitialised<ComAudio>(&ComAudio::init); }

void ComAudio::end() { CocosDenshion::SimpleAudioEngine::end(); }
void ComAudio::preloadBackgroundMusic(const char* filePath) { audioEngine()->preloadBackgroundMusic(filePath); }
void ComAudio::playBackgroundMusic() { audioEngine()->playBackgroundMusic(file_.c_str(), loop_); }
void ComAudio::playBackgroundMusic(const char* filePath) { audioEngine()->playBackgroundMusic(filePath); }
void ComAudio::playBackgroundMusic(const char* filePath, bool loop) {
    audioEngine()->playBackgroundMusic(filePath, loop);
}
void ComAudio::stopBackgroundMusic() { audioEngine()->stopBackgroundMusic(); }
void ComAudio::stopBackgroundMusic(bool releaseData) { audioEngine()->stopBackgroundMusic(releaseData); }
void ComAudio::pauseBackgroundMusic() { audioEngine()->pauseBackgroundMusic(); }
void ComAudio::resumeBackgroundMusic() { audioEngine()->resumeBackgroundMusic(); }
void ComAudio::rewindBackgroundMusic() { audioEngine()->rewindBackgroundMusic(); }
bool ComAudio::willPlayBackgroundMusic() { return audioEngine()->willPlayBackgroundMusic(); }
bool ComAudio::isBackgroundMusicPlaying() { return audioEngine()->isBackgroundMusicPlaying(); }
float ComAudio::getBackgroundMusicVolume() { return audioEngine()->getBackgroundMusicVolume(); }
void ComAudio::setBackgroundMusicVolume(float volume) { audioEngine()->setBackgroundMusicVolume(volume); }

float ComAudio::getEffectsVolume() { return audioEngine()->getEffectsVolume(); }
void ComAudio::setEffectsVolume(float volume) { audioEngine()->setEffectsVolume(volume); }
unsigned int ComAudio::playEffect() { return audioEngine()->playEffect(file_.c_str(), loop_); }
unsigned int ComAudio::playEffect(const char* filePath) { return audioEngine()->playEffect(filePath); }
unsigned int ComAudio::playEffect(const char* filePath, bool loop) {
    return audioEngine()->playEffect(filePath, loop);
}
void ComAudio::pauseEffect(unsigned int soundId) { audioEngine()->pauseEffect(soundId); }
void ComAudio::pauseAllEffects() { audioEngine()->pauseAllEffects(); }
void ComAudio::resumeEffect(unsigned int soundId) { audioEngine()->resumeEffect(soundId); }
void ComAudio::resumeAllEffects() { audioEngine()->resumeAllEffects(); }
void ComAudio::stopEffect(unsigned int soundId) { audioEngine()->stopEffect(soundId); }
void ComAudio::stopAllEffects() { audioEngine()->stopAllEffects(); }
void ComAudio::preloadEffect(const char* filePath) { audioEngine()->preloadEffect(filePath); }
void ComAudio::unloadEffect(const char* filePath) { audioEngine()->unloadEffect(filePath); }

} // namespace cocostudio
