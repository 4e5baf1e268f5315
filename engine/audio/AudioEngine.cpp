/*
 * Keeps a table of playing sounds by id and passes each call on to the sound's playback. A play
 * goes through the instance limit, path lookup and the clip cache, then enters the table, and also
 * the streamer if it streams. Ended sounds stay in the table until update() removes them and runs
 * their callbacks; preload results wait for the same call. The cache, streamer and output are
 * created on first need and last until end(), so queries and clean-up calls check for the engine
 * instead of creating it.
 */
#include "audio/AudioEngine.h"

#include "app/ServiceUpdates.h"
#include "audio/AudioClipCache.h"
#include "audio/AudioPlayback.h"
#include "audio/AudioRefusal.h"
#include "audio/AudioStreamer.h"
#include "audio/SoundTable.h"
#include "files/FileUtils.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace cocos2d {
namespace experimental {

// Members are destroyed in reverse order, so the streamer goes before the cache and the output
// reference it holds.
struct AudioEngine::Engine {
    Engine() : cache(audio::AudioOutput::acquire()) {}

    audio::AudioClipCache cache;
    audio::AudioStreamer streamer;
    std::vector<std::pair<std::function<void(bool)>, bool>> preloaded;
};

AudioEngine::Engine* AudioEngine::engine_ = nullptr;
std::map<int, AudioEngine::Sound> AudioEngine::sounds_;
std::vector<std::weak_ptr<audio::AudioPlayback>> AudioEngine::voiced_;
int AudioEngine::nextId_ = 0;
int AudioEngine::maxInstances_ = MAX_AUDIOINSTANCES;
std::string AudioEngine::lastPlayedPath_;

namespace {

// Values outside the range go to the nearest end: 1.5 gives 1 and -0.2 gives 0.
float clampedVolume(float volume) { return std::max(0.0f, std::min(1.0f, volume)); }

// getFilePath() returns a reference, so the answer for an unknown id needs a string that outlives
// the call.
const std::string noPath;

// The key of the engine's per-frame call in the scheduler.
int frameHookTarget;

} // namespace

AudioEngine::Engine& AudioEngine::engine() {
    if (!engine_) engine_ = new Engine();
    return *engine_;
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, const AudioProfile*) {
    if (audio::AudioRefusal::refusesName(filePath)) return INVALID_AUDIO_ID;
    // Checked before engine(), so a refusal here neither opens the output nor looks up the file.
    if (static_cast<int>(getPlayingAudioCount()) >= maxInstances_) {
        audio::AudioRefusal::tooManySounds(filePath, maxInstances_);
        return INVALID_AUDIO_ID;
    }
    Engine& shared = engine();
    const std::string fullPath = shared.cache.fullPathOf(filePath);
    if (fullPath.empty()) return INVALID_AUDIO_ID;
    auto playback = shared.cache.newPlayback(fullPath);
    if (!playback) return INVALID_AUDIO_ID;
    // Loop and gain are set before play() so that they apply from the first sample.
    playback->setLoop(loop);
    playback->setGain(clampedVolume(volume));
    playback->play();
    if (playback->isStreamed()) shared.streamer.add(playback);
    hookFrames();

    // Must come before the playback is moved into the table below; the list holds it weakly and
    // does not keep it alive.
    voiced_.push_back(playback);
    const int id = nextId_;
    // Wraps from the largest int to 0, which avoids signed overflow and never yields
    // INVALID_AUDIO_ID (-1).
    nextId_ = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    sounds_[id] = Sound{filePath, fullPath, loop, clampedVolume(volume), std::move(playback), nullptr};
    lastPlayedPath_ = filePath;
    return id;
}

void AudioEngine::stop(int audioId) {
    auto found = sounds_.find(audioId);
    if (found == sounds_.end()) return;
    found->second.playback->stop();
    // Once erased, the sound is out of update()'s reach, so its finish callback does not run.
    sounds_.erase(found);
}

void AudioEngine::stopAll() {
    audio::stopAndForget(sounds_, [](const Sound&) { return true; });
    voiced_.clear();
}

void AudioEngine::pause(int audioId) {
    // find() cannot give null here: getState() reports PLAYING just for an id that is in the
    // table.
    if (getState(audioId) == AudioState::PLAYING) find(audioId)->playback->pause();
}

void AudioEngine::resume(int audioId) {
    if (getState(audioId) == AudioState::PAUSED) find(audioId)->playback->resume();
}

void AudioEngine::setVolume(int audioId, float volume) {
    if (Sound* sound = find(audioId)) {
        sound->volume = clampedVolume(volume);
        sound->playback->setGain(sound->volume);
    }
}

void AudioEngine::setLoop(int audioId, bool loop) {
    if (Sound* sound = find(audioId)) {
        sound->loop = loop;
        sound->playback->setLoop(loop);
    }
}

bool AudioEngine::setCurrentTime(int audioId, float seconds) {
    Sound* sound = find(audioId);
    return sound && sound->playback->setCurrentTime(seconds);
}

void AudioEngine::setFinishCallback(int audioId, const std::function<void(int, const std::string&)>& callback) {
    Sound* sound = find(audioId);
    if (!sound) return;
    sound->finished = callback;
    hookFrames();
}

void AudioEngine::preload(const std::string& filePath, std::function<void(bool)> callback) {
    const bool named = !audio::AudioRefusal::refusesName(filePath);
    Engine& shared = engine();
    const std::string fullPath = named ? shared.cache.fullPathOf(filePath) : std::string();
    const bool loaded = !fullPath.empty() && shared.cache.load(fullPath);
    if (callback) {
        // Failures are queued too, even for a refused name, so the callback gets its answer from
        // update() and not from inside this call.
        shared.preloaded.emplace_back(std::move(callback), loaded);
        hookFrames();
    }
}

void AudioEngine::uncache(const std::string& filePath) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
    audio::stopAndForget(sounds_, [&](const Sound& sound) { return sound.fullPath == fullPath; });
    if (engine_) engine_->cache.remove(fullPath);
}

