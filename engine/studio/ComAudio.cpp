/*
 * Forwards a node's music and effect calls to the one shared SimpleAudioEngine. The component
 * itself keeps just a file and a loop flag, which the plays without a path read. Volume, pause and
 * stop calls are not limited to sounds this component started, because the engine is not told who
 * is calling.
 */
#include "studio/ComAudio.h"

#include "2d/CreateInitialised.h"
#include "audio/SimpleAudioEngine.h"

namespace cocostudio {

namespace {

// Asked for at each call instead of kept in the component, so that no pointer from before end() is
// used after it.
CocosDenshion::SimpleAudioEngine* comAudioEngine() { return CocosDenshion::SimpleAudioEngine::getInstance(); }

} // namespace

ComAudio* ComAudio::create() { return cocos2d::createInitialised<ComAudio>(&ComAudio::init); }

// This goes to the engine class, not to a sound of this component, so it ends audio for the other
// users as well.
void ComAudio::end() { CocosDenshion::SimpleAudioEngine::end(); }
void ComAudio::preloadBackgroundMusic(const std::string& filePath) { comAudioEngine()->preloadBackgroundMusic(filePath); }
// Both fields are read at the moment of the call; a later setFile or setLoop does not reach music
// already started.
void ComAudio::playBackgroundMusic() { comAudioEngine()->playBackgroundMusic(file_, loop_); }
// The component's loop_ is not consulted here: looping is left to the engine's default argument.
void ComAudio::playBackgroundMusic(const std::string& filePath) { comAudioEngine()->playBackgroundMusic(filePath); }
void ComAudio::playBackgroundMusic(const std::string& filePath, bool loop) {
    comAudioEngine()->playBackgroundMusic(filePath, loop);
}
void ComAudio::stopBackgroundMusic() { comAudioEngine()->stopBackgroundMusic(); }
void ComAudio::stopBackgroundMusic(bool releaseData) { comAudioEngine()->stopBackgroundMusic(releaseData); }
void ComAudio::pauseBackgroundMusic() { comAudioEngine()->pauseBackgroundMusic(); }
void ComAudio::resumeBackgroundMusic() { comAudioEngine()->resumeBackgroundMusic(); }
void ComAudio::rewindBackgroundMusic() { comAudioEngine()->rewindBackgroundMusic(); }
bool ComAudio::willPlayBackgroundMusic() { return comAudioEngine()->willPlayBackgroundMusic(); }
bool ComAudio::isBackgroundMusicPlaying() { return comAudioEngine()->isBackgroundMusicPlaying(); }
float ComAudio::getBackgroundMusicVolume() { return comAudioEngine()->getBackgroundMusicVolume(); }
void ComAudio::setBackgroundMusicVolume(float volume) { comAudioEngine()->setBackgroundMusicVolume(volume); }

float ComAudio::getEffectsVolume() { return comAudioEngine()->getEffectsVolume(); }
void ComAudio::setEffectsVolume(float volume) { comAudioEngine()->setEffectsVolume(volume); }
// The returned id is what the pause, resume and stop calls for a single effect take. It is not
// stored here, so the caller has to keep it.
unsigned int ComAudio::playEffect() { return comAudioEngine()->playEffect(file_, loop_); }
unsigned int ComAudio::playEffect(const std::string& filePath) { return comAudioEngine()->playEffect(filePath); }
unsigned int ComAudio::playEffect(const std::string& filePath, bool loop) {
    return comAudioEngine()->playEffect(filePath, loop);
}
void ComAudio::pauseEffect(unsigned int soundId) { comAudioEngine()->pauseEffect(soundId); }
void ComAudio::pauseAllEffects() { comAudioEngine()->pauseAllEffects(); }
void ComAudio::resumeEffect(unsigned int soundId) { comAudioEngine()->resumeEffect(soundId); }
void ComAudio::resumeAllEffects() { comAudioEngine()->resumeAllEffects(); }
void ComAudio::stopEffect(unsigned int soundId) { comAudioEngine()->stopEffect(soundId); }
void ComAudio::stopAllEffects() { comAudioEngine()->stopAllEffects(); }
void ComAudio::preloadEffect(const std::string& filePath) { comAudioEngine()->preloadEffect(filePath); }
void ComAudio::unloadEffect(const std::string& filePath) { comAudioEngine()->unloadEffect(filePath); }

} // namespace cocostudio
