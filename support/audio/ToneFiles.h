#pragma once

#include <string>

// A sine tone written through libsndfile, for tests and benchmarks that need
// real sound files of a known length.
struct ToneSpec {
    // libsndfile's major format with its encoding, e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16.
    int format;
    int channels;
    int sampleRate;
    double seconds;
};

// The libsndfile format numbers of the files the tests write (sndfile.h
// need not be included by the tests).
namespace toneformat {
int wav16();
int wav8();
int oggVorbis();
int oggOpus();
int flac();
int mp3();
} // namespace toneformat

// Writes the tone; false when libsndfile cannot write it.
bool writeTone(const std::string& path, const ToneSpec& spec);
