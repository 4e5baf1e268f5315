/*
 * Chooses the process's sound output and supplies its clock. acquire() hands out the output still
 * in use, or opens one: silent by request or after an earlier failure, OpenAL otherwise. Output
 * and clock have separate locks, so reading the time never waits for a device to open.
 */
#include "audio/AudioOutput.h"

#include "audio/AudioDecoder.h"
#include "audio/NullAudioOutput.h"
#include "audio/OpenALAudioOutput.h"
#include "base/Log.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace cocos2d {
namespace audio {

namespace {

std::mutex outputLock;
// Held weakly: the output closes when its last holder lets go, and the next acquire() opens
// another.
std::weak_ptr<AudioOutput> currentOutput;

std::mutex clockLock;
AudioClock clockOverride;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Set once no device opened: the process stays silent from then on.
bool deviceMissing = false;

std::shared_ptr<AudioOutput> openOutput() {
    AudioDecoder::checkFormats();
    const char* choice = std::getenv("ENGINE_AUDIO");
    if (deviceMissing || (choice && std::strcmp(choice, "null") == 0)) return std::make_shared<NullAudioOutput>();
    if (auto openal = OpenALAudioOutput::open()) return openal;
    deviceMissing = true;
    log("audio: no sound device opens; sound is silent");
    return std::make_shared<NullAudioOutput>();
}

} // namespace

std::shared_ptr<AudioOutput> AudioOutput::acquire() {
    std::lock_guard<std::mutex> guard(outputLock);
    if (auto output = currentOutput.lock()) return output;
    auto output = openOutput();
    currentOutput = output;
    return output;
}

void AudioOutput::setClock(AudioClock clock) {
    std::lock_guard<std::mutex> guard(clockLock);
    clockOverride = std::move(clock);
}

double AudioOutput::now() {
    // The clock runs under this lock, so a custom clock must not call now() or setClock() itself.
    std::lock_guard<std::mutex> guard(clockLock);
    return clockOverride ? clockOverride() : steadySeconds();
}

} // namespace audio
} // namespace cocos2d
