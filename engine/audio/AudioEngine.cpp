#include "audio/AudioEngine.h"

#include "files/FileUtils.h"

#include <algorithm>
#include <limits>

namespace cocos2d {
namespace experimental {

std::map<int, AudioEngine::Sound> AudioEngine::sounds_;
int AudioEngine::nextId_ = 0;
std::string AudioEngine::lastPlayedPath_;

namespace {

float clampedVolume(float volume) { return std::max(0.0f, std::min(1.0f, volume)); }

const std::string noPath;

} // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, const AudioProfile*) {
    if (!FileUtils::getInstance()->isFileExist(filePath)) return INVALID_AUDIO_ID;
    const int id = nextId_;
    nextId_ = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    sounds_[id] = Sound{filePath, loop, clampedVolume(volume), AudioState::PLAYING};
    lastPlayedPath_ = filePath;
    return id;
}

void AudioEngine::stop(int audioId) { sounds_.erase(audioId); }

void AudioEngine::stopAll() { sounds_.clear(); }

void AudioEngine::pause(int audioId) {
    if (Sound* sound = find(audioId); sound && sound->state == AudioState::PLAYING) sound->state = AudioState::PAUSED;
}

void AudioEngine::resume(int audioId) {
    if (Sound* sound = find(audioId); sound && sound->state == AudioState::PAUSED) sound->state = AudioState::PLAYING;
}

void AudioEngine::setVolume(int audioId, float volume) {
    if (Sound* sound = find(audioId)) sound->volume = clampedVolume(volume);
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
    const Sound* sound = find(audioId);
    return sound ? sound->state : AudioState::ERROR;
}

float AudioEngine::getVolume(int audioId) {
    const Sound* sound = find(audioId);
    return sound ? sound->volume : 0.0f;
}

bool AudioEngine::isLoop(int audioId) {
    const Sound* sound = find(audioId);
    return sound && sound->loop;
}

const std::string& AudioEngine::getFilePath(int audioId) {
    const Sound* sound = find(audioId);
    return sound ? sound->path : noPath;
}

size_t AudioEngine::getPlayingAudioCount() { return sounds_.size(); }

void AudioEngine::end() {
    sounds_.clear();
    nextId_ = 0;
    lastPlayedPath_.clear();
}

AudioEngine::Sound* AudioEngine::find(int audioId) {
    auto found = sounds_.find(audioId);
    return found == sounds_.end() ? nullptr : &found->second;
}

} // namespace experimental
} // namespace cocos2d
