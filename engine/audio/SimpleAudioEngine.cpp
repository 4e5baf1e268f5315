#include "audio/SimpleAudioEngine.h"

#include <algorithm>

namespace CocosDenshion {

namespace {

SimpleAudioEngine* sharedEngine = nullptr;

float clampedVolume(float volume) { return std::max(0.0f, std::min(1.0f, volume)); }

} // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    if (!sharedEngine) {
        sharedEngine = new SimpleAudioEngine();
    }
    return sharedEngine;
}

void SimpleAudioEngine::end() {
    delete sharedEngine;
    sharedEngine = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath) {
    if (filePath) preloaded_.insert(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop) {
    if (!filePath) return;
    musicPath_ = filePath;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (releaseData) preloaded_.erase(musicPath_);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
}

void SimpleAudioEngine::resumeBackgroundMusic() { musicPaused_ = false; }

void SimpleAudioEngine::rewindBackgroundMusic() {
    if (!musicPath_.empty()) {
        musicPlaying_ = true;
        musicPaused_ = false;
    }
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { musicVolume_ = clampedVolume(volume); }

void SimpleAudioEngine::setEffectsVolume(float volume) { effectsVolume_ = clampedVolume(volume); }

unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop, float, float, float) {
    if (!filePath) return 0;
    const unsigned int id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    effects_[id] = Effect{filePath, loop, EffectState::PLAYING};
    lastEffectPath_ = filePath;
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId) {
    auto found = effects_.find(soundId);
    if (found != effects_.end() && found->second.state == EffectState::PLAYING) {
        found->second.state = EffectState::PAUSED;
    }
}

void SimpleAudioEngine::pauseAllEffects() {
    for (auto& entry : effects_) {
        if (entry.second.state == EffectState::PLAYING) entry.second.state = EffectState::PAUSED;
    }
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId) {
    auto found = effects_.find(soundId);
    if (found != effects_.end() && found->second.state == EffectState::PAUSED) {
        found->second.state = EffectState::PLAYING;
    }
}

void SimpleAudioEngine::resumeAllEffects() {
    for (auto& entry : effects_) {
        if (entry.second.state == EffectState::PAUSED) entry.second.state = EffectState::PLAYING;
    }
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) { effects_.erase(soundId); }

void SimpleAudioEngine::stopAllEffects() { effects_.clear(); }

void SimpleAudioEngine::preloadEffect(const char* filePath) {
    if (filePath) preloaded_.insert(filePath);
}

void SimpleAudioEngine::unloadEffect(const char* filePath) {
    if (!filePath) return;
    preloaded_.erase(filePath);
    for (auto it = effects_.begin(); it != effects_.end();) {
        it = it->second.path == filePath ? effects_.erase(it) : std::next(it);
    }
}

SimpleAudioEngine::EffectState SimpleAudioEngine::getEffectState(unsigned int soundId) const {
    auto found = effects_.find(soundId);
    return found == effects_.end() ? EffectState::STOPPED : found->second.state;
}

} // namespace CocosDenshion
