/*
 * Decodes sound data by giving libsndfile callbacks that read a Source, which is either bytes in
 * memory or an open file descriptor. Both ways of opening fill in the Source and meet in start(),
 * which opens the library handle, checks what the header states and settles on one or two output
 * channels. Decoding then runs from read() into libsndfile and back through the callbacks, which
 * share the Source's position. Sounds with more than two channels pass through a scratch buffer
 * and are averaged down to stereo.
 */
#include "audio/AudioDecoder.h"

#include "base/Log.h"
#include "files/FileUtils.h"

#include <sndfile.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cocos2d {
namespace audio {

namespace {

using Source = AudioDecoder::Source;

sf_count_t sourceLength(void* user) { return static_cast<sf_count_t>(static_cast<Source*>(user)->size); }

sf_count_t sourceSeek(sf_count_t offset, int whence, void* user) {
    auto* source = static_cast<Source*>(user);
    const int64_t size = source->size;
    int64_t base = 0;
    if (whence == SEEK_CUR) base = source->position;
    if (whence == SEEK_END) base = size;
    // Bounding the offset by the size first keeps the sum below from overflowing, as base stays
    // within 0 to size. With size 100 and position 40, a SEEK_CUR of -50 passes here but gives
    // target -10, which is refused with the position unchanged.
    if (offset > size || offset < -size) return -1;
    const int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    source->position = target;
    return target;
}

// Reads up to `count` bytes of the file at `offset`; fewer at its end or on
// an error (a file cut short while it plays ends its sound there).
int64_t readFileAt(int descriptor, char* out, int64_t count, int64_t offset) {
    int64_t done = 0;
    while (done < count) {
        const ssize_t got = pread(descriptor, out + done, static_cast<size_t>(count - done), offset + done);
        // A signal can interrupt pread before it reads anything; that is neither an end nor an
        // error, so the same read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += got;
    }
    return done;
}

sf_count_t sourceRead(void* out, sf_count_t count, void* user) {
    auto* source = static_cast<Source*>(user);
    const int64_t left = source->size - source->position;
    int64_t taken = std::max<int64_t>(0, std::min<int64_t>(count, left));
    if (taken > 0 && source->descriptor >= 0) {
        taken = readFileAt(source->descriptor, static_cast<char*>(out), taken, source->position);
    } else if (taken > 0) {
        std::memcpy(out, source->bytes.data() + source->position, static_cast<size_t>(taken));
    }
    // Advances by what was really read, so after a short read the position still matches the data
    // handed over.
    source->position += taken;
    return taken;
}

sf_count_t sourceWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t sourceTell(void* user) { return static_cast<Source*>(user)->position; }

// The order is fixed by SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO virtualIo = {sourceLength, sourceSeek, sourceRead, sourceWrite, sourceTell};

// Bytes per sample of the uncompressed encodings, 0 for compressed ones (FLAC
// names its samples' width as a PCM encoding but compresses them).
int bytesPerSample(int format) {
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC) return 0;
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    // An unlisted encoding gives 0, which makes refusal() skip its length check: the size of
    // compressed data does not bound its frame count.
    default: return 0;
    }
}

// The reason to refuse what the header states, or null.
const char* refusal(const SF_INFO& info, uint64_t dataBytes) {
    // The channel check comes first because the division further down needs a nonzero channel
    // count.
    if (info.channels <= 0 || info.channels > AudioDecoder::maxChannels) return "unsupported channel count";
    if (info.samplerate <= 0) return "no sample rate";
    if (info.frames <= 0) return "no frames";
    const int width = bytesPerSample(info.format);
    if (width > 0) {
        const uint64_t perFrame = static_cast<uint64_t>(width) * static_cast<uint64_t>(info.channels);
        // Dividing the size avoids a product that could overflow on a huge stated length. For
        // 16-bit stereo a frame takes 2 * 2 = 4 bytes, so 1000 bytes allow 250 frames and 251 are
        // refused. The size includes the header, so the bound is slightly generous.
        if (static_cast<uint64_t>(info.frames) > dataBytes / perFrame) return "length beyond the data";
    }
    return nullptr;
}

// Two or more channels: the even ones to the left, the odd ones to the right.
void mixDown(const int16_t* in, int inChannels, int16_t* out, size_t frames) {
    for (size_t frame = 0; frame < frames; ++frame) {
        const int16_t* samples = in + frame * inChannels;
        int64_t sums[2] = {0, 0};
        int counts[2] = {0, 0};
        for (int channel = 0; channel < inChannels; ++channel) {
            sums[channel % 2] += samples[channel];
            ++counts[channel % 2];
        }
        // With 5 channels the left is the mean of channels 0, 2 and 4 and the right that of 1 and
        // 3. A mean of 16-bit samples fits in 16 bits, so the cast loses nothing; two input
        // channels or more keep both counts above zero.
        out[frame * 2] = static_cast<int16_t>(sums[0] / counts[0]);
        out[frame * 2 + 1] = static_cast<int16_t>(sums[1] / counts[1]);
    }
}

