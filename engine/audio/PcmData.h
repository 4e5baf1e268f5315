#pragma once

#include <cstdint>
#include <vector>

namespace cocos2d {
namespace audio {

// Decoded sound: interleaved signed 16-bit samples, one or two channels.
struct PcmData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    double duration() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

} // namespace audio
} // namespace cocos2d
