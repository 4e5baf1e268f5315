/*
 * Forwards music and effect requests to the engine's static AudioEngine; the music methods share
 * the one id that the last play call stored, while effects are addressed by the id their caller
 * passes in.
 */
#include "CTqSoundManager.h"

#include "audio/AudioEngine.h"

using cocos2d::experimental::AudioEngine;

namespace TqFish {

int CTqSoundManager::PlayBackgroundMusic(const std::string& name, bool loop) {
    if (currentBackgroundMusicId != -1) AudioEngine::stop(currentBackgroundMusicId);
    currentBackgroundMusicId = AudioEngine::play2d(fullPath(name), loop, backgroundMusicVolume);
    return currentBackgroundMusicId;
}

void CTqSoundManager::StopBackgroundMusic(bool) { AudioEngine::stop(currentBackgroundMusicId); }

void CTqSoundManager::PauseBackgroundMusic() { AudioEngine::pause(currentBackgroundMusicId); }

void CTqSoundManager::ResumeBackgroundMusic() { AudioEngine::resume(currentBackgroundMusicId); }

uint32_t CTqSoundManager::PlayEffect(const std::string& name, bool loop) {
    return static_cast<uint32_t>(AudioEngine::play2d(fullPath(name), loop, effectsVolume));
}

// The cast undoes the one in PlayEffect: 4294967295 becomes -1 again.
void CTqSoundManager::StopEffect(uint32_t id) { AudioEngine::stop(static_cast<int>(id)); }

void CTqSoundManager::StopAllEffects() { AudioEngine::stopAll(); }

bool CTqSoundManager::IsPlayingEffect(int id) const {
    return AudioEngine::getState(id) == AudioEngine::AudioState::PLAYING;
}

void CTqSoundManager::SetBackgroundMusicVolume(float volume) {
    // Stored as well as applied, so that the next PlayBackgroundMusic starts at this volume too.
    backgroundMusicVolume = volume;
    AudioEngine::setVolume(currentBackgroundMusicId, volume);
}

void CTqSoundManager::preload(const std::string& name) const {
    AudioEngine::stop(AudioEngine::play2d(fullPath(name), false, 0.0f));
}

} // namespace TqFish