constexpr size_t readChunkFrames = 4096;

} // namespace

std::unique_ptr<AudioDecoder> AudioDecoder::open(std::vector<uint8_t> bytes, std::string* error) {
    std::unique_ptr<AudioDecoder> decoder(new AudioDecoder());
    // The size is taken before the bytes are moved away on the next line.
    decoder->source_.size = static_cast<int64_t>(bytes.size());
    decoder->source_.bytes = std::move(bytes);
    return start(std::move(decoder), error);
}

std::unique_ptr<AudioDecoder> AudioDecoder::openFile(const std::string& fullPath, std::string* error) {
    std::unique_ptr<AudioDecoder> decoder(new AudioDecoder());
    Source& source = decoder->source_;
    FileReadFailure failure;
    source.descriptor = FileUtils::getInstance()->openFileForReading(fullPath, nullptr, &failure);
    struct stat info {};
    if (source.descriptor < 0 || fstat(source.descriptor, &info) != 0) {
        // A failed open explains itself through `failure`; a failed fstat leaves its cause in
        // errno. In the second case the decoder's destructor closes the descriptor on return.
        if (error && source.descriptor < 0) *error = failure.message();
        else if (error) *error = "can't read " + fullPath + ": " + std::strerror(errno);
        return nullptr;
    }
    source.size = static_cast<int64_t>(info.st_size);
    return start(std::move(decoder), error);
}

std::unique_ptr<AudioDecoder> AudioDecoder::start(std::unique_ptr<AudioDecoder> decoder, std::string* error) {
    SF_INFO info{};
    // libsndfile keeps the pointer to source_, so the decoder must stay at one address. It lives
    // on the heap, and moving the unique_ptr does not move it.
    decoder->file_ = sf_open_virtual(&virtualIo, SFM_READ, &info, &decoder->source_);
    if (!decoder->file_) {
        // No handle exists after a failed open, so the library is asked for its last global error.
        if (error) *error = sf_strerror(nullptr);
        return nullptr;
    }
    if (const char* reason = refusal(info, static_cast<uint64_t>(decoder->source_.size))) {
        if (error) *error = reason;
        return nullptr;
    }
    decoder->fileChannels_ = info.channels;
    decoder->outputChannels_ = std::min(info.channels, 2);
    decoder->sampleRate_ = info.samplerate;
    decoder->frames_ = info.frames;
    return decoder;
}

void AudioDecoder::checkFormats() {
    static const bool checked = [] {
        int count = 0;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
        bool hasMpeg = false;
        bool hasOgg = false;
        for (int index = 0; index < count; ++index) {
            SF_FORMAT_INFO format{};
            // The field is both input and output: libsndfile reads the index from it and writes
            // the format's code back.
            format.format = index;
            sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &format, sizeof format);
            hasMpeg = hasMpeg || (format.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
            hasOgg = hasOgg || (format.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG;
        }
        if (!hasMpeg) log("audio: this libsndfile cannot read MP3 files");
        if (!hasOgg) log("audio: this libsndfile cannot read OGG files");
        return true;
    }();
    (void)checked;
}

AudioDecoder::~AudioDecoder() {
    // The library handle goes first, since its callbacks work on source_ and the descriptor.
    if (file_) sf_close(file_);
    if (source_.descriptor >= 0) close(source_.descriptor);
}

size_t AudioDecoder::read(int16_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        const size_t chunk = std::min(count - done, readChunkFrames);
        int16_t* target = out + done * outputChannels_;
        sf_count_t got = 0;
        if (fileChannels_ <= 2) {
            got = sf_readf_short(file_, target, static_cast<sf_count_t>(chunk));
        } else {
            // wide_ is a member so that its memory is reused from chunk to chunk; at most 4096
            // frames of the file's own channel count are held.
            wide_.resize(chunk * fileChannels_);
            got = sf_readf_short(file_, wide_.data(), static_cast<sf_count_t>(chunk));
            if (got > 0) mixDown(wide_.data(), fileChannels_, target, static_cast<size_t>(got));
        }
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool AudioDecoder::seek(int64_t frame) { return sf_seek(file_, frame, SEEK_SET) == frame; }

bool AudioDecoder::readAll(PcmData& out, size_t maxSamples) {
    out.channels = outputChannels_;
    out.sampleRate = sampleRate_;
    out.samples.clear();
    const size_t chunkSamples = readChunkFrames * outputChannels_;
    while (true) {
        const size_t used = out.samples.size();
        out.samples.resize(used + chunkSamples);
        const size_t got = read(out.samples.data() + used, readChunkFrames);
        out.samples.resize(used + got * outputChannels_);
        // Checked after each chunk, so `out` can pass the limit by at most one chunk (8192 samples
        // in stereo) before decoding gives up. A sound of exactly maxSamples is accepted.
        if (out.samples.size() > maxSamples) return false;
        if (got == 0) return true;
    }
}

} // namespace audio
} // namespace cocos2d
