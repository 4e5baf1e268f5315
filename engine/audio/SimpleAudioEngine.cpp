/*
 * Plays one background music stream and any number of effects known by id, as far as voices allow.
 * A play resolves the name to a full path, gets a playback from the cache, sets it up and starts
 * it, and hands a stream to the streamer for refilling. The streamer holds only weak references,
 * so the engine's own references keep sounds alive. Finished effects stay in the table until a
 * later playEffect, stop or unload takes them out.
 */
#include "audio/SimpleAudioEngine.h"

#include "audio/AudioClipCache.h"
#include "audio/AudioDecoder.h"
#include "audio/AudioPlayback.h"
#include "audio/AudioRefusal.h"
#include "audio/AudioStreamer.h"
#include "audio/SoundTable.h"
#include "files/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace CocosDenshion {

using cocos2d::FileUtils;
using cocos2d::audio::AudioClipCache;
using cocos2d::audio::AudioDecoder;
using cocos2d::audio::AudioOutput;
using cocos2d::audio::AudioPlayback;
using cocos2d::audio::AudioStreamer;

namespace {

SimpleAudioEngine* sharedEngine = nullptr;

// NaN needs its own test: the clamp alone would turn it into 1, full volume.
float clampedVolume(float volume) { return std::isnan(volume) ? 0.0f : std::max(0.0f, std::min(1.0f, volume)); }

} // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    if (!sharedEngine) sharedEngine = new SimpleAudioEngine();
    return sharedEngine;
}

bool SimpleAudioEngine::hasInstance() { return sharedEngine != nullptr; }

void SimpleAudioEngine::end() {
    // The next getInstance builds a new engine, with default settings and no sounds.
    delete sharedEngine;
    sharedEngine = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine()
    : cache_(std::make_unique<AudioClipCache>(AudioOutput::acquire())), streamer_(std::make_unique<AudioStreamer>()) {}

SimpleAudioEngine::~SimpleAudioEngine() {
    // The worker is joined first, so no refill runs while the sounds are released.
    streamer_->stop();
    music_.reset();
    effects_.clear();
}

std::string SimpleAudioEngine::resolve(const std::string& filePath) {
    // Callers take an empty path as nothing to play.
    if (cocos2d::audio::AudioRefusal::refusesName(filePath)) return std::string();
    return cache_->fullPathOf(filePath);
}

std::unique_ptr<AudioDecoder> SimpleAudioEngine::openMusic(const std::string& fullPath) {
    // A prepared decoder serves one play: the move leaves prepared_ null, so the next play of the
    // same path opens the file again.
    if (prepared_ && preparedPath_ == fullPath) return std::move(prepared_);
    std::string error;
    auto decoder = AudioDecoder::openFile(fullPath, &error);
    if (!decoder) cache_->reportOnce(fullPath, error);
    return decoder;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) {
    const std::string fullPath = resolve(filePath);
    if (fullPath.empty() || (prepared_ && preparedPath_ == fullPath)) return;
    prepared_ = openMusic(fullPath);
    // After a failed open the path does no harm, as it counts only together with a decoder in
    // prepared_.
    preparedPath_ = fullPath;
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
    // Stopping first gives the old music's voice back before the new one is asked for. The
    // prepared decoder is kept, since openMusic may be about to use it.
    stopBackgroundMusic(false);
    const std::string fullPath = resolve(filePath);
    if (fullPath.empty()) return;
    music_ = cache_->newStream(fullPath, [&] { return openMusic(fullPath); });
    if (!music_) return;
    music_->setLoop(loop);
    music_->setGain(musicVolume_);
    // A stream with nothing queued only notes that it should play; the worker's first pump fills
    // it and starts the voice.
    music_->play();
    streamer_->add(music_);
    // The name is stored only once the music has started, and outlives a stop, so that a rewind
    // can start it again.
    musicPath_ = filePath;
    musicLoop_ = loop;
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (music_) music_->stop();
    music_.reset();
    musicPaused_ = false;
    if (releaseData) {
        prepared_.reset();
        preparedPath_.clear();
    }
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    // Music that is absent or has ended must not set the paused flag.
    if (!isBackgroundMusicPlaying()) return;
    music_->pause();
    musicPaused_ = true;
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (music_ && musicPaused_) music_->resume();
    musicPaused_ = false;
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    if (musicPath_.empty()) return;
    if (!music_ || music_->hasEnded()) {
        // The copy keeps the argument apart from musicPath_, which the call assigns.
        playBackgroundMusic(std::string(musicPath_), musicLoop_);
        return;
    }
    // For a stream this empties the queue, and the sound starts again once a pump has refilled it.
    // Paused music plays on too.
    music_->setCurrentTime(0.0);
    resumeBackgroundMusic();
}

// Asking also makes music that has ended give its voice back, through hasEnded.
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return music_ && !musicPaused_ && !music_->hasEnded(); }

