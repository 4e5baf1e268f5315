#pragma once

#include "audio/PcmData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace cocos2d {
namespace audio {

// Reads a sound through libsndfile (WAV, OGG Vorbis, Opus, FLAC, MP3 and the
// other formats the library knows), as signed 16-bit samples in one or two
// channels: a file with more channels is mixed down to two. Files with no
// channels, no rate, or a length beyond their data are refused. A decoder
// opened on a file reads it as it decodes, a few kilobytes at a time: it
// holds the file open, never its contents.
class AudioDecoder {
public:
    // Files with more channels are refused.
    static constexpr int maxChannels = 64;

    // The decoder of the file's bytes, or null with the reason in `error`.
    static std::unique_ptr<AudioDecoder> open(std::vector<uint8_t> bytes, std::string* error);
    // The decoder of the file, which it reads from as it decodes; opened
    // through the file utilities (see FileUtils::openFileForReading), so a
    // file that cannot be read is named with the cause.
    static std::unique_ptr<AudioDecoder> openFile(const std::string& fullPath, std::string* error);
    // Logs once when this libsndfile cannot read a format the engine expects.
    static void checkFormats();

    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    int channels() const { return outputChannels_; }
    int sampleRate() const { return sampleRate_; }
    // The length the file states, in frames.
    int64_t frames() const { return frames_; }
    double duration() const { return static_cast<double>(frames_) / sampleRate_; }

    // Reads up to `count` frames into `out` (count * channels() samples);
    // returns the frames read, 0 at the end or on a decoding error.
    size_t read(int16_t* out, size_t count);
    bool seek(int64_t frame);

    // Decodes from the current position to the end; false (and `out` left
    // partial) when the sound holds more than `maxSamples` samples.
    bool readAll(PcmData& out, size_t maxSamples);

    // Virtual I/O state; public for the libsndfile callbacks only. The
    // bytes of a decoder opened on bytes, or the open file of one opened on
    // a file.
    struct Source {
        std::vector<uint8_t> bytes;
        int descriptor = -1;
        int64_t size = 0;
        int64_t position = 0;
    };

private:
    AudioDecoder() = default;
    // Opens libsndfile on the source; null with the reason in `error`.
    static std::unique_ptr<AudioDecoder> start(std::unique_ptr<AudioDecoder> decoder, std::string* error);

    Source source_;
    SNDFILE* file_ = nullptr;
    int fileChannels_ = 0;
    int outputChannels_ = 0;
    int sampleRate_ = 0;
    int64_t frames_ = 0;
    std::vector<int16_t> wide_;
};

} // namespace audio
} // namespace cocos2d
