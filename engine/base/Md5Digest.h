#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The MD5 message digest of RFC 1321, fed in pieces: update() as often as
// needed, then finalize() once, then read the digest.
class Md5Digest {
public:
    Md5Digest() { reset(); }

    // Starts a new message.
    void reset();
    // Adds bytes to the message; ignored once the digest is finalized.
    void update(const uint8_t* bytes, size_t length);
    void update(const std::string& text);
    // Pads the message and computes the digest; a second call changes nothing.
    void finalize();
    // The digest as 32 lower-case hexadecimal digits; empty before finalize().
    std::string hexDigest() const;

    // The digest of one whole text.
    static std::string hexOf(const std::string& text);

private:
    void transform(const uint8_t* block);

    bool finalized_;
    uint8_t buffer_[64];   // the bytes of the block not yet transformed
    uint32_t bitCount_[2]; // message length in bits, low half first
    uint32_t state_[4];    // the chaining values A, B, C, D
    uint8_t digest_[16];
};

static_assert(sizeof(Md5Digest) == 108, "Md5Digest keeps the layout of the RFC 1321 context");
