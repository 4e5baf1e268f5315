/*
 * Writes a 440 Hz sine at half of full scale through libsndfile, with the same value in every
 * channel. Samples are made and written block by block, so memory use does not grow with the
 * length of the tone.
 */
#include "ToneFiles.h"

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace toneformat {
int wav16() { return SF_FORMAT_WAV | SF_FORMAT_PCM_16; }
int wav8() { return SF_FORMAT_WAV | SF_FORMAT_PCM_U8; }
int oggVorbis() { return SF_FORMAT_OGG | SF_FORMAT_VORBIS; }
int oggOpus() { return SF_FORMAT_OGG | SF_FORMAT_OPUS; }
int flac() { return SF_FORMAT_FLAC | SF_FORMAT_PCM_16; }
int mp3() { return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III; }
} // namespace toneformat

bool writeTone(const std::string& path, const ToneSpec& spec) {
    SF_INFO info{};
    info.channels = spec.channels;
    info.samplerate = spec.sampleRate;
    info.format = spec.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const auto frames = static_cast<sf_count_t>(std::llround(spec.seconds * spec.sampleRate));
    constexpr double frequency = 440.0;
    constexpr sf_count_t chunk = 4096;
    std::vector<float> samples(static_cast<size_t>(chunk * spec.channels));
    bool ok = true;
    for (sf_count_t start = 0; start < frames && ok; start += chunk) {
        // The last block may be short: 10000 frames go out as 4096, 4096 and 1808.
        const sf_count_t count = std::min(chunk, frames - start);
        for (sf_count_t frame = 0; frame < count; ++frame) {
            // The phase comes from the frame's place in the whole file, so the wave runs on
            // without a jump between blocks.
            const double phase = 2.0 * M_PI * frequency * static_cast<double>(start + frame) / spec.sampleRate;
            const auto value = static_cast<float>(0.5 * std::sin(phase));
            for (int channel = 0; channel < spec.channels; ++channel) samples[frame * spec.channels + channel] = value;
        }
        ok = sf_writef_float(file, samples.data(), count) == count;
    }
    // The file is closed even when a write failed.
    return sf_close(file) == 0 && ok;
}
