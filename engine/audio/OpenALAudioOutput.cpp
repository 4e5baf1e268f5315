/*
 * Plays through OpenAL on the default device, lending sources to voices. Sources are generated on
 * demand up to voiceLimit, and go back to a pool when their voice is destroyed. Voices and buffers
 * each hold a reference to the output, so the context outlives every source and buffer name in
 * use.
 */
#include "audio/OpenALAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace audio {

std::shared_ptr<OpenALAudioOutput> OpenALAudioOutput::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_shared<OpenALAudioOutput>(device, context);
}

// No voice is left by now, so the pool holds all the sources generated. They are deleted while the
// context is still current; the context then goes before its device, which cannot close while it
// has one.
OpenALAudioOutput::~OpenALAudioOutput() {
    if (!freeSources_.empty()) alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::shared_ptr<AudioBuffer> OpenALAudioOutput::createBuffer(const PcmData& pcm) {
    ALuint name = 0;
    // OpenAL keeps an error until it is read, so an older one would be taken for a failure of the
    // next call.
    alGetError();
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    const ALenum format = pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // The size is in bytes: 4096 stereo frames are 8192 samples, so 16384 bytes.
    alBufferData(name, format, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
                 pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return nullptr;
    }
    return std::make_shared<OpenALBuffer>(shared_from_this(), name, pcm.frames(), pcm.sampleRate);
}

std::unique_ptr<AudioVoice> OpenALAudioOutput::createVoice() {
    ALuint source = 0;
    {
        std::lock_guard<std::mutex> guard(poolLock_);
        if (!freeSources_.empty()) {
            source = freeSources_.back();
            freeSources_.pop_back();
        } else {
            // The count covers lent and free sources alike and never falls, since sources are
            // reused.
            if (sourceCount_ >= static_cast<size_t>(voiceLimit)) return nullptr;
            alGetError();
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) return nullptr;
            ++sourceCount_;
        }
    }
    return std::make_unique<OpenALVoice>(shared_from_this(), source);
}

void OpenALAudioOutput::returnSource(ALuint source) {
    std::lock_guard<std::mutex> guard(poolLock_);
    freeSources_.push_back(source);
}

// A reused source still has its last voice's settings, so each is set afresh. The position is
// relative to the listener, one unit straight ahead, which is the centre for setPan.
OpenALVoice::OpenALVoice(std::shared_ptr<OpenALAudioOutput> output, ALuint source)
    : output_(std::move(output)), source_(source) {
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    alSourcef(source_, AL_GAIN, 1.0f);
    alSourcef(source_, AL_PITCH, 1.0f);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, -1.0f);
}

OpenALVoice::~OpenALVoice() {
    // Buffers cannot be detached from a playing source, and the next borrower must find the queue
    // empty.
    alSourceStop(source_);
    unqueueAll();
    output_->returnSource(source_);
}

void OpenALVoice::queue(std::shared_ptr<AudioBuffer> buffer) {
    ALuint name = static_cast<OpenALBuffer&>(*buffer).name();
    alSourceQueueBuffers(source_, 1, &name);
    // Held while queued, since OpenAL does not delete a buffer that is still attached to a source.
    queued_.push_back(std::move(buffer));
}

size_t OpenALVoice::unqueueProcessed() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    size_t count = 0;
    for (; count < static_cast<size_t>(std::max(processed, 0)) && !queued_.empty(); ++count) {
        ALuint name = 0;
        // Both queues lose their oldest entry, in this order: dropping the reference first could
        // delete a buffer still attached.
        alSourceUnqueueBuffers(source_, 1, &name);
        queued_.pop_front();
    }
    return count;
}

void OpenALVoice::unqueueAll() {
    // Detaches all buffers, played or not. OpenAL refuses this on a playing or paused source, so
    // callers stop the voice first.
    alSourcei(source_, AL_BUFFER, 0);
    queued_.clear();
}

void OpenALVoice::play() {
    // Playing a source that already plays would start it again from the beginning.
    if (state() != VoiceState::Playing) alSourcePlay(source_);
}

void OpenALVoice::pause() { alSourcePause(source_); }

void OpenALVoice::stop() { alSourceStop(source_); }

VoiceState OpenALVoice::state() {
    ALint value = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &value);
    switch (value) {
    case AL_PLAYING: return VoiceState::Playing;
    case AL_PAUSED: return VoiceState::Paused;
    case AL_STOPPED: return VoiceState::Stopped;
    default: return VoiceState::Initial;
    }
}

double OpenALVoice::offset() {
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALVoice::setOffset(double seconds) { alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(seconds)); }

void OpenALVoice::setLooping(bool loop) { alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }

void OpenALVoice::setGain(float gain) { alSourcef(source_, AL_GAIN, gain); }

void OpenALVoice::setPitch(float pitch) { alSourcef(source_, AL_PITCH, pitch); }

void OpenALVoice::setPan(float pan) {
    // The source moves on a half circle ahead of the listener: a pan of 0.6 gives x 0.6 and z
    // -0.8, still at distance 1, so panning does not change the distance. The clamp keeps the
    // root's argument from going negative.
    const float x = std::max(-1.0f, std::min(1.0f, pan));
    alSource3f(source_, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
}

} // namespace audio
} // namespace cocos2d