void AudioEngine::uncacheAll() {
    stopAll();
    if (engine_) engine_->cache.clear();
}

bool AudioEngine::isCached(const std::string& filePath) {
    return engine_ && engine_->cache.contains(FileUtils::getInstance()->fullPathForFilename(filePath));
}

void AudioEngine::setMaxAudioInstance(int count) {
    // Zero and negative counts are ignored. A lower limit stops nothing already playing; it holds
    // back new plays until the count falls below it.
    if (count > 0) maxInstances_ = count;
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
    const Sound* sound = find(audioId);
    // An ended sound reads as ERROR even before update() removes it, while getVolume() and
    // getFilePath() still answer for it until then.
    if (!sound || sound->playback->hasEnded()) return AudioState::ERROR;
    return sound->playback->isPaused() ? AudioState::PAUSED : AudioState::PLAYING;
}

float AudioEngine::getVolume(int audioId) {
    const Sound* sound = find(audioId);
    return sound ? sound->volume : 0.0f;
}

bool AudioEngine::isLoop(int audioId) {
    const Sound* sound = find(audioId);
    return sound && sound->loop;
}

float AudioEngine::getDuration(int audioId) {
    const Sound* sound = find(audioId);
    return sound ? static_cast<float>(sound->playback->duration()) : TIME_UNKNOWN;
}

float AudioEngine::getCurrentTime(int audioId) {
    const Sound* sound = find(audioId);
    return sound ? static_cast<float>(sound->playback->currentTime()) : TIME_UNKNOWN;
}

const std::string& AudioEngine::getFilePath(int audioId) {
    const Sound* sound = find(audioId);
    return sound ? sound->path : noPath;
}

size_t AudioEngine::getPlayingAudioCount() {
    // A sound that plays (or is paused) holds its voice; one stopped or
    // ended gave it back, or does so as it is checked here.
    voiced_.erase(std::remove_if(voiced_.begin(), voiced_.end(),
                                 [](const std::weak_ptr<audio::AudioPlayback>& entry) {
                                     const auto playback = entry.lock();
                                     return !playback || !playback->holdsVoice();
                                 }),
                  voiced_.end());
    return voiced_.size();
}

void AudioEngine::update() {
    // Ended sounds are moved out before any callback runs, because a callback may play or stop
    // sounds and so change the map under the iterator. By then the id is already unknown.
    std::vector<std::pair<int, Sound>> ended;
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if (!it->second.playback->hasEnded()) {
            ++it;
            continue;
        }
        ended.emplace_back(it->first, std::move(it->second));
        it = sounds_.erase(it);
    }
    for (auto& entry : ended) {
        if (entry.second.finished) entry.second.finished(entry.first, entry.second.path);
    }
    // Tested after the finish callbacks, since one of them may have called end().
    if (!engine_) return;
    // Taking the list out lets a callback call preload(), whose result then waits for the next
    // update, or end(), which deletes the engine.
    auto preloaded = std::move(engine_->preloaded);
    engine_->preloaded.clear();
    for (auto& entry : preloaded) entry.first(entry.second);
}

void AudioEngine::pumpStreams() {
    if (engine_) engine_->streamer.pumpAll();
}

void AudioEngine::end() {
    // The worker stops first, so it is not refilling streams while their playbacks are stopped and
    // the engine is deleted. The instance limit survives end().
    if (engine_) engine_->streamer.stop();
    stopAll();
    delete engine_;
    engine_ = nullptr;
    nextId_ = 0;
    lastPlayedPath_.clear();
}

AudioEngine::Sound* AudioEngine::find(int audioId) {
    auto found = sounds_.find(audioId);
    return found == sounds_.end() ? nullptr : &found->second;
}

// Called wherever something is left for update() to deliver: a new sound, a finish callback or a
// preload result.
void AudioEngine::hookFrames() {
    ServiceUpdates::schedule(&frameHookTarget, [](float) { update(); }, 0);
}

} // namespace experimental
} // namespace cocos2d