double SimpleAudioEngine::getBackgroundMusicTime() { return music_ ? music_->currentTime() : 0.0; }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampedVolume(volume);
    if (music_) music_->setGain(musicVolume_);
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampedVolume(volume);
    // Each effect keeps its own gain, so the product can be formed anew at every change: a gain of
    // 0.5 at volume 0.4 plays at 0.2.
    for (auto& entry : effects_) entry.second.playback->setGain(entry.second.gain * effectsVolume_);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain) {
    // Sweeping here keeps the table from growing with every sound ever played.
    forgetFinishedEffects();
    const std::string fullPath = resolve(filePath);
    if (fullPath.empty()) return 0;
    auto playback = cache_->newPlayback(fullPath);
    if (!playback) return 0;
    // A gain has no upper limit here: 2 at an effects volume of 0.5 gives 1.
    const float effectGain = std::isnan(gain) ? 1.0f : std::max(0.0f, gain);
    playback->setLoop(loop);
    // NaN fails this comparison as well, and so becomes 1.
    playback->setPitch(pitch > 0.0f ? pitch : 1.0f);
    playback->setPan(std::isnan(pan) ? 0.0f : std::max(-1.0f, std::min(1.0f, pan)));
    playback->setGain(effectGain * effectsVolume_);
    playback->play();
    if (playback->isStreamed()) streamer_->add(playback);

    const unsigned int id = nextEffectId_++;
    // An id of 0 means that nothing plays, so the counter skips it when it wraps round.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    effects_[id] = Effect{fullPath, effectGain, std::move(playback)};
    lastEffectPath_ = filePath;
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId) {
    if (const Effect* effect = findEffect(soundId)) effect->playback->pause();
}

void SimpleAudioEngine::pauseAllEffects() {
    for (auto& entry : effects_) entry.second.playback->pause();
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId) {
    if (const Effect* effect = findEffect(soundId)) effect->playback->resume();
}

void SimpleAudioEngine::resumeAllEffects() {
    // This also resumes effects that were paused one by one; those not paused ignore it.
    for (auto& entry : effects_) entry.second.playback->resume();
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) {
    auto found = effects_.find(soundId);
    if (found == effects_.end()) return;
    // Stopping gives the voice back at once, even if something else still holds the playback.
    found->second.playback->stop();
    effects_.erase(found);
}

void SimpleAudioEngine::stopAllEffects() {
    cocos2d::audio::stopAndForget(effects_, [](const Effect&) { return true; });
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath) {
    const std::string fullPath = resolve(filePath);
    if (!fullPath.empty()) cache_->load(fullPath);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
    // Comparing full paths finds every sound of the file, whatever name it was played by. They
    // stop before the clip leaves the cache.
    cocos2d::audio::stopAndForget(effects_, [&](const Effect& effect) { return effect.fullPath == fullPath; });
    cache_->remove(fullPath);
}

SimpleAudioEngine::EffectState SimpleAudioEngine::getEffectState(unsigned int soundId) const {
    const Effect* effect = findEffect(soundId);
    // An id that is unknown or already forgotten counts as stopped.
    if (!effect || effect->playback->hasEnded()) return EffectState::STOPPED;
    return effect->playback->isPaused() ? EffectState::PAUSED : EffectState::PLAYING;
}

bool SimpleAudioEngine::isEffectPreloaded(const std::string& filePath) const {
    return cache_->contains(FileUtils::getInstance()->fullPathForFilename(filePath));
}

// Refills streamed effects as well as the music, since they share the streamer.
void SimpleAudioEngine::pumpMusic() { streamer_->pumpAll(); }

void SimpleAudioEngine::forgetFinishedEffects() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        // Paused effects have not ended, so they stay and can be resumed.
        it = it->second.playback->hasEnded() ? effects_.erase(it) : std::next(it);
    }
}

const SimpleAudioEngine::Effect* SimpleAudioEngine::findEffect(unsigned int soundId) const {
    auto found = effects_.find(soundId);
    return found == effects_.end() ? nullptr : &found->second;
}

} // namespace CocosDenshion
