/*
 * Keeps decoded sounds by full path, so that playbacks of a short sound share one buffer while a
 * long one is decoded afresh for each. A path without an entry is not loaded or has failed, a null
 * entry marks a sound too long to keep, and load answers true for both kinds of entry.
 */
#include "audio/AudioClipCache.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioPlayback.h"
#include "audio/AudioRefusal.h"
#include "base/Log.h"
#include "files/FileUtils.h"

namespace cocos2d {
namespace audio {

bool AudioClipCache::contains(const std::string& fullPath) const {
    auto found = buffers_.find(fullPath);
    // A null entry answers false here, although load has succeeded for it.
    return found != buffers_.end() && found->second;
}

bool AudioClipCache::load(const std::string& fullPath) {
    if (buffers_.count(fullPath) != 0) return true;
    std::string error;
    auto decoder = AudioDecoder::openFile(fullPath, &error);
    if (!decoder) {
        reportOnce(fullPath, error);
        return false;
    }
    // Widened before multiplying, so that a long file cannot overflow: 48000 frames of 2 channels
    // make 96000 samples. A stated length over the limit saves the decoding, and readAll is held
    // to the same limit.
    const uint64_t stated = static_cast<uint64_t>(decoder->frames()) * static_cast<uint64_t>(decoder->channels());
    PcmData pcm;
    if (stated > maxCachedSamples || !decoder->readAll(pcm, maxCachedSamples)) {
        buffers_[fullPath] = nullptr;
        return true;
    }
    if (pcm.frames() == 0) {
        reportOnce(fullPath, "no sound in the file");
        // A failure leaves no entry, so the next load tries the file again.
        return false;
    }
    auto buffer = output_->createBuffer(pcm);
    if (!buffer) {
        reportOnce(fullPath, "the output refused the sound");
        return false;
    }
    buffers_[fullPath] = std::move(buffer);
    return true;
}

std::shared_ptr<AudioPlayback> AudioClipCache::newPlayback(const std::string& fullPath) {
    // The voice comes first, so that no file is opened or decoded when none is free.
    auto voice = takeVoice(fullPath);
    if (!voice || !load(fullPath)) return nullptr;
    // A successful load has left an entry, so this lookup adds none.
    const auto& buffer = buffers_[fullPath];
    if (buffer) return AudioPlayback::fromBuffer(output_, std::move(voice), buffer);
    std::string error;
    auto decoder = AudioDecoder::openFile(fullPath, &error);
    if (!decoder) {
        reportOnce(fullPath, error);
        return nullptr;
    }
    return AudioPlayback::fromDecoder(output_, std::move(voice), std::move(decoder));
}

std::shared_ptr<AudioPlayback> AudioClipCache::newStream(const std::string& fullPath, const DecoderOpener& open) {
    auto voice = takeVoice(fullPath);
    if (!voice) return nullptr;
    auto decoder = open();
    if (!decoder) return nullptr;
    return AudioPlayback::fromDecoder(output_, std::move(voice), std::move(decoder));
}

std::unique_ptr<AudioVoice> AudioClipCache::takeVoice(const std::string& fullPath) {
    auto voice = AudioPlayback::takeVoice(*output_);
    if (!voice) AudioRefusal::noFreeVoice(fullPath);
    return voice;
}

std::string AudioClipCache::fullPathOf(const std::string& filePath) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(filePath);
    if (!fullPath.empty()) return fullPath;
    FileReadFailure why;
    files->explainNotFound(filePath, &why);
    reportOnce(filePath, why.missing ? "no such file" : why.message());
    return fullPath;
}

void AudioClipCache::reportOnce(const std::string& path, const std::string& reason) {
    // Only the first reason for a path is logged, even if a later failure differs.
    if (reported_.insert(path).second) log("audio: cannot play \"%s\": %s", path.c_str(), reason.c_str());
}

} // namespace audio
} // namespace cocos2d
